// The options of an NPC's talk menu: what the player's yes does, against
// the NPC's points toward the player.

#include <string>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcStats.h"
#include "npc/Team.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/talkReplies.h"
#include "world/taskv2.h"

namespace {

using talkReplies::npcOf;
using talkReplies::reply;
using talkReplies::startFight;

// The refusal of a request the NPC does not like the player enough for:
// the points it asks for and the points it has, both in the health colour.
TalkOutcome refuse(parentController2D* speaker, PlayerControllerv4* player, int required, int current) {
  // These keys are the placeholders of the "refuse" line, so both numbers must be passed under
  // exactly these names.
  const TaskDict values = {{"emorequire", StaticTool::coloring(std::to_string(required), StaticTool::hpcolor)},
                           {"emocurrent", StaticTool::coloring(std::to_string(current), StaticTool::hpcolor)}};
  return {true, !reply(speaker, player, "refuse", values)};
}

// A reply that opens makes the second flag false; if it cannot open, the flag is true and the talk
// does not wait for it.
TalkOutcome answer(parentController2D* speaker, PlayerControllerv4* player, const std::string& key) {
  return {true, !reply(speaker, player, key)};
}

// The used-up duel is checked before the points, so an NPC that has already fought says so even to
// a player it dislikes. Having exactly StaticTool::pvp points is enough.
TalkOutcome duel(NpcControllerv4& npc, PlayerControllerv4& player, relationship& record) {
  auto* own = dynamic_cast<NpcStats*>(npc.getAttachedStats());
  if (own && own->getDonePvp()) return answer(&npc, &player, "pvpedthisyear");
  if (record.relationshipPoint < StaticTool::pvp) return refuse(&npc, &player, StaticTool::pvp, record.relationshipPoint);
  startFight(&player, &npc, true);
  // Marked only once the fight has been started, so a refusal does not use up the duel. An NPC
  // whose stats are not NpcStats carries no mark and can be challenged again.
  if (own) own->setDonePvp(true);
  return {false, true};
}

TalkOutcome joinTeam(NpcControllerv4& npc, PlayerControllerv4& player, const relationship& record) {
  if (record.relationshipPoint < StaticTool::teamup)
    return refuse(&npc, &player, StaticTool::teamup, record.relationshipPoint);
  // Any result other than kPassed is used directly as the reply's key, so each reason
  // setTeamupJoin can return needs a line of its own.
  const std::string result = player.setTeamupJoin(player, npc, false);
  return answer(&npc, &player, result == Team::kPassed ? "agree" : result);
}

TalkOutcome killingFight(NpcControllerv4& npc, PlayerControllerv4& player, const relationship& record) {
  // The town's guards come first: kinship is not even asked about there.
  if (everythingDatabase::i && everythingDatabase::i->isInCity) return answer(&npc, &player, "pkincity");
  // Kinship is the last bar: unlike the duel and the team, this fight asks for no number of
  // points.
  if (record.isRelatives()) return answer(&npc, &player, "pkrelative");
  startFight(&player, &npc, false);
  return {false, true};
}

void restAtInn(PlayerControllerv4& player) {
  const everythingDatabase* central = everythingDatabase::i;
  const MapManager* maps = central ? central->map.get() : nullptr;
  const std::shared_ptr<MapObject> here = maps ? maps->getCurrentMap() : nullptr;
  // On failure the previous inn is kept, and only the log tells of it; the talk still ends
  // normally.
  if (!here || !player.stats) {
    engine::Log::warning("The inn cannot be set without the current map and the player's record");
    return;
  }
  player.stats->currentInn = here->index;
}

}  // namespace

// Works in two passes: the first switch makes sure that the options needing an NPC, a player and a
// record have all three, the second carries the option out. The remaining options work without an
// NPC.
TalkOutcome TaskPlayerStart::endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) {
  NpcControllerv4* npc = npcOf(speaker);
  CharacterStats* own = npc ? npc->getAttachedStats() : nullptr;
  CharacterStats* playerRecord = player ? player->getAttachedStats().get() : nullptr;
  // Someone who never met the player counts it a friend at 0 points.
  relationship* record = own && playerRecord ? own->getRelationShipOf(*playerRecord) : nullptr;
  switch (playerStartType) {
    case playerStartTaskType::pvp:
    case playerStartTaskType::teamup:
    case playerStartTaskType::pk:
    case playerStartTaskType::removeteam:
      // The calls below dereference all three pointers unchecked, so a new option that does the
      // same must join the list of cases above.
      if (!npc || !player || !record) {
        engine::Log::warning("The option \"" + assetName + "\" was answered without its NPC and the player");
        return {true, true};
      }
      break;
    default: break;
  }
  switch (playerStartType) {
    case playerStartTaskType::pvp: return duel(*npc, *player, *record);
    case playerStartTaskType::teamup: return joinTeam(*npc, *player, *record);
    case playerStartTaskType::pk: return killingFight(*npc, *player, *record);
    case playerStartTaskType::removeteam:
      player->removeTeamMember(*npc);
      return answer(npc, player, "okremoveteam");
    case playerStartTaskType::setinn:
      if (player) restAtInn(*player);
      return {true, true};
    case playerStartTaskType::endevent:
      if (everythingDatabase::i) everythingDatabase::i->endEvent(false);
      return {true, true};
    // The kinds with nothing to do are named instead of being covered by a default, so a compiler
    // can warn when a new kind is left out. The return after the switch serves values outside the
    // enum.
    case playerStartTaskType::normalTalk:
    case playerStartTaskType::canbreakthrough: return {true, true};
  }
  return {true, true};
}

// Declining a menu option costs nothing, unlike a no to an NPC's introduction or question, which
// lowers the points.
TalkOutcome TaskPlayerStart::endTaskTalkingNo(parentController2D*, PlayerControllerv4*) { return {true, true}; }
