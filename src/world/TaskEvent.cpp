// The talk of a yearly map event: its stages, the lines of each, what the
// referee asks before registration and the prize of a won game.

#include <algorithm>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "characters/PlayerStats.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Stats.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "panels/GameEventUI.h"
#include "ui/canvasManager.h"
#include "world/MapEventManager.h"
#include "world/reward.h"
#include "world/taskv2.h"

namespace {

// The overlay of map events among the stand-alone panels.
constexpr int kEventOverlay = 0;

// Without a database or stats the level counts as 0, so a positive level requirement is not met.
int playerLevel() {
  const everythingDatabase* db = everythingDatabase::i;
  const std::shared_ptr<Stats> stats = db ? db->playerStatsNow() : nullptr;
  return stats ? stats->lv : 0;
}

// Where the year stands in the event's interval: 0 in an event year.
int yearPhase(int year, int amount) {
  // An amount of 0 must not reach the modulo below, and -1 makes every year an event year.
  // Otherwise an amount of 4 in year 10 gives phase 2, and in year 12 phase 0.
  if (amount == 0) return year;
  if (amount == -1) return 0;
  return year % amount;
}

}  // namespace

// Only looks, where talkDialog may advance the stage. Until a stage has set its lines, the
// okDialog stands in.
const Dialog* TaskEvent::getDialog() const {
  if (currentDialog.getSize() == 0) return &okDialog;
  return &currentDialog;
}

// One talk with the referee: moves the stage on where something has happened since the last talk,
// then returns the lines to say. Calling it twice is therefore not the same as calling it once;
// after a won round the second call already asks about the next one.
const Dialog* TaskEvent::talkDialog() {
  const everythingDatabase* db = everythingDatabase::i;
  switch (currentState) {
    case eventStage::notyet:
      // While another event runs the stage stays `notyet`, so the next talk checks again. The
      // dialog is kept in a member because the caller receives a pointer to it.
      if (db && db->currentGameEvent != 0) {
        inAnother_ = Dialog({okDialog.getLine(0), "inanotherevent"});
        return &inAnother_;
      }
      if (!checkRequirement()) return &notYetDialog;
      changeStage(eventStage::openforregis);
      [[fallthrough]];
    case eventStage::openforregis:
    case eventStage::nextround:
      // enterEvent has set the flag, so this talk follows a round. It is cleared at once so that a
      // round is judged only once. With a totalRound of 3, a win at currentRound 0 leads to round
      // 1, and a win at currentRound 2 wins the game.
      if (entered) {
        entered = false;
        if (!justWon) {
          changeStage(eventStage::lose);
        } else if (currentRound >= totalRound - 1) {
          justWon = false;
          changeStage(eventStage::wongame);
        } else {
          justWon = false;
          ++currentRound;
          changeStage(eventStage::wonround);
        }
        return &currentDialog;
      }
      if (checkEventSpecialRequirement() == "needteam") changeStage(eventStage::needteam);
      return &currentDialog;
    case eventStage::wongame: return &currentDialog;
    // Reached on the talk after the one that told of the loss: the round state is cleared and the
    // lines are repeated, while the stage stays `lose`.
    case eventStage::lose:
      engine::Log::info("enter lose");
      currentRound = 0;
      entered = false;
      justWon = false;
      return &currentDialog;
    case eventStage::wonround:
      changeStage(eventStage::nextround);
      return &currentDialog;
    case eventStage::needteam: return &currentDialog;
  }
  return &currentDialog;
}

// An amount of 4 leaves 2 years in year 10. In an event year the phase is 0, so the full interval
// of 4 comes out, not 0.
int TaskEvent::yearsLeft(int year) const { return amount - yearPhase(year, amount); }

TaskDict TaskEvent::getDict(int) const {
  switch (currentState) {
    case eventStage::notyet: {
      const int year = everythingDatabase::i ? everythingDatabase::i->currentYear() : 0;
      return {{"event", std::to_string(static_cast<int>(eventType))},
              {"amount", std::to_string(amount)},
              {"left", std::to_string(yearsLeft(year))}};
    }
    case eventStage::openforregis: return {{"event", std::to_string(static_cast<int>(eventType))}};
    case eventStage::wonround:
    // Rounds count from 0 inside and from 1 in the lines. talkDialog raises the counter on a win,
    // so after the first win both stages give 2.
    case eventStage::nextround: return {{"round", std::to_string(currentRound + 1)}};
    default: return {};
  }
}

// Sets stage, lines and kind of interaction together, so the three stay in step. `notyet` leaves
// the lines and the interaction as they are.
void TaskEvent::changeStage(eventStage stage) {
  currentState = stage;
  bool ends = false;
  switch (stage) {
    case eventStage::notyet: break;
    case eventStage::openforregis:
      currentDialog = okDialog;
      interactiontype = interactionType::levelselect;
      break;
    case eventStage::lose:
      currentDialog = loseGame;
      interactiontype = interactionType::normaltalk;
      ends = true;
      break;
    case eventStage::wonround:
      currentDialog = winRound;
      interactiontype = interactionType::normaltalk;
      break;
    case eventStage::nextround:
      currentDialog = nextRound;
      interactiontype = interactionType::yesnotalk;
      break;
    case eventStage::wongame:
      currentDialog = winGame;
      interactiontype = interactionType::reward;
      ends = true;
      break;
    case eventStage::needteam:
      currentDialog = needTeam;
      interactiontype = interactionType::normaltalk;
      break;
  }
  // A lost and a won game both end the event in the database, after the new stage is set; an
  // auction is not ended here.
  if (ends && eventType != PlayerEvent::auction)
    if (everythingDatabase* db = everythingDatabase::i) db->endEvent(false);
}

// The meaning of `amount` depends on the requirement: an interval in years for 3, a player level
// for 1. `noCoolDown` skips both the database's check and the year.
bool TaskEvent::checkRequirement(bool noCoolDown) const {
  switch (requirement) {
    case 3: {  // a yearly event
      if (noCoolDown) return true;
      const everythingDatabase* db = everythingDatabase::i;
      if (!db || !db->isEventActivatable(static_cast<int>(eventType))) return false;
      return yearPhase(db->currentYear(), amount) == 0;
    }
    case 1: return playerLevel() >= amount;  // a level
    default: return false;
  }
}

// The task must already be owned by a shared_ptr, or shared_from_this throws. `chosenLv` is kept
// for the prize, and `entered` stays set until talkDialog judges the round.
bool TaskEvent::enterEvent(int referee, int lv) {
  entered = true;
  chosenLv = lv;
  if (everythingDatabase* db = everythingDatabase::i)
    db->SetUpEvent(referee, std::static_pointer_cast<TaskEvent>(shared_from_this()), static_cast<int>(eventType));
  return true;
}

void TaskEvent::loadEventGUI() {
  if (GameEventUI::i) return;
  everythingDatabase* db = everythingDatabase::i;
  if (canvasManager* ui = db ? db->canvas.get() : nullptr) ui->openNonDependency(kEventOverlay);
}

engine::Routine TaskEvent::EventStartingUp(std::shared_ptr<MapObject> map) {
  // The task lives as long as its start-up runs, whoever lets go of it.
  const std::shared_ptr<taskv2> keep = shared_from_this();
  // The overlay may not be there in the same frame, so the routine polls once a frame and hands
  // over map and round only when the instance exists.
  loadEventGUI();
  while (!GameEventUI::i) co_await engine::nextFrame();
  GameEventUI::i->eventMapOb = std::move(map);
  GameEventUI::i->setRound(currentRound);
}

void TaskEvent::handlingEndRound(bool isWin) {
  if (GameEventUI* overlay = GameEventUI::i) overlay->subscribeForEventResult(static_cast<int>(eventType), isWin);
}

void TaskEvent::showDelayResult(bool) { loadEventGUI(); }

engine::Routine TaskEvent::delayResult(int, std::vector<int>, std::vector<int>) { co_return; }

// ---- the prize ------------------------------------------------------------------------

namespace {

// Robes and trousers are cut for one gender; the rest fits anyone.
bool wearableBy(const Things& piece, int gender) {
  if (const auto* robe = dynamic_cast<const Armor*>(&piece)) return robe->gender == gender;
  if (const auto* pants = dynamic_cast<const Pants*>(&piece)) return pants->gender == gender;
  return true;
}

// The rank-2 pieces of equipment of every kind the winner can wear (any,
// without a winner).
std::vector<std::shared_ptr<Things>> rankTwoEquipment(const PlayerControllerv4* winner) {
  std::vector<std::shared_ptr<Things>> found;
  const ItemDatabase* items = ItemDatabase::current();
  if (!items) return found;
  // Null stats, from a missing winner or one without stats, switch the gender filter off.
  const std::shared_ptr<PlayerStats> stats = winner ? winner->getAttachedStats() : nullptr;
  for (const std::shared_ptr<Things>& t : items->equipmentFac.getDatabase())
    if (t && t->rank == 2 && (!stats || wearableBy(*t, stats->getGender()))) found.push_back(t);
  return found;
}

}  // namespace

// Works on a copy of the event's reward, so the piece drawn here is not written back to the task.
// Its items are replaced by that one piece; the rest of the reward is kept.
void TaskEvent::rewarding(parentController2D* speaker, PlayerControllerv4* player) {
  ::reward prize = reward ? *reward : ::reward{};
  const std::vector<std::shared_ptr<Things>> pieces = rankTwoEquipment(player);
  // The chosen level, else the nearest level below it that has rank-2 pieces.
  int best = -1;
  // With pieces at levels 10, 20 and 40 and a chosen level of 30, `best` becomes 20, and the draw
  // is among the level 20 pieces only.
  for (const auto& t : pieces)
    if (t->reqlv <= chosenLv) best = std::max(best, t->reqlv);
  std::vector<std::shared_ptr<Things>> atLevel;
  for (const auto& t : pieces)
    if (t->reqlv == best) atLevel.push_back(t);
  if (!atLevel.empty()) {
    // Both bounds are included, so three pieces draw from 0 to 2. The check for an empty list must
    // come first, as the upper bound would be -1.
    const int pick = engine::Random::shared().rangeInclusive(0, static_cast<int>(atLevel.size()) - 1);
    prize.rewardItems = {rewardItem(*atLevel[static_cast<size_t>(pick)])};
  } else {
    engine::Log::error("No rank-2 equipment at or below level " + std::to_string(chosenLv) + " for the prize of " +
                       assetName + "; the prize is the event's own items");
  }
  if (player) player->takeReward(*this, prize, dynamic_cast<NpcControllerv4*>(speaker));
}
