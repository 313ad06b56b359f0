// The player's life cycle: dying (the fall, then the death note with its
// two ways back), the penalty of a death (a fifth of the experience and a
// tenth of the life span in years), the revival at the respawn point,
// growing old with the calendar until the life span is spent and the
// rebirth note opens, and the breakthrough button, shown while the player
// stands idle or cultivates and a breakthrough is possible.

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "model/buffv2.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/digitType.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/worldTimer.h"

namespace {

// The awakening line after a rebirth stays over the head this long.
constexpr float kAwakeSeconds = 3.0f;
// The revival's first heal is the only amount a dead body takes; the second
// stands the player up again.
constexpr float kFirstBreath = 1.0f;
constexpr float kRevivalHeal = 1000.0f;

// Null when no database instance exists, so every caller tests the result and either skips the
// step or falls back to raising the player's own event.
everythingDatabase* central() { return everythingDatabase::i; }

canvasManager* hud() { return central() ? central()->canvas.get() : nullptr; }

bool inRunningEvent() { return central() && central()->isInEventMAP(); }

}  // namespace

// ---- Dying -----------------------------------------------------------------------------

void PlayerControllerv4::startDie() {
  // A death inside an event map leaves both justDied flags as they were. Elsewhere the controller
  // and the stats each carry one, and the revival paths clear them.
  if (!inRunningEvent()) {
    justDied = true;
    if (stats) stats->justDied = true;
  }
  atkPressed = false;
  // With a database present the start of death is handed to it. Only without one does the player
  // raise its own event directly, so a death is never announced by both branches here.
  if (everythingDatabase* db = central())
    db->playerStartDie();
  else
    playerDiedStart.raise();
  CharacterControllerv1::startDie();
}

// The base handles the hit first and may set isDied. The state test then keeps a further hit on a
// body already in the died state from entering that state a second time.
void PlayerControllerv4::handleDieHit(StatsObject* attackerStats) {
  CharacterControllerv1::handleDieHit(attackerStats);
  if (isDied && currentState != controlState::died) changeState(controlState::died);
}

void PlayerControllerv4::endDiedFall() {
  // Set before the base call, so whatever the base runs at the end of the fall already finds the
  // flag on.
  if (everythingDatabase* db = central()) db->playerRebornCheck = true;
  CharacterControllerv1::endDiedFall();
  if (everythingDatabase* db = central())
    db->playerEndDie();
  else
    LoadplayerDieNormal();
}

void PlayerControllerv4::LoadplayerDieNormal() { playerDiedEnd.raise(); }

// ---- Coming back -----------------------------------------------------------------------

void PlayerControllerv4::pelnatyRecover(bool loadMap) {
  // Without stats there is no penalty and no revival either, because the return comes before the
  // loadMap test.
  if (!stats) return;
  // The years are worked out before the experience is taken, so they follow the level held at
  // death even if the loss should change lv.
  const std::int64_t years = StaticTool::getDieAgePelnaty(stats->lv);
  takeExp(-StaticTool::getDieExpPelnaty(stats->exp), false);
  stats->justDied = false;
  // This ends in checkAge, so the penalty of a death can itself lead straight into the
  // reincarnation.
  takeAgeMinus(years);
  // With loadMap false only the price is paid: the body is not stood up, and the controller's own
  // justDied stays as it was. The stats' flag is already cleared above.
  if (!loadMap) return;
  recoverFromDie();
  if (everythingDatabase* db = central()) db->teleportToSpwPoint();
}

// The way back without a price: the same revival and teleport as the penalty path, with neither
// experience nor years taken.
void PlayerControllerv4::adsRecover() {
  recoverFromDie();
  if (everythingDatabase* db = central()) db->teleportToSpwPoint();
}

// The order matters. The first small heal has to land while isDied is still true, then the body's
// physics and hurt box are restored, then isDied is cleared, and only after that comes the full
// heal. Moving the first heal below the clearing of isDied would change which rule TakeHp applies
// to it.
void PlayerControllerv4::recoverFromDie() {
  justDied = false;
  if (stats) stats->justDied = false;
  TakeHp(kFirstBreath, false, false);
  if (rb) rb->setGravityScale(0.0f);
  if (engine::GameObject* body = hurtBox()) body->setActive(true);
  if (engine::Collider2D* collider = bodyCollider()) collider->setEnabled(true);
  // An empty optional takes the shared material off the body again instead of putting another in
  // its place.
  if (rb) rb->setSharedMaterial(std::nullopt);
  // Immunity goes on before isDied is cleared, so the player is not alive and open to damage
  // between the two lines.
  dmgImmune = true;
  isDied = false;
  TakeHp(kRevivalHeal, false, false);
  changeState(controlState::idle);
}

// ---- Growing old -------------------------------------------------------------------------

void PlayerControllerv4::endAyear() {
  // Runs once for each endAyear of the world clock, through the subscription made in
  // subscribeLife, and tests the new age at once.
  if (!stats) return;
  stats->age += 1;
  checkAge();
}

// Lost years are added up in yearMinus and age itself is untouched. The check follows immediately,
// so the result does not wait for the next turn of the year.
void PlayerControllerv4::takeAgeMinus(std::int64_t years) {
  if (!stats) return;
  stats->yearMinus += years;
  checkAge();
}

void PlayerControllerv4::checkAge() {
  // didEnterReborn works as a latch: both the yearly tick and a death penalty come here, and
  // without it each later call past the span would enter the reincarnation again. checkReborn
  // releases it.
  if (!stats || didEnterReborn) return;
  const std::int64_t span = stats->getMaxAge(-1);
  // The last year still counts as lived: with a span of 100, age 100 returns here and age 101 goes
  // on.
  if (stats->age <= span) return;
  engine::Log::info("Forced here " + std::to_string(stats->age) + " " + std::to_string(span));
  didEnterReborn = true;
  dmgImmune = true;
  if (everythingDatabase* db = central()) db->enterReincarnation();
}

void PlayerControllerv4::checkReborn() {
  // justReborn is used up by this call, so calling again is harmless until the flag is set anew.
  // Releasing the latch and the immunity below undoes what checkAge switched on for the old life.
  if (!stats || !stats->justReborn) return;
  didEnterReborn = false;
  dmgImmune = false;
  stats->justReborn = false;
  const StaticTool::TextArguments values{{"age", std::to_string(stats->age)}};
  StaticTool::setLocalOnText(
      "TASK", "rebornawake", this,
      [this](const std::string& line) {
        lastSelfLine = line;
        showDigit(line, static_cast<int>(digitType::combat), kAwakeSeconds);
      },
      values);
}

void PlayerControllerv4::subscribeLife(bool on) {
  if (MapManager* maps = central() ? central()->map.get() : nullptr) {
    // Unsubscribing comes first whichever way the switch goes, so repeated calls with on set leave
    // one subscription and not several, and a call with on unset simply ends there. The clock
    // below is treated the same way.
    maps->endMapChange.unsubscribe(this, &PlayerControllerv4::checkTrainingCourt);
    if (on) maps->endMapChange.subscribe(this, &PlayerControllerv4::checkTrainingCourt);
  }
  // The clock is looked up as a component on the database's own game object. Without it the player
  // does not age by the calendar.
  worldTimer* clock = central() ? central()->gameObject().get<worldTimer>() : nullptr;
  if (!clock) return;
  clock->endAyear.unsubscribe(this, &PlayerControllerv4::endAyear);
  if (on) clock->endAyear.subscribe(this, &PlayerControllerv4::endAyear);
}

// ---- The breakthrough button ---------------------------------------------------------------

bool PlayerControllerv4::checkBreakthroughable() {
  // The result is the base's answer alone. Whether the button could be shown does not change it,
  // and outside idle the button is not refreshed from here.
  if (!CharacterControllerv1::checkBreakthroughable()) return false;
  if (currentState == controlState::idle) checkEnableBreakThroughButton();
  return true;
}

void PlayerControllerv4::checkEnableBreakThroughButton() {
  // The button is for a player standing idle or cultivating; leaving either hides it.
  if (!getCanBreakthrough()) return;
  if (currentState != controlState::idle && currentState != controlState::cultivate) return;
  engine::GameObject* control = cultivateButton.get();
  if (!control) return;
  control->setActive(true);
  // The button is expected as the first child of the control's first child. If the prefab is
  // arranged differently the control still appears, but no listener is attached.
  engine::GameObject* frame = control->child(0);
  engine::GameObject* buttonObject = frame ? frame->child(0) : nullptr;
  if (auto* button = buttonObject ? buttonObject->get<engine::ui::Button>() : nullptr)
    button->onClick.setListener(*this, [this] { breakthroughButtonPressed(); });
  checkTutorial();
}

void PlayerControllerv4::hideBreakThroughButton() {
  if (engine::GameObject* control = cultivateButton.get()) control->setActive(false);
}

void PlayerControllerv4::breakthroughButtonPressed() {
  CharacterControllerv1::breakthroughButtonPressed();
  hideBreakThroughButton();
}

void PlayerControllerv4::afterSuccessBreakThrough() {
  CharacterControllerv1::afterSuccessBreakThrough();
  // Read after the base has finished, so this is the level the player now has. The mission check
  // runs on full tens: 20 % 10 is 0 and passes, 21 % 10 is 1 and does not.
  if (stats && stats->lv % 10 == 0) checklvupMission();
  changeState(canCultivate() ? controlState::cultivate : controlState::idle);
}

void PlayerControllerv4::startIdle() {
  CharacterControllerv1::startIdle();
  checkEnableBreakThroughButton();
}

void PlayerControllerv4::endIdle() {
  // Leaving idle for cultivation hides the button here, and startCultivate shows it again if a
  // breakthrough is still possible.
  CharacterControllerv1::endIdle();
  hideBreakThroughButton();
}

void PlayerControllerv4::startCultivate() {
  CharacterControllerv1::startCultivate();
  checkEnableBreakThroughButton();
}

void PlayerControllerv4::endCultivate() {
  CharacterControllerv1::endCultivate();
  hideBreakThroughButton();
}

// ---- Buffs on the HUD ------------------------------------------------------------------------

void PlayerControllerv4::AddBuff(std::shared_ptr<buffv2> b) {
  // The base changes the buffs first and the HUD is reset afterwards, so it is rebuilt from the
  // new state. Removing and loading keep the same order.
  CharacterControllerv1::AddBuff(std::move(b));
  if (canvasManager* ui = hud()) ui->resetPlayerBuffUI();
}

void PlayerControllerv4::removeBuff(const std::shared_ptr<buffv2>& b) {
  if (!b) return;
  CharacterControllerv1::removeBuff(b);
  if (canvasManager* ui = hud()) ui->resetPlayerBuffUI();
}

void PlayerControllerv4::loadBuff() {
  CharacterControllerv1::loadBuff();
  if (canvasManager* ui = hud()) ui->resetPlayerBuffUI();
}
