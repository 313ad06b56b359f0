// The player's team (the team-command button and panel) and its duels.
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "npc/Team.h"
#include "ui/canvasManager.h"

// ---- Teams ----------------------------------------------------------------------------

void PlayerControllerv4::setTeam(std::shared_ptr<Team> t) {
  // The base stores the team first, because the routine below reads it back through team.
  CharacterControllerv1::setTeam(std::move(t));
  // The routine starts only on an active object. For an inactive player the team is stored, but
  // the button and the panel are not refreshed here.
  if (gameObject().activeInHierarchy()) startRoutine(waitForTeamCommandUI(), "waitForTeamCommandUI");
}

engine::Routine PlayerControllerv4::waitForTeamCommandUI() {
  engine::Handle<engine::GameObject> holder;
  co_await waitForObject("joystick", &holder);
  // The button is found by position: the eighth child of the joystick object, so reordering those
  // children changes which object is switched.
  if (engine::GameObject* h = holder.get()) teamCommandButton = h->child(7);
  // This needs the handle set above, since evaluateTeamState returns early while it is empty.
  evaluateTeamState();
  if (everythingDatabase::i)
    if (canvasManager* ui = everythingDatabase::i->canvas.get()) ui->updateTeamMem(team.get());
}

void PlayerControllerv4::evaluateTeamState() {
  engine::GameObject* button = teamCommandButton.get();
  if (!button) return;
  button->setActive(isInTeam() && !isInTeamFight());
}

std::string PlayerControllerv4::setTeamupJoin(CharacterControllerv1& leader, CharacterControllerv1& newMem, bool concat) {
  const std::string answer = CharacterControllerv1::setTeamupJoin(leader, newMem, concat);
  if (answer == "passed") evaluateTeamState();
  return answer;
}

void PlayerControllerv4::removeTeamMember(CharacterControllerv1& m) {
  // The base removes the member first, so the button and the box below show the team as it is
  // afterwards.
  CharacterControllerv1::removeTeamMember(m);
  evaluateTeamState();
  // Leaving its own team, the player no longer hears from it: the box is redrawn here.
  if (&m == this && everythingDatabase::i)
    if (canvasManager* ui = everythingDatabase::i->canvas.get()) ui->updateTeamMem(team.get());
}

std::string PlayerControllerv4::orderNewCommand(NpcCommandState command, engine::Transform* focus) {
  if (engine::GameObject* panel = teamCommandPanel.get()) panel->setActive(false);
  return CharacterControllerv1::orderNewCommand(command, focus);
}

// ---- Duels ----------------------------------------------------------------------------

void PlayerControllerv4::pvpPrepare(CharacterControllerv1& other, bool forFun) {
  // Listeners hear of the duel before the base prepares it, and in pvpOff before the base ends it.
  onPvp.raise();
  CharacterControllerv1::pvpPrepare(other, forFun);
}

void PlayerControllerv4::pvpOff() {
  offPvp.raise();
  CharacterControllerv1::pvpOff();
  // Set last, so the player is not marked available while the base is still ending the duel.
  isAvailableForManager = true;
}

bool PlayerControllerv4::isInteractable(bool /*force*/) { return !pvpPressed && currentState != controlState::dialog; }
