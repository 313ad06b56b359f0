// The talks NPCs bring to the player and their short replies: what each
// kind says, what a demand asks for, and what the player's answer does.

#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "world/reward.h"
#include "world/talkReplies.h"
#include "world/taskv2.h"

namespace {

using talkReplies::npcOf;
using talkReplies::reply;
using talkReplies::startFight;

// Both ends can come up: draw(1, 2) gives 1 or 2, so the bounds passed in are the smallest and
// largest results.
int draw(int low, int high) { return engine::Random::shared().rangeInclusive(low, high); }

std::string named(const std::string& name) { return StaticTool::coloring(name, StaticTool::atkColor); }

// The speaker's points toward the player; 0 without a record.
int pointsTowardPlayer(parentController2D* speaker, PlayerControllerv4* player) {
  NpcControllerv4* npc = npcOf(speaker);
  CharacterStats* own = npc ? npc->getAttachedStats() : nullptr;
  CharacterStats* other = player ? player->getAttachedStats().get() : nullptr;
  // A speaker that is no NPC, a missing player or missing stats end at 0 as well, so a caller
  // cannot tell a stranger from an acquaintance at 0 points.
  if (!own || !other) return 0;
  const relationship* r = own->findRecordAbout(other->index);
  return r ? r->relationshipPoint : 0;
}

void markFree(PlayerControllerv4* player) {
  if (player) player->isAvailableForManager = true;
}

}  // namespace

// The type is written ::reward because the member of the same name hides it inside the class.
// Every constructor and the assignment leave this pointer filled, and the answer methods write
// through it without a check.
TaskNpcStart::TaskNpcStart() : reward(std::make_unique<::reward>()) {}

// The reward is copied into an object of its own, so an answer that changes one talk's points
// leaves the other's alone, while targetItem still points at the same item. Fields are listed by
// hand here and in operator=, so a new field has to be added to both.
TaskNpcStart::TaskNpcStart(const TaskNpcStart& other)
    : taskClone<TaskNpcStart>(other),
      dialog(other.dialog),
      npcstartType(other.npcstartType),
      isAnswer(other.isAnswer),
      reward(std::make_unique<::reward>(other.reward ? *other.reward : ::reward())),
      currentDict(other.currentDict),
      targetItem(other.targetItem),
      gold(other.gold) {}

TaskNpcStart& TaskNpcStart::operator=(const TaskNpcStart& other) {
  if (this == &other) return *this;
  taskClone<TaskNpcStart>::operator=(other);
  dialog = other.dialog;
  npcstartType = other.npcstartType;
  isAnswer = other.isAnswer;
  reward = std::make_unique<::reward>(other.reward ? *other.reward : ::reward());
  currentDict = other.currentDict;
  targetItem = other.targetItem;
  gold = other.gold;
  return *this;
}

// Defined here, where world/reward.h is included, because destroying a unique_ptr needs the
// complete type.
TaskNpcStart::~TaskNpcStart() = default;

// ---- Preparation ----------------------------------------------------------------

void TaskNpcStart::npcStartInit(CharacterStats& owner, const CharacterStats& player, const relationship* re) {
  everythingDatabase* central = everythingDatabase::i;
  if (npcstartType == npcStartTaskType::ask) {
    // The first record beyond the drawn threshold, in list order, becomes the subject. With a = 30
    // and records at 12, -35 and 80, the one at -35 is taken and the question is the negative one;
    // 80 is never weighed.
    const int a = draw(10, 49);
    const relationship* subject = nullptr;
    bool positive = false;
    std::vector<const relationship*> others;
    for (const relationship& r : owner.getRelationshipInfo()) {
      if (r.charIndex == player.index) continue;
      others.push_back(&r);
      if (!subject && (r.relationshipPoint > a || r.relationshipPoint < -a)) {
        subject = &r;
        positive = r.relationshipPoint > a;
      }
    }
    // Nobody passed the threshold, so any acquaintance will do. Here the sign alone picks the
    // tone, and exactly 0 counts as negative.
    if (!subject && !others.empty()) {
      subject = others[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(others.size())))];
      positive = subject->relationshipPoint > 0;
    }
    // Stays null without a database as well as without a subject, and both cases go on to the
    // introduction below.
    std::shared_ptr<CharacterStats> about = subject && central ? central->getStats(subject->charIndex) : nullptr;
    if (about) {
      dialog = getAskDialog(positive);
      currentDict = {{"target", named(about->characterName)}, {"pronounce", std::to_string(about->getGender())}};
      return;
    }
    // Someone who knows nobody but the player has no one to ask about: it
    // introduces itself instead.
    npcstartType = npcStartTaskType::intro;
  }
  if (npcstartType == npcStartTaskType::intro) {
    currentDict = {{"target", named(owner.characterName)}};
    const int k = central ? central->getaskIntroIndex() : 0;
    dialog = Dialog({"", "intro" + std::to_string(k)});
    return;
  }
  if (npcstartType == npcStartTaskType::pk) {
    // The killed relative is named only if the record says relatives were killed and the database
    // still finds the character at hosTileSource. If either fails, the single line without
    // placeholders is used.
    std::shared_ptr<CharacterStats> relative =
        re && re->isRelativesKilled() && central ? central->getStats(re->hosTileSource) : nullptr;
    if (!relative) {
      dialog = Dialog({"", "npcstartpk10"});
      return;
    }
    dialog = Dialog({"", "npcstartpk01", "npcstartpk02", "npcstartpk03", "npcstartpk04"});
    // "pronounce" and "lover" carry numbers as text: the relative's gender and the record's
    // relationship type.
    currentDict = {{"target", named(player.characterName)},
                   {"name", named(relative->characterName)},
                   {"pronounce", std::to_string(relative->getGender())},
                   {"lover", std::to_string(static_cast<int>(re->getType()))}};
  }
}

// Without a database the index falls back to 0, which gives "emotionaskp0" or "emotionaskn0".
Dialog TaskNpcStart::getAskDialog(bool positive) {
  everythingDatabase* central = everythingDatabase::i;
  if (positive) return Dialog({"", "emotionaskp" + std::to_string(central ? central->getAskPosIndex() : 0)});
  return Dialog({"", "emotionaskn" + std::to_string(central ? central->getAskNeIndex() : 0)});
}

// Settles what an itemtask demands, and has to run before the yes, which reads targetItem and
// gold. Only items that are not equipped and have a rank below 2 can be asked for.
void TaskNpcStart::getItemAskData(const CharacterStats& /*owner*/, const CharacterStats& player) {
  std::vector<std::shared_ptr<Things>> candidates;
  for (const std::shared_ptr<Things>& t : player.inventory.elements())
    if (t && !t->equiped && t->rank < 2) candidates.push_back(t);
  targetItem = candidates.empty()
                   ? nullptr
                   : candidates[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(candidates.size())))];
  // gold has two meanings: with a target item it is half of that item's amount, otherwise a tenth
  // of the player's money. Integer division rounds down, so a stack of 7 gives 3 and a purse of
  // 259 gives 25.
  gold = targetItem ? targetItem->amount / 2 : player.getGold() / 10;
}

void TaskNpcStart::setUpResponse(const std::string& content) {
  interactiontype = interactionType::normaltalk;
  dialog = Dialog({"", content});
}

// ---- Answers ----------------------------------------------------------------------

void TaskNpcStart::rewarding(parentController2D* speaker, PlayerControllerv4* player) {
  // Without a player nothing is paid. The NPC hands out only a raw pointer to its stats, so the
  // giver is looked up by index to get the shared one. A null npc is still passed on to
  // takeReward.
  if (!player || !reward) return;
  NpcControllerv4* npc = npcOf(speaker);
  if (npc && everythingDatabase::i)
    if (const CharacterStats* own = npc->getAttachedStats()) reward->rewardGiver = everythingDatabase::i->getStats(own->index);
  player->takeReward(*this, *reward, npc);
}

// The second flag of the outcome is the reverse of what reply returns: false when a reply took
// over, true when none did or none was tried. The first flag is false on the pvp path, where a
// fight starts instead.
TalkOutcome TaskNpcStart::endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) {
  switch (npcstartType) {
    case npcStartTaskType::intro:
      // Only the points are overwritten; whatever else the reward already holds is paid out with
      // them.
      reward->emoPoint = StaticTool::pvpForFunPoint * draw(1, 2);
      rewarding(speaker, player);
      return {true, true};
    case npcStartTaskType::ask:
      reward->emoPoint = StaticTool::pvpForFunPoint * draw(1, 2);
      markFree(player);
      rewarding(speaker, player);
      return {true, !reply(speaker, player, "askyes" + std::to_string(draw(0, 1)))};
    case npcStartTaskType::itemtask:
      markFree(player);
      if (player) {
        if (targetItem)
          player->removeItem(targetItem, gold, true);
        else
          player->takeGold(-gold, true, 0);
      }
      // A fresh reward drops anything set earlier, so giving in to a demand earns exactly 10
      // points and nothing else.
      reward = std::make_unique<::reward>();
      reward->emoPoint = 10;
      rewarding(speaker, player);
      return {true, !reply(speaker, player, "itemAskAccepted")};
    // The last argument tells the two fights apart: true for this one, false for the pk fight in
    // forceTalk.
    case npcStartTaskType::pvp: startFight(player, speaker, true); return {false, true};
    default: return {true, true};
  }
}

TalkOutcome TaskNpcStart::endTaskTalkingNo(parentController2D* speaker, PlayerControllerv4* player) {
  switch (npcstartType) {
    case npcStartTaskType::intro:
      // Refusing costs what accepting would have earned: one or two times pvpForFunPoint, taken
      // off.
      reward->emoPoint = -(StaticTool::pvpForFunPoint * draw(1, 2));
      rewarding(speaker, player);
      return {true, true};
    case npcStartTaskType::ask:
      markFree(player);
      reward->emoPoint = -(StaticTool::pvpForFunPoint * draw(1, 2));
      rewarding(speaker, player);
      return {true, !reply(speaker, player, "askno" + std::to_string(draw(0, 1)))};
    case npcStartTaskType::itemtask: {
      const int p = pointsTowardPlayer(speaker, player);
      // The comparison is strict, so an NPC exactly at itemAskWarn does not warn but opens the
      // itemAskRefusedKill talk. The same flag becomes the first part of the outcome.
      const bool warned = p > StaticTool::itemAskWarn;
      NpcControllerv4* npc = npcOf(speaker);
      NpcInteraction* talk = npc ? npc->GetInteraction() : nullptr;
      const bool answered =
          talk && talk->npcStartDialog(warned ? npcInteractStartType::itemAskRefusedWarn : npcInteractStartType::itemAskRefusedKill,
                                       player, true, {});
      return {warned, !answered};
    }
    case npcStartTaskType::pvp: return {true, !reply(speaker, player, "pvpGotRefused")};
    default: return {true, true};
  }
}

// Only a pk talk is forced; every other kind gets two false flags and waits for an answer. Inside
// a city incityPk replaces the direct fight, and a speaker without an NPC simply ends the talk
// there.
TalkOutcome TaskNpcStart::forceTalk(parentController2D* speaker, PlayerControllerv4* player) {
  if (npcstartType != npcStartTaskType::pk) return {false, false};
  if (everythingDatabase::i && everythingDatabase::i->isInCity) {
    NpcControllerv4* npc = npcOf(speaker);
    return {true, !(npc && npc->incityPk(player))};
  }
  startFight(player, speaker, false);
  return {false, true};
}
