// The duel tournament's task: drawing the field of eight, the bracket on the
// event overlay, the player's rounds on the arena and the draw that settles
// the other matches of a round.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "panels/GameEventUI.h"
#include "world/MapObject.h"
#include "world/TaskEventKinds.h"
#include "world/bracketRounds.h"

using bracketRounds::confirmOnOverlay;
using bracketRounds::kMatchWaitLeast;
using bracketRounds::kMatchWaitMost;
using bracketRounds::onOverlay;
using bracketRounds::population;

// Each level of difference shifts the even chance by a tenth: 2 levels up gives 0.7, 2 levels down
// gives 0.3, and equal levels give 0.5. From 5 levels on the clamp holds the result at 1 or 0.
float taskPvpTour::firstWinChance(int levelDifference) {
  const float step = 0.1f * static_cast<float>(std::abs(levelDifference));
  const float t = levelDifference >= 1 ? 0.5f + step : 0.5f - step;
  return std::clamp(t, 0.0f, 1.0f);
}

// Fills the field in passes over one shuffled pool, the best fitting levels first. A record leaves
// the pool when it is taken, so nobody is drawn twice. The result is shorter than totalNpcInTour
// only if the whole pool is too small, which the caller has to check.
std::vector<std::shared_ptr<CharacterStats>> taskPvpTour::drawField(const std::vector<std::shared_ptr<CharacterStats>>& people,
                                                                    engine::Random& random) const {
  std::vector<std::shared_ptr<CharacterStats>> pool;
  for (const auto& record : people)
    if (record && record->isNpc && !record->isStaticNpc && record->index != 0) pool.push_back(record);
  std::shuffle(pool.begin(), pool.end(), random.generator());
  std::vector<std::shared_ptr<CharacterStats>> field;
  const auto takeWhere = [&](auto fits) {
    // The iterator moves on only when nothing was taken, because erase already returns the next
    // element. The size check ends a pass as soon as the field is full.
    for (auto it = pool.begin(); it != pool.end() && static_cast<int>(field.size()) < totalNpcInTour;) {
      if (fits(**it)) {
        field.push_back(*it);
        it = pool.erase(it);
      } else {
        ++it;
      }
    }
  };
  // The top is exclusive: chosenLv 20 with an offset of 5 makes the first pass take levels 20 to
  // 24, and level 25 belongs to the second.
  const int bandTop = chosenLv + enemyLvOffset;
  const int fillTop = chosenLv + kFillBand;
  takeWhere([&](const CharacterStats& c) { return c.lv >= chosenLv && c.lv < bandTop; });
  takeWhere([&](const CharacterStats& c) { return c.lv >= bandTop && c.lv < fillTop; });
  // Still short: the nearest levels outside the bands, so the field stays even.
  bracketRounds::nearestOutsideFirst(pool, chosenLv, fillTop);
  // Accepts everyone left, so it is the order of the pool that decides who gets the last places.
  takeWhere([](const CharacterStats&) { return true; });
  return field;
}

// Index 0 marks the player, and drawField refuses that index, so at most one slot matches. The
// result is -1 when the player is not in the field, for instance after it was cleared.
int taskPvpTour::playerSlot() const {
  for (size_t k = 0; k < participants.size(); ++k)
    if (participants[k] && participants[k]->index == 0) return static_cast<int>(k);
  return -1;
}

// Neighbours fight each other: slots 0 and 1, 2 and 3, and so on. The winners' records are
// appended in slot order behind those the caller already put in, while the returned matches hold
// slots of the current field.
std::vector<taskPvpTour::match> taskPvpTour::settleOthers(int playerPos, std::vector<std::shared_ptr<CharacterStats>>& winners,
                                                          engine::Random& random) const {
  std::vector<match> settled;
  for (int a = 0; a + 1 < static_cast<int>(participants.size()); a += 2) {
    const int b = a + 1;
    if (a == playerPos || b == playerPos) continue;
    const auto& first = participants[static_cast<size_t>(a)];
    const auto& second = participants[static_cast<size_t>(b)];
    // An empty place counts as level 0.
    const int d = (first ? first->lv : 0) - (second ? second->lv : 0);
    const bool firstWins = random.value() <= firstWinChance(d);
    settled.push_back(firstWins ? match{a, b} : match{b, a});
    winners.push_back(participants[static_cast<size_t>(settled.back().winner)]);
  }
  return settled;
}

engine::Routine taskPvpTour::EventStartingUp(std::shared_ptr<MapObject> map) {
  const std::shared_ptr<taskv2> keep = shared_from_this();
  co_await TaskEvent::EventStartingUp(map);
  const engine::Handle<GameEventUI> overlay(GameEventUI::i);
  GameEventUI* ui = overlay.get();
  everythingDatabase* db = everythingDatabase::i;
  if (!ui || !map || !db) co_return;
  const auto copy = bracketRounds::openBracket(*ui, *map);

  engine::Random& random = engine::Random::shared();
  participants = drawField(population(), random);
  const PlayerControllerv4* player = db->getPlayer();
  const auto me = player ? std::static_pointer_cast<CharacterStats>(player->getAttachedStats()) : nullptr;
  // A full field and the player's record are both needed before any slot is dealt. Otherwise the
  // field is emptied, so that playerSlot finds nobody, and the event is ended.
  if (static_cast<int>(participants.size()) < totalNpcInTour || !me) {
    engine::Log::error("The duel tournament finds " + std::to_string(participants.size()) + " NPCs for its " +
                       std::to_string(totalNpcInTour) + " places; it is called off");
    participants.clear();
    db->endEvent(false);
    co_return;
  }
  ui->initTournamentBracket();
  ui->openTournamentBracket();
  const int slot = random.rangeInclusive(0, static_cast<int>(participants.size()) - 1);
  // Everyone from this slot on moves up by one, so slots may be read only after the insert.
  participants.insert(participants.begin() + slot, me);
  ui->addCompetitor(*me, slot);
  for (size_t k = 0; k < participants.size(); ++k)
    if (static_cast<int>(k) != slot) ui->addCompetitor(*participants[k], static_cast<int>(k));
  // Only the player's direct opponent goes on the map; the other pairs never meet on the arena and
  // are settled by draw.
  copy->setEventParticipant({participants[static_cast<size_t>(partnerOf(slot))]->index});
  co_await bracketRounds::offerEnter();
}

// By the time of this talk delayResult has replaced the field, so the partner found here is the
// opponent of the coming round.
TalkOutcome taskPvpTour::endTaskTalkingYes(parentController2D*, PlayerControllerv4*) {
  everythingDatabase* db = everythingDatabase::i;
  const int p = playerSlot();
  const int partner = p < 0 ? -1 : partnerOf(p);
  if (!db || partner < 0 || partner >= static_cast<int>(participants.size()) || !participants[static_cast<size_t>(partner)]) {
    engine::Log::error("The duel tournament's next round has no opponent for the player");
    return {true, true};
  }
  bracketRounds::enterNextRound(*this, participants[static_cast<size_t>(partner)]->index, "duel tournament");
  return {true, true};
}

// Marks the player's match while participants still holds the field of the round just fought. The
// other matches, the save and the move to the next field are left to delayResult.
void taskPvpTour::showDelayResult(bool isWin) {
  GameEventUI* ui = GameEventUI::i;
  const int p = playerSlot();
  if (!ui || p < 0 || partnerOf(p) >= static_cast<int>(participants.size())) {
    engine::Log::error("The duel tournament's bracket does not hold the player; the round's result is shown plainly");
    confirmOnOverlay();
    return;
  }
  ui->setRound(currentRound);
  // A bracket made afresh (the overlay opened again) shows the round's fighters.
  for (size_t k = 0; k < participants.size(); ++k)
    if (participants[k]) ui->addCompetitor(*participants[k], static_cast<int>(k));
  ui->showBracket();
  const int winner = isWin ? p : partnerOf(p);
  ui->endMatch(winner, isWin ? partnerOf(p) : p);
  // The winner of the player's match goes in first and therefore takes slot 0 of the next field.
  std::vector<int> winners{winner};
  // Without a next round there are no other matches to settle, so the result can be confirmed at
  // once.
  if (isThereNextRound()) {
    if (everythingDatabase* db = everythingDatabase::i) db->startRoutine(delayResult(p, std::move(winners), {}), "delayResult");
  } else {
    confirmOnOverlay();
  }
}

// Settles and saves everything before the first wait; the waits only pace how the results are
// shown. An interrupted display therefore does not change who won.
engine::Routine taskPvpTour::delayResult(int playerPos, std::vector<int> winners, std::vector<int>) {
  const std::shared_ptr<taskv2> keep = shared_from_this();
  onOverlay([](GameEventUI& ui) {
    ui.addButton("none", nullptr);
    ui.disableTeamBracket();
  });
  // Slots are turned into records while the old field is still in place. If the player wins from
  // slot 2, next starts with that record, followed by the winners of 0 and 1, 4 and 5, and 6 and
  // 7, so the new opponent stands in slot 1.
  std::vector<std::shared_ptr<CharacterStats>> next;
  for (int slot : winners)
    if (slot >= 0 && slot < static_cast<int>(participants.size())) next.push_back(participants[static_cast<size_t>(slot)]);
  engine::Random& random = engine::Random::shared();
  const std::vector<match> settled = settleOthers(playerPos, next, random);
  // From here on the slots in settled refer to a field that is gone. They still fit the bracket on
  // the overlay until toNextRound is called.
  participants = std::move(next);
  // Saved after the swap, when the task already holds the next round's fighters.
  if (everythingDatabase* db = everythingDatabase::i)
    if (SaveLoadSystem* saves = db->saveLoad.get()) saves->saveCurrentEvent();
  for (const match& m : settled) {
    co_await engine::seconds(random.range(kMatchWaitLeast, kMatchWaitMost));
    onOverlay([m](GameEventUI& ui) { ui.endMatch(m.winner, m.loser); });
  }
  // The captured this stays valid across the waits because keep holds the task.
  onOverlay([this](GameEventUI& ui) {
    ui.toNextRound();
    for (size_t k = 0; k < participants.size(); ++k)
      if (participants[k]) ui.addCompetitor(*participants[k], static_cast<int>(k));
  });
  confirmOnOverlay();
}
