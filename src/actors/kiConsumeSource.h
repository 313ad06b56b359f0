#pragma once
// Running Ki costs of skills that stay switched on: paid every second, on
// every hit that triggers on-hit effects, or on every attack that triggers
// on-attack effects. Each actor keeps one set of them, with a cached total per
// kind of cost (dirty flags mark a total out of date).

#include <cstdint>
#include <memory>
#include <vector>

class atk;

enum class kiConsumeType : std::int32_t { evs = 0, onhit = 1, onatk = 2 };
// What kind of owner an entry has; the skills add `external` entries.
enum class sourceType : std::int32_t { external = 0, dash = 1, fly = 2 };

class kiConsumeSource {
 public:
  // An entry owned by a skill: removing the entry itself ends the skill
  // (a sequence skill's endSkill), so skills add their entries this way.
  kiConsumeSource(std::int32_t kiConsume, const std::shared_ptr<atk>& source, kiConsumeType kType, sourceType s);
  // An entry owned by something else (a dash, the flight), known only by its
  // identity; removing it ends nothing.
  kiConsumeSource(std::int32_t kiConsume, const void* source, kiConsumeType kType, sourceType s);

  std::int32_t kiConsume = 0;
  // The owner's identity, for removal by owner; never reached through.
  const void* source = nullptr;
  // The owning skill, when a skill owns the entry.
  std::weak_ptr<atk> skill;
  kiConsumeType kType = kiConsumeType::evs;
  sourceType sType = sourceType::external;
};

using kiConsumeRef = std::shared_ptr<kiConsumeSource>;

class allKiConsumeSource {
 public:
  std::vector<kiConsumeRef> allKi;
  std::int32_t kiEvs = 0;
  std::int32_t kionHit = 0;
  std::int32_t kionatk = 0;
  bool KiEvsDirty = false;
  bool kiOnHitDirty = false;
  bool kionAtkDirty = false;
  // No per-second entry is left: the drain ends at its next wake-up.
  bool shouldStop = false;

  // The totals of their kind, recomputed first when out of date.
  std::int32_t evsValue();
  std::int32_t onHitValue();
  std::int32_t onAtkValue();
  std::int32_t calculateEvS();
  std::int32_t calculateOnhit();
  std::int32_t calculateOnAtk();

  // Appends the entry; true only for a per-second entry when no other one is
  // listed, meaning a drain must start.
  bool addKiConsumeSource(const kiConsumeRef& s);
  // Removes every entry of the owner; true if any was.
  bool removekiConsumeSource(const void* source);
  // Removes the entry itself and ends its skill; true if it was listed.
  bool removekiConsume(const kiConsumeRef& ki);
  // A per-second entry exists.
  bool checkContinuteCo() const;
  // Forgets every entry and zeroes every total; a running drain ends at its
  // next wake-up.
  void removeAll();

 private:
  std::int32_t sumOf(kiConsumeType kind) const;
  void markDirty(kiConsumeType kind);
};
