// Duels: their start on a fresh pair of sides (a serious one with a team
// becomes a team fight) and their end, which hands the result to the
// fighters, their relations, the hosting map event or the teams.
#include <string>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"

namespace {

// The relationship points a duel for fun with the player moves: 2 × a draw
// of 1 to 4.
constexpr int kPlayerDuelDrawMax = 4;
constexpr int kPlayerDuelStep = 2;

bool inTeam(const CharacterControllerv1& c) { return c.team && c.team->memberCount() > 0; }

// A team fight is under way for the character's team (a team of its leader
// alone counts too).
bool fightsInTeam(const CharacterControllerv1* c) { return c && c->team && c->team->inTeamFight; }

// A lone fighter leads a team of its own under the current team name.
void leadNewTeam(CharacterControllerv1& c) {
  everythingDatabase* central = everythingDatabase::i;
  Team::create(c, central ? central->getTeamIndex(true) : -1);
}

}  // namespace

void NpcManager::setPvpFight(CharacterControllerv1& i, CharacterControllerv1& j, bool forFun) {
  i.setAvailable(false);
  j.setAvailable(false);
  newPvp(i, j, StaticTool::getPvpControllerType(), forFun);
}

void NpcManager::newPvp(CharacterControllerv1& i, CharacterControllerv1& j, const StaticTool::ControllerTypePair& sides,
                        bool forFun) {
  fighter0 = &i;
  fighter1 = &j;
  if (forFun) {
    // The player, when it takes part, is on the first side.
    CharacterControllerv1& first = j.isPlayer ? j : i;
    CharacterControllerv1& second = j.isPlayer ? i : j;
    first.setControllerType(sides.x);
    second.setControllerType(sides.y);
  } else {
    // Two of one team quarrel as two: a team cannot fight itself.
    const bool oneTeam = i.team && i.team == j.team;
    if (!oneTeam && inTeam(i)) {
      if (!j.team) leadNewTeam(j);
      setTeamFight(j.team, i.team, sides);
      return;
    }
    if (!oneTeam && inTeam(j)) {
      if (!i.team) leadNewTeam(i);
      setTeamFight(j.team, i.team, sides);
      return;
    }
    i.setControllerType(sides.x);
    j.setControllerType(sides.y);
  }
  i.pvpPrepare(j, forFun);
  j.pvpPrepare(i, forFun);
}

void NpcManager::pvpEnd(CharacterControllerv1* lost, CharacterControllerv1* win, bool forfun, bool forceStop) {
  if (forceStop) {
    stopAllRoutines();
    handlePair = {};
    teamFightCo = {};
  }
  everythingDatabase* central = everythingDatabase::i;
  const bool playerLost = lost && lost->isPlayer;
  const bool withPlayer = playerLost || (win && win->isPlayer);
  if (withPlayer)
    if (MapManager* maps = central ? central->map.get() : nullptr) maps->setFormation(false);

  if (forfun) {
    if (lost) lost->pvpOff();
    if (win) win->pvpOff();
    if (!lost || !win) return;
    if (!withPlayer) {
      if (CharacterStats* winner = win->getAttachedStats())
        lost->modifyRelationshipPointOfBothThisAnd(*winner, StaticTool::pvpForFunPoint);
      return;
    }
    CharacterControllerv1& player = playerLost ? *lost : *win;
    CharacterControllerv1& npc = playerLost ? *win : *lost;
    const int a = drawWhole(1, kPlayerDuelDrawMax);
    if (auto* talker = dynamic_cast<NpcControllerv4*>(&npc))
      if (NpcInteraction* talk = talker->GetInteraction())
        talk->npcStartDialogInform(player, playerLost ? "pvpWin" : "pvpLost", {});
    if (CharacterStats* other = npc.getAttachedStats())
      player.modifyRelationshipPointOfBothThisAnd(*other, a * kPlayerDuelStep);
    return;
  }

  if (central && central->isInEventMAP()) {
    if (MapEventManager* event = MapEventManager::i)
      event->endEvent(playerLost);
    else
      engine::Log::warning("A duel of an event map ended without its map event manager");
    return;
  }

  const bool teamFight = fightsInTeam(lost) || fightsInTeam(win);
  auto* npcLoser = dynamic_cast<NpcControllerv4*>(lost);
  if (withPlayer && !teamFight) {
    if (npcLoser) npcLoser->gotkilledInformRelatives(win);
    if (lost) lost->pvpOff();
    if (win) win->pvpOff();
    return;
  }
  if (teamFight) {
    // Both teams leave the team fight, with the player or without.
    const std::shared_ptr<Team> losers = lost ? lost->team : nullptr;
    const std::shared_ptr<Team> winners = win ? win->team : nullptr;
    if (losers) losers->endTeamFight();
    if (winners && winners != losers) winners->endTeamFight();
    if (playerLost) return;
  }
  if (npcLoser) npcLoser->gotkilledInformRelatives(win);
  // A serious duel between two NPCs: both leave it, the winner too.
  if (!withPlayer && !teamFight) {
    if (lost) lost->pvpOff();
    if (win) win->pvpOff();
  }
}
