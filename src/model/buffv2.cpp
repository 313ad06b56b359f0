/*
 * Runs a timed buff as a routine on its owner's stats component and writes the gain lines of minor
 * buffs. The routine gets a weak pointer to the buff and a handle to the host, and looks both up
 * afresh on each pass. Ticks and the final removal go through the host's `buffActor()`. A
 * shared_ptr must own the buff before its countdown starts.
 */
#include "model/buffv2.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "model/StatsObject.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"

namespace {

std::string gainLine(const char* color, const char* label, float v) {
  // The sign comes from v and the digits from its absolute value, so a loss shows one minus.
  return std::string("<color=") + color + ">" + label + (v < 0 ? "-" : "+") + StaticTool::numBeautify(std::fabs(v), 4) +
         "</color>\n";
}

}  // namespace

std::string minorBuff::print() const {
  std::string text;
  if (hp != 0) text += gainLine(StaticTool::hpcolor, "Hp ", hp);
  if (ki != 0) text += gainLine(StaticTool::kiColor, "Ki ", ki);
  if (exp != 0) text += std::string("<color=") + StaticTool::expColor + ">Exp +" + std::to_string(exp) + "</color>\n";
  return text;
}

buffv2::buffv2(modifierList a, minorBuff m, buffEffectType et, std::int32_t time, engine::SpritePtr s, bool evs)
    : buffSprite(std::move(s)),
      bEffect(et),
      isNegative(et != buffEffectType::buff),
      isEverySec(evs),
      duration(time),
      statsModifiers(std::move(a)),
      minorStats(m),
      timeCount(true) {}

buffv2::buffv2(modifierList a, engine::SpritePtr s, buffEffectType et)
    : buffSprite(std::move(s)), bEffect(et), statsModifiers(std::move(a)), timeCount(false) {}

buffv2::buffv2(std::shared_ptr<Item> i, minorBuff m, std::int32_t time, engine::SpritePtr s)
    : buffSprite(std::move(s)),
      isEverySec(true),
      duration(time),
      minorStats(m),
      item(std::move(i)),
      timeCount(true) {}

void buffv2::startCountDownEffect(StatsObject* newOwner, bool force) {
  if (!newOwner || !newOwner->gameObject().activeInHierarchy() || !timeCount) return;
  if (countdownStarted && !force) return;
  std::weak_ptr<buffv2> self = weak_from_this();
  if (self.expired()) {
    engine::Log::error("a buff must be shared to count down");
    return;
  }
  owner = newOwner;
  // A forced restart ends the earlier routine first; two at once would both take seconds from the
  // same duration.
  buffCo.stop();
  countdownStarted = true;
  buffCo = newOwner->startRoutine(countdown(std::move(self), owner), "buff countdown");
}

void buffv2::endCountDownEffect() {
  // `countdownStarted` stays true, so a later start needs `force`.
  if (owner && countdownStarted) buffCo.stop();
}

engine::Routine buffv2::countdown(std::weak_ptr<buffv2> weak, engine::Handle<StatsObject> host) {
  while (true) {
    std::shared_ptr<buffv2> buff = weak.lock();
    StatsObject* stats = host.get();
    if (!buff || !stats) co_return;
    // Tested before the tick: a duration of 3 ticks at 0, 1 and 2 seconds and is removed at 3.
    if (buff->duration <= 0) {
      stats->buffActor().removeBuff(buff);
      co_return;
    }
    if (buff->isEverySec && (buff->bEffect == buffEffectType::buff || buff->bEffect == buffEffectType::burn))
      stats->buffActor().BuffApply(*buff);
    buff.reset();  // the wait keeps no buff alive
    co_await engine::seconds(1.0f);
    // The buff may have been destroyed during the wait, so it is locked again before its duration
    // is touched.
    buff = weak.lock();
    if (!buff) co_return;
    buff->duration -= 1;
  }
}

buffElement::buffElement(buffEffectType e, buffType b, attribute percentage, attribute time, modifierSource s)
    : eType(e), bType(b), ratio(std::move(percentage)), source(std::move(s)), duration(std::move(time)) {}

engine::Component* buffv2::getOrigin() const { return origin.get(); }
void buffv2::setOrigin(engine::Component* c) { origin = c; }
