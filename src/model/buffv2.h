#pragma once
// Timed buffs: modifiers for a while, small gains or burn damage each second,
// or a control effect that the actor's controller carries out. A timed buff
// counts itself down once per second of game time in a routine of the actor's
// stats component.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "model/attribute.h"

class Item;
class StatsObject;

// Every kind other than `buff` is harmful.
enum class buffEffectType : std::int32_t { buff = 0, freeze = 1, slowThunder = 2, burn = 3, imprison = 4 };
// `everysec` acts again each second.
enum class buffType : std::int32_t { instant = 0, everysec = 1 };

// Flat gains that a buff or a consumable carries.
class minorBuff {
 public:
  minorBuff() = default;
  // The description lines of the non-zero health, Ki and experience gains.
  std::string print() const;

  float hp = 0;
  float ki = 0;
  std::int64_t exp = 0;
  std::int64_t age = 0;
  std::int64_t attri = 0;
};

class buffv2 : public std::enable_shared_from_this<buffv2> {
 public:
  // An empty buff.
  buffv2() = default;
  // A skill's or a hit's buff: counts down `time` seconds.
  buffv2(modifierList a, minorBuff m, buffEffectType et, std::int32_t time, engine::SpritePtr s, bool evs);
  // A toggled skill's buff: lasts until its skill removes it.
  buffv2(modifierList a, engine::SpritePtr s, buffEffectType et);
  // A food buff: gains each second for `time` seconds.
  buffv2(std::shared_ptr<Item> i, minorBuff m, std::int32_t time, engine::SpritePtr s);

  // Starts the countdown on the owner's stats component. Does nothing for a
  // missing or inactive owner, for a buff that does not count down, or, without
  // `force`, when a countdown was started before.
  void startCountDownEffect(StatsObject* owner, bool force);
  // Stops the running countdown; the buff remembers that it had one.
  void endCountDownEffect();
  bool hasCountdown() const { return countdownStarted; }
  bool countingDown() const { return buffCo.running(); }

  bool checkEqual(buffEffectType b, bool EverySec) const { return bEffect == b && isEverySec == EverySec; }
  float getTimer() const { return static_cast<float>(duration); }
  const engine::SpritePtr& getBuffSprite() const { return buffSprite; }
  engine::Component* getOrigin() const;
  void setOrigin(engine::Component* c);
  void loadBuff(const std::shared_ptr<Item>&) {}

  engine::SpritePtr buffSprite;
  engine::Handle<engine::Component> origin;  // the actor that deals the burn hits
  float currentDmg = 0;
  buffEffectType bEffect = buffEffectType::buff;
  bool isNegative = false;
  bool isEverySec = false;
  std::int32_t duration = 0;
  modifierList statsModifiers;
  std::optional<minorBuff> minorStats;
  std::shared_ptr<Item> item;
  bool timeCount = false;
  std::string soundEf;
  engine::Handle<StatsObject> owner;

 private:
  static engine::Routine countdown(std::weak_ptr<buffv2> buff, engine::Handle<StatsObject> host);

  engine::RoutineHandle buffCo;
  bool countdownStarted = false;
};

// The template on a skill from which a hit makes a buff.
class buffElement {
 public:
  buffElement() = default;
  buffElement(buffEffectType e, buffType b, attribute percentage, attribute time, modifierSource s);

  buffEffectType eType = buffEffectType::buff;
  buffType bType = buffType::instant;
  modifierList modifier;  // for a burn the first value is the share of the hit's damage per tick
  ::minorBuff minorBuff;  // per-second gains of the buff
  attribute ratio;        // chance from 0 to 1
  modifierSource source;  // the owning skill
  attribute duration;     // seconds
};
