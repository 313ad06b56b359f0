// What the player gains and loses outside a fight: items, gold, storage
// rings, skills, pets, relationship points and the obelisk's upgrade, each
// with its floating line.
#include <algorithm>
#include <cstdlib>

#include "characters/EnemyDatabase.h"
#include "characters/PetStats.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "model/enemyData.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "game/objectPool.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "toolbox/auSObject.h"
#include "ui/canvasManager.h"
#include "world/TaskMission.h"
#include "world/reward.h"

namespace {

constexpr float kRingStep = 0.5f;

// Without the shared pool the line is silently dropped. Callers that give no position get the zero
// vector.
void floatLine(const std::string& line, engine::Vec3 at = {}) {
  if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, at, "none");
}

// The text of a "UI" key, then `rest`, floated at the centre.
void floatKey(const engine::Object* owner, const std::string& key, const std::string& rest = "",
              const std::optional<StaticTool::TextArguments>& arguments = std::nullopt) {
  // The callback holds its own copy of rest, so it stays valid even if the text arrives after
  // floatKey has returned.
  StaticTool::setLocalOnText(
      "UI", key, owner, [rest](const std::string& text) { floatLine(text + rest); }, arguments);
}

void playAt(const PlayerControllerv4& player, const char* clip) {
  // Stays silent when there is no pool or the pool has no emitter to give.
  if (objectPool::sharedI)
    if (auSObject* emitter = objectPool::sharedI->getAuSInPool())
      emitter->playAudioAtPos(player.transform().position(), clip, player.currentSfxVolume);
}

}  // namespace

// ---- Items and money ---------------------------------------------------------------------

std::shared_ptr<Things> PlayerControllerv4::takeItem(std::shared_ptr<Things> t) {
  // The base decides what is really stored. A null result means nothing was taken, and then there
  // is no mission check, sound or line.
  std::shared_ptr<Things> stored = CharacterControllerv1::takeItem(t);
  if (!stored || !stats) return stored;
  if (const auto* material = dynamic_cast<const MaterialItem*>(t.get()))
    if (const thingIdentity* identity = material->getIdentity()) {
      // The identity comes from the item handed in, the amount from the stored result. Only a
      // MaterialItem with an identity counts towards a pick mission.
      const taskCheck pick{killpickSubType::pick, identity->index, stored->amount, identity->tType};
      if (stats->checkMisson(pick)) missionComplete();
    }
  playAt(*this, "pickup");
  // The name is delivered through a callback, so the player is held by handle and tested again
  // there. If it is gone by then, the line is skipped.
  const engine::Handle<PlayerControllerv4> self(this);
  StaticTool::printThingsName(*stored, [self](const std::string& name) {
    if (PlayerControllerv4* p = self.get()) floatKey(p, "received", " " + name);
  }, StaticTool::noAmount);
  return stored;
}

bool PlayerControllerv4::removeItem(std::shared_ptr<Things> t, std::int64_t amount, bool effect) {
  // Copied before the removal, since the base works on t itself. The line printed afterwards then
  // describes the item as it was, with the removed amount passed separately.
  const std::shared_ptr<Things> shown = t ? t->cloneObject() : nullptr;
  const bool result = CharacterControllerv1::removeItem(t, amount, effect);
  if (!effect || !shown) return result;
  const engine::Handle<PlayerControllerv4> self(this);
  StaticTool::printThingsName(*shown, [self](const std::string& name) {
    if (PlayerControllerv4* p = self.get()) floatKey(p, "lost", " " + name);
  }, amount);
  return result;
}

std::string PlayerControllerv4::useItem(std::shared_ptr<Item> x, std::int64_t amount, int index) {
  const std::string answer = CharacterControllerv1::useItem(std::move(x), amount, index);
  // The answer is a code from the base. A use plays the sound and resets the controls, the three
  // pet refusals are floated using the code itself as the text key, and any other answer is left
  // to the caller.
  if (answer == kUsed) {
    playAt(*this, "useitem");
    resetControlUI();
  } else if (answer == kCannotBePet || answer == kPetLvHigh || answer == kPetInvFull) {
    floatKey(this, answer);
  }
  return answer;
}

void PlayerControllerv4::takeGold(std::int64_t amount, bool center, int type) {
  // Zero stops here, so neither a line nor the base call follows.
  if (amount == 0) return;
  const bool premium = type == 1;
  const std::string key = premium ? "gold1" : "gold";
  // The sign is written by hand and llabs removes the number's own: -250 gives "-", then the
  // formatted 250, the sprite and an open bracket, which the callback closes after the localised
  // word. Only this display goes through float; the base receives the exact integer.
  const std::string figure = std::string(amount > 0 ? "+" : "-") +
                             StaticTool::numBeautify(static_cast<float>(std::llabs(amount)), 4) + " " +
                             StaticTool::getTextSprite(key) + "(";
  const std::string colour = premium ? StaticTool::expColor : StaticTool::goldColor;
  const engine::Vec3 at = hudAnchor(center);
  StaticTool::setLocalOnText("UI", key, this, [figure, colour, at](const std::string& word) {
    floatLine(StaticTool::coloring(figure + word + ")", colour), at);
  });
  // Any type other than 1 is passed on as 0, matching the ordinary gold text chosen above.
  CharacterControllerv1::takeGold(amount, center, premium ? 1 : 0);
}

void PlayerControllerv4::takeStoring(std::shared_ptr<storering> ring) {
  if (!ring || ring->itemL.empty()) {
    floatKey(this, "emptyring");
    return;
  }
  // takeItemL takes its list by value, so the routine keeps its own vector and later changes to
  // the ring's list do not disturb it. The items themselves are still shared.
  startRoutine(takeItemL(ring->itemL), "takeItemL");
}

engine::Routine PlayerControllerv4::takeItemL(std::vector<std::shared_ptr<Things>> list) {
  // Entry n at n half seconds from the start, whatever the frame rate.
  const double start = engine::Time::time();
  for (size_t n = 0; n < list.size(); ++n) {
    // Each due time is counted from the start, not from the previous entry, so a late frame does
    // not push back the rest. With a start of 10.0, entry 3 is due at 11.5. Entry 0 does not wait.
    const double due = start + static_cast<double>(n) * kRingStep;
    if (n) {
      auto reached = engine::until([due] { return engine::Time::time() >= due - 1e-6; });
      co_await reached;
    }
    const std::shared_ptr<Things>& thing = list[n];
    // The wait has already happened by now, so an empty entry still uses up its half second.
    if (!thing) continue;
    // Gold is not stored as an item: its amount goes to takeGold, while everything else passes
    // through takeItem with its mission check, sound and line.
    if (dynamic_cast<const goldItem*>(thing.get()))
      takeGold(thing->amount, true, 0);
    else
      takeItem(thing);
  }
}

engine::Routine PlayerControllerv4::takeItemRing(std::vector<rewardItem> list) {
  std::vector<std::shared_ptr<Things>> things;
  for (const rewardItem& entry : list) {
    if (!entry.item) continue;
    // Cloned because the amount is overwritten on the next line, and the reward's own item must
    // keep its value. Entries without an item are left out here, so they cause no pause in the
    // handing out.
    std::shared_ptr<Things> item = entry.item->cloneObject();
    item->amount = entry.amount;
    things.push_back(std::move(item));
  }
  // Awaited, so this routine ends only once the last item has been handed over.
  co_await takeItemL(std::move(things));
}

// ---- Skills and pets ------------------------------------------------------------------------

bool PlayerControllerv4::addSkill(const std::shared_ptr<atk>& a) {
  // A false from the base is shown as already learned. A null skill returns the base's answer
  // without any line.
  const bool added = CharacterControllerv1::addSkill(a);
  if (!a) return added;
  if (!added) {
    floatKey(this, "alreadylearned");
    return added;
  }
  // The definition only supplies the level that picks the colour. If it cannot be found, 0 is used
  // and the skill is announced all the same.
  const std::shared_ptr<oneSkill> definition = everythingDatabase::i ? everythingDatabase::i->getOneSkill(*a) : nullptr;
  const int lvReq = definition ? definition->lvReq : 0;
  const std::string colour = StaticTool::getStringLvColor(lvReq);
  // The skill's own level (its first is 1), not the level a character needs for it.
  const int level = a->proficient + 1;
  const engine::Handle<PlayerControllerv4> self(this);
  StaticTool::setLocalOnText("skill", a->skillName, this, [self, level, colour](const std::string& name) {
    if (PlayerControllerv4* p = self.get())
      floatKey(p, "learned", " " + StaticTool::coloring("Lv " + std::to_string(level) + " " + name, colour));
  });
  return added;
}

bool PlayerControllerv4::addPet(std::shared_ptr<PetStats> p) {
  // A pet that is not taken is reported as a full inventory, and nothing below runs.
  const bool taken = CharacterControllerv1::addPet(p);
  if (!taken) {
    floatKey(this, "invfull");
    return taken;
  }
  const EnemyDatabase* enemies = everythingDatabase::i ? everythingDatabase::i->enemyDatabase.get() : nullptr;
  const enemyData* kind = enemies ? enemies->getEnemyData(p->index) : nullptr;
  const std::string level = "LV " + std::to_string(p->lv) + " ";
  const int innate = p->innate;
  const engine::Handle<PlayerControllerv4> self(this);
  // Two lookups are chained: the name arrives first, then the grade under a key built from innate,
  // so 3 asks for "t3". A level 12 pet reads "LV 12 ", its name, then the grade in brackets. The
  // inner lookup is given no owner, so the handle is what guards against a player that has gone.
  auto withName = [self, level, innate](const std::string& name) {
    StaticTool::setLocalOnText("stat", "t" + std::to_string(innate), [self, level, innate, name](const std::string& grade) {
      PlayerControllerv4* me = self.get();
      if (!me) return;
      const std::string shown = StaticTool::coloring(level + name, StaticTool::atkColor) + "-(" +
                                StaticTool::coloring(grade, StaticTool::getStringRankColor(innate)) + ")";
      floatKey(me, "catchsuccess", "", StaticTool::TextArguments{{"name", shown}});
    });
  };
  // A known kind gets its localised enemy name. Otherwise the pet's own characterName goes into
  // the same chain directly.
  if (kind)
    StaticTool::setLocalOnText("enemy", kind->enemyName, this, withName);
  else
    withName(p->characterName);
  return taken;
}

// ---- Relationships --------------------------------------------------------------------------

void PlayerControllerv4::printRelationshipModify(CharacterStats& other, int points) {
  // This only announces a change; no points are altered here. A change of zero prints nothing.
  if (points == 0) return;
  const std::string point = (points > 0 ? "+" : "-") + std::to_string(std::abs(points));
  const std::string colour = points > 0 ? StaticTool::hpcolor : StaticTool::atkColor;
  // Without stats the player's name is left empty and the line is still shown.
  const StaticTool::TextArguments values{
      {"own", stats ? stats->characterName : std::string()}, {"target", other.characterName}, {"point", point}};
  StaticTool::setLocalOnText(
      "UI", "emotion", this, [colour](const std::string& text) { floatLine(StaticTool::coloring(text, colour)); }, values);
}

void PlayerControllerv4::invokeUpdateEmoPoint() { getEmoPoint.raise(); }

// ---- The obelisk ----------------------------------------------------------------------------

propertiesData* PlayerControllerv4::getCurrentObelisk() { return stats ? stats->getCurrentObeliskData(-1) : nullptr; }

void PlayerControllerv4::upgradeObelisk(std::int64_t gold) {
  if (!stats) return;
  // The gold is tested before anything changes, so a refusal leaves both obelisk and purse as they
  // were. The message goes to the canvas if there is one, otherwise it floats.
  if (!stats->checkEnoughGold(gold)) {
    if (canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr)
      ui->setInform("moneynotenough");
    else
      floatKey(this, "moneynotenough");
    return;
  }
  stats->upgradeObelisk();
  // Paying through takeGold with a negative amount also floats the "-" line. A price of 0 returns
  // early there, so the upgrade happens without one.
  takeGold(-gold, true, 0);
  StaticTool::setLocalOnText("TASK", "obeliskupgraded", this,
                             [](const std::string& text) { floatLine(StaticTool::coloring(text, StaticTool::kiColor)); });
}
