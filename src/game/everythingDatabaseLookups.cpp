// The central object's small answers about talk and text: the NPCs'
// floating lines and small talk, the talk an NPC opens with the player, and
// the rotating numbers of team names and opening questions.

#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/Team.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolHelpers.h"
#include "world/taskv2.h"

namespace {

// The upper bound is excluded, so a count of 3 gives "idle0", "idle1" or "idle2" for the prefix
// "idle". What comes back is a numbered key, not the spoken text.
std::string numberedLine(const char* prefix, int count) {
  return prefix + std::to_string(engine::Random::shared().range(0, count));
}

// The counter's current value; it then advances modulo `count` and is stored
// at once under `key`. A stored value out of range starts again from 0.
int rotate(int& counter, int count, const char* key) {
  // The range check comes before the value is used because the counter may hold a number saved
  // while the count was larger. With a count of 5, a counter of 4 returns 4 and stores 0, while a
  // counter of 7 returns 0 and stores 1. The count must be above zero, since it is also the
  // divisor.
  if (counter < 0 || counter >= count) counter = 0;
  const int current = counter;
  counter = (counter + 1) % count;
  // What is saved is the next number, not the one returned, so a later run that loads it goes on
  // without repeating the last question.
  StaticTool::savePlayPref(key, counter);
  return current;
}

template <class List>
typename List::value_type entryAt(const List& list, int index) {
  // An index outside the list gives an empty value, which for the task lists is a null pointer.
  // Callers can therefore pass a raw number or a cast enum value and test only the result.
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[static_cast<size_t>(index)];
}

}  // namespace

std::string everythingDatabase::getIdleString() { return numberedLine("idle", StaticTool::idleSpamCount); }
std::string everythingDatabase::getfarmDialog() { return numberedLine("farm", StaticTool::farmSpamCount); }
std::string everythingDatabase::getpvpDialog() { return numberedLine("pvp", StaticTool::pvpSpamCount); }
std::string everythingDatabase::getpkDialog() { return numberedLine("pk", StaticTool::pkSpamCount); }
std::string everythingDatabase::getTeamFightString() { return numberedLine("team", StaticTool::teamSpamCount); }
std::string everythingDatabase::getfleetrecover() { return numberedLine("flee", StaticTool::fleetSpamCount); }
std::string everythingDatabase::getCultivate() { return numberedLine("cultivate", StaticTool::cultivateSpamCount); }

std::string everythingDatabase::getfindatk() {
  // One call in two falls back to an idle line, so the search lines mix with ordinary small talk.
  if (engine::Random::shared().range(0, 2) == 0) return getIdleString();
  return numberedLine("findatk", StaticTool::findatkSpamCount);
}

std::vector<std::string> everythingDatabase::getNpcConversation(bool negative) const {
  const std::vector<npcConversation>& talks = negative ? negativeConversation : positiveConversation;
  // This guard is needed because an empty list would leave no valid index to draw. The caller gets
  // a copy of the lines and may change it without touching the stored talks.
  if (talks.empty()) return {};
  return talks[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(talks.size())))].conversation;
}

std::vector<npcStartTaskDataType> everythingDatabase::npcStartCandidates(int points, bool inCity) {
  // The plain question is there whatever the points, so the list is never empty and the caller can
  // draw from it without a check.
  std::vector<npcStartTaskDataType> kinds{npcStartTaskDataType::ask};
  // The bound is inclusive: -19 still allows an introduction, -20 does not. The tests are
  // independent of each other, so one score can open several kinds, and each kind enters at most
  // once with an equal chance of being drawn.
  if (points >= -19) kinds.push_back(npcStartTaskDataType::intro);
  if (points >= StaticTool::pvp && !inCity) kinds.push_back(npcStartTaskDataType::pvp);
  // Unlike the friendly fight and the demand for an item, this kind is not held back inside a
  // town.
  if (points <= StaticTool::pk) kinds.push_back(npcStartTaskDataType::pk);
  if (points < StaticTool::itemAskWarn && !inCity) kinds.push_back(npcStartTaskDataType::foritem);
  return kinds;
}

std::shared_ptr<TaskNpcStart> everythingDatabase::getNpcStartTaskv2(CharacterStats& npc, CharacterStats& player) {
  const relationship* feeling = npc.findRecordAbout(player.index);
  // An NPC with no record about the player counts as neutral, with 0 points. The missing record
  // itself is still handed to npcStartInit below as null.
  const std::vector<npcStartTaskDataType> kinds = npcStartCandidates(feeling ? feeling->relationshipPoint : 0, isInCity);
  const npcStartTaskDataType kind = kinds[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(kinds.size())))];
  // The kind's numeric value is the position in npcStartTaskDatabase, so the enum and that list
  // must keep the same order.
  const std::shared_ptr<TaskNpcStart> stored = getNpcStartTask(kind);
  if (!stored) return nullptr;
  // The names and feelings of this pair are filled into a copy, which keeps the stored task usable
  // as a template for the next talk.
  auto talk = std::dynamic_pointer_cast<TaskNpcStart>(stored->copy());
  if (talk) talk->npcStartInit(npc, player, feeling);
  return talk;
}

std::shared_ptr<TaskNpcStart> everythingDatabase::getNpcStartTaskv2(CharacterControllerv1& npc,
                                                                     CharacterControllerv1& player) {
  CharacterStats* npcStats = npc.getAttachedStats();
  CharacterStats* playerStats = player.getAttachedStats();
  // Both sides need attached stats, since the overload taking stats works on references. Callers
  // must expect null here as well as when no task is stored for the drawn kind.
  if (!npcStats || !playerStats) return nullptr;
  return getNpcStartTaskv2(*npcStats, *playerStats);
}

std::shared_ptr<taskv2> everythingDatabase::getNpcStartTask(int answerKind) const {
  return entryAt(npcStartAnswerTaskDatabase, answerKind);
}

std::shared_ptr<TaskNpcStart> everythingDatabase::getNpcStartTask(npcStartTaskDataType kind) const {
  return entryAt(npcStartTaskDatabase, static_cast<int>(kind));
}

int everythingDatabase::getRandomTeamIndex() { return engine::Random::shared().range(0, Team::kNameCount); }

std::string everythingDatabase::getPlayerTeamName() const {
  const PlayerControllerv4* p = getPlayer();
  return p && p->stats ? p->stats->teamName : std::string();
}

int everythingDatabase::getAskPosIndex() { return rotate(askIndexPos, StaticTool::positiveAskCount, "askposindex"); }
int everythingDatabase::getaskIntroIndex() { return rotate(askIntroPos, StaticTool::introAskCount, "askintroindex"); }
int everythingDatabase::getAskNeIndex() { return rotate(askIndexNegative, StaticTool::negativeAskCount, "asknegindex"); }
