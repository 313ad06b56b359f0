// The player's input. Every frame the touch path reads the on-screen stick
// (or the direction pad) into the movement inputs; on desktop the keyboard
// is read after it, and the movement axes replace the stick's values only
// while an axis key is held. The HUD buttons and Space share one
// attack-and-interact operation: it skips a talk line, talks to a friendly
// NPC in reach, opens a mission board or a rune-stone's talk, or attacks.

#include <cmath>

#include "actors/CharacterController2D.h"
#include "characters/FloatingJoystick.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "npc/NpcControllerv4.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "toolbox/digitType.h"
#include "game/objectPool.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"

namespace {

constexpr float kSkillPopupSeconds = 0.3f;

canvasManager* hud() { return everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr; }

// Without a database the game counts as desktop, so the keyboard still works.
bool isDesktop() { return !everythingDatabase::i || everythingDatabase::i->onPc; }

// -1, 0 or 1 beyond the dead zone.
float stepped(float value, float deadZone) {
  // Both comparisons are strict: with a dead zone of 0.3, a value of 0.3 gives 0, 0.31 gives 1 and
  // -0.5 gives -1.
  if (value > deadZone) return 1.0f;
  if (value < -deadZone) return -1.0f;
  return 0.0f;
}

// The button of the HUD's breakthrough control (child 0 of its child 0), or
// null.
engine::ui::Button* breakthroughButton(engine::GameObject* control) {
  engine::GameObject* frame = control ? control->child(0) : nullptr;
  engine::GameObject* object = frame ? frame->child(0) : nullptr;
  return object ? object->get<engine::ui::Button>() : nullptr;
}

float signOf(float value) { return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f; }

}  // namespace

// An input source set on the controller takes precedence over the engine's current one. The result
// can be null, and callers check for it.
const engine::Input* PlayerControllerv4::keyboard() const {
  return inputSource ? inputSource : engine::Input::current();
}

// ---- Steps -----------------------------------------------------------------------

void PlayerControllerv4::update() {
  // The base step runs before this frame's input is read, so the values written below are not yet
  // there for it.
  CharacterControllerv1::update();
  // The touch path runs on desktop too. It gives both axes a fresh value each frame, which the
  // keyboard then replaces where a key is held.
  getInputFromMobile();
  if (!isDesktop()) return;
  getInputFromKeyBoard();
  keyboardDialogInput();
}

void PlayerControllerv4::physicsStep() {
  // The target is settled before the base step runs.
  keepTarget();
  CharacterControllerv1::physicsStep();
}

// ---- The touch path ----------------------------------------------------------------

void PlayerControllerv4::getInputFromMobile() {
  detectPrimeTarget();
  // Must precede the crouch and jump check, which reads the inputY set here.
  inputFromJoyStick();
  CheckCrouchAndJump();
}

void PlayerControllerv4::inputFromJoyStick() {
  const FloatingJoystick* stick = joystick.get();
  // A missing stick reads as centred, so the player does not keep running on its last value.
  joyStickX = stick ? stick->horizontal() : 0.0f;
  joyStickY = stick ? stick->vertical() : 0.0f;
  switch (controllerT) {
    case 1:
      // Pad mode: both axes snap to -1, 0 or 1, which makes the casts to int below exact.
      inputX = stepped(joyStickX, kStickDeadZone);
      inputY = stepped(joyStickY, kStickDeadZone);
      setupcontrollerButton(static_cast<int>(inputX), static_cast<int>(inputY));
      break;
    case 0:
      // Stick mode: the horizontal axis has no dead zone, so a tilt of 0.05 already gives full 1.
      // The vertical one keeps its dead zone, so a slightly slanted run does not count as up or
      // down.
      inputX = signOf(joyStickX);
      inputY = stepped(joyStickY, kStickDeadZone);
      break;
    // Any other type leaves inputX and inputY as they were.
    default: break;
  }
}

void PlayerControllerv4::CheckCrouchAndJump() {
  // crouchPressed is only raised here and has to be cleared elsewhere, while jumpPressed is
  // computed anew on each call and drops by itself. jCount < jMax stops further jumps once the
  // count is used up.
  if (checkCrouchable()) crouchPressed = true;
  jumpPressed = inputY > kJumpThreshold && jCount < jMax;
}

// ---- The keyboard ----------------------------------------------------------------

void PlayerControllerv4::getInputFromKeyBoard() {
  const engine::Input* input = keyboard();
  if (!input) return;
  keyBoardSkillInput();
  // Reads the held state, so keeping Space down repeats the attack call each frame.
  if (input->getKey(engine::Key::space)) {
    // In a talk a fresh press skips one line: a held key would rush through it.
    if (!inDialog() || input->getKeyDown(engine::Key::space)) checkAtkPressed(-1);
  }
  if (input->getKeyDown(engine::Key::c)) {
    // Unlike B and G below, C or P during a talk ends the keyboard pass for this frame: axes and
    // mouse are not read, and the stick's values stand.
    if (inDialog()) return;
    checkCultivate();
  }
  if (input->getKeyDown(engine::Key::p)) {
    if (inDialog()) return;
    checkFlyPressed();
  }
  // B presses the breakthrough button while it shows (idle or cultivating,
  // a breakthrough ready).
  if (input->getKeyDown(engine::Key::b) && !inDialog())
    if (engine::ui::Button* button = breakthroughButton(cultivateButton.get())) button->press();
  // swapSkillSet runs last in the test, so a talk prevents the swap itself, and the notice appears
  // only when the swap succeeded.
  if (input->getKeyDown(engine::Key::g) && !inDialog() && swapSkillSet())
    StaticTool::setLocalOnText("UI", "skillsetswapped", this, [](const std::string& text) {
      if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(text, engine::Vec3{}, "none");
    });
  const float horizontal = input->getAxisRaw("Horizontal");
  const float vertical = input->getAxisRaw("Vertical");
  // Each axis is replaced on its own. With a horizontal key held and no vertical one, inputX comes
  // from the keyboard and inputY stays with the stick.
  if (horizontal != 0.0f) inputX = joyStickX = horizontal;
  if (vertical != 0.0f) inputY = joyStickY = vertical;
  // Repeated after the touch path's call because inputY may have changed; this second result for
  // jumpPressed is the one that counts.
  CheckCrouchAndJump();
  if (input->getMouseButtonDown(0)) selectUnderPointer(input->mousePosition());
}

void PlayerControllerv4::keyBoardSkillInput() {
  const engine::Input* input = keyboard();
  if (!input) return;
  const engine::Key keys[] = {engine::Key::q, engine::Key::e, engine::Key::r, engine::Key::t};
  for (int slot = 0; slot < 4; ++slot) {
    // At most one slot is handled per frame. If Q and R go down together, slot 0 is taken and the
    // return drops slot 2.
    if (!input->getKeyDown(keys[slot])) continue;
    BrainStats* brain = getBrainStats();
    // The list may be shorter than four or hold empty slots, so both are tested before the skill
    // is used.
    const bool held = brain && slot < static_cast<int>(brain->equipedactiveskill.size()) &&
                      brain->equipedactiveskill[static_cast<size_t>(slot)];
    if (!inDialog() && held) skillPressed(slot);
    return;
  }
}

void PlayerControllerv4::keyboardDialogInput() {
  const engine::Input* input = keyboard();
  if (!input || !input->getKeyDown(engine::Key::f)) return;
  // F changes the target only while standing or moving, not in the middle of an attack, a talk or
  // another state.
  if (currentState == controlState::idle || currentState == controlState::move) changePrimeTarget(0);
}

// ---- Attack and interact ---------------------------------------------------------

void PlayerControllerv4::checkAtkPressed(int previous) {
  // The argument guards the retry further down: -1 is a real press, 0 the one repeat made after a
  // new target search. The steps run in order: breakthrough blocks everything, a talk takes the
  // press, then the current target decides between interacting, searching and attacking.
  if (currentState == controlState::breakthrough) return;
  if (inDialog()) {
    if (DialogManagerv2* dialogs = DialogManagerv2::ins) dialogs->SkipLine();
    return;
  }
  // A talk, a board or a rune-stone opens on a fresh press only: the Space
  // that ended a talk is still held for a few frames, and would open the
  // next talk with the same resident at once.
  const engine::Input* keys = keyboard();
  // A press from a HUD button counts as fresh, because Space is not down then. So does a missing
  // keyboard.
  const bool freshPress = !keys || !keys->getKey(engine::Key::space) || keys->getKeyDown(engine::Key::space);
  // The search mode for the fall-through at the end: it stays seekType unless the branches below
  // set 0 or 1.
  int mode = seekType;
  engine::Transform* t = getTarget();
  const engine::Transform* feetAt = getFeet();
  // Measured from the feet. Without feet the distance is 0, so the target counts as within reach.
  const float distance = t && feetAt ? engine::Vec3::distance(feetAt->position(), t->position()) : 0.0f;
  // With no target, an invalid one or one beyond the longest attack range, everything below is
  // skipped and a new target is searched for and attacked.
  if (t && !IsInvalidTarget(t) && distance < StaticTool::getMaxAtkRange()) {
    bool searchAgain = false;
    if (isSelectItem) {
      // With pvpPressed the item is not opened; the search runs in mode 0 and the attack follows.
      if (pvpPressed) {
        mode = 0;
      } else if (distance < interactRange) {
        if (!freshPress) return;
        engine::GameObject& item = t->gameObject();
        if (item.tag == "subMissionPanel") {
          openMissionPanel();
        } else if (item.tag == "obelisk") {
          // The stone's talk starts only while the stone is not active. The press is used up
          // either way and never turns into an attack.
          obeliskController* stone = item.get<obeliskController>();
          if (stone && !stone->active && DialogManagerv2::ins)
            DialogManagerv2::ins->DialogInitialize(stone->obeliskMission, nullptr, this, stone->dialogBox.get());
        }
        return;
      } else {
        searchAgain = true;
      }
    } else {
      auto* npc = t->gameObject().get<NpcControllerv4>();
      // A target that may be attacked, or one that is no NPC, is struck directly without a new
      // search.
      if (isTargetable(t, targetType) || !npc) {
        atkPressed = evaluateEquipedAtk();
        return;
      }
      const bool talking = DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog;
      // In a team fight a friendly NPC is not talked to, even in reach: the press searches in mode
      // 1 and attacks.
      if (!talking && !pvpPressed && isInTeamFight()) {
        mode = 1;
      } else if (distance < interactRange) {
        // With pvpPressed an NPC in reach is not spoken to; control falls through to the search
        // and attack at the end.
        if (!pvpPressed) {
          if (freshPress) npc->playerRequestInteraction(this);
          return;
        }
      } else {
        // The point is taken now and copied into the callback, so the notice stays where the press
        // happened even if its text comes later.
        const engine::Vec3 at = messagePoint();
        StaticTool::setLocalOnText("combat", "toofarfromtalk", this, [at](const std::string& text) {
          if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(text, at, "none");
        });
        searchAgain = true;
      }
    }
    // The target was in attack range but too far to interact with. A press with -1 searches and
    // runs once more with 0; if the new target is also too far, that second run searches again and
    // returns without attacking, so the recursion is one level deep.
    if (searchAgain) {
      findNearestTarget(seekType);
      if (previous == -1) checkAtkPressed(0);
      return;
    }
  }
  findNearestTarget(mode);
  atkPressed = evaluateEquipedAtk();
}

engine::Vec3 PlayerControllerv4::messagePoint() const {
  const engine::ui::Text* label = expHolder.get();
  const auto* rect = label ? label->gameObject().get<engine::ui::RectTransform>() : nullptr;
  const engine::Camera* eye = engine::Camera::main();
  // Without the label or a camera the notice appears at the player instead.
  if (!rect || !eye) return transform().position();
  engine::Vec3 at = eye->screenToWorldPoint(rect->screenRect().center());
  // Drops the depth that came from the camera, so the point lies in the plane z = 0.
  at.z = 0.0f;
  return at;
}

// ---- Other controls --------------------------------------------------------------

void PlayerControllerv4::checkCultivate() {
  // Raises a request only; the state change is made by whoever reads the flag.
  if (canCultivate()) cultivationPressed = true;
}

void PlayerControllerv4::checkFlyPressed() {
  if (currentState == controlState::takedmg || currentState == controlState::breakthrough) return;
  // Landing passes false for both arguments. A take-off passes onGround as the start, so switching
  // to flight in mid-air is not treated as a start from the ground.
  if (flyPressed)
    setFlyPressed(false, false);
  else
    setFlyPressed(true, onGround);
}

void PlayerControllerv4::setFlyPressed(bool s, bool start) {
  // The check applies to switching off as well as on: a player who cannot fly gets no change
  // through here. endDialog calls the base directly for that reason.
  if (canFly()) CharacterControllerv1::setFlyPressed(s, start);
}

std::shared_ptr<activeSkill> PlayerControllerv4::skillPressed(int slot) {
  if (inDialog()) return nullptr;
  BrainStats* brain = getBrainStats();
  if (!brain || slot < 0 || slot >= static_cast<int>(brain->equipedactiveskill.size())) return nullptr;
  // The copy of the pointer keeps the skill alive through the call even if the equipped list
  // changes meanwhile.
  const std::shared_ptr<activeSkill> skill = brain->equipedactiveskill[static_cast<size_t>(slot)];
  // The base asks this controller's checkSkillPressed, which shows a refusal.
  std::shared_ptr<activeSkill> used = Controller2D::skillPressed(skill);
  // Only a skill that was really used redraws the bar.
  if (used)
    if (canvasManager* ui = hud()) ui->resetSkillBar(stats.get());
  return used;
}

std::string PlayerControllerv4::checkSkillPressed(activeSkill& s) {
  const std::string answer = Controller2D::checkSkillPressed(s);
  // These two answers show nothing. Any other answer is also the key of the text that pops up over
  // the player.
  if (answer == "noteless" || answer == "none") return answer;
  StaticTool::setLocalOnText("skill", answer, this, [this](const std::string& text) {
    showDigit(text, static_cast<int>(digitType::skillname), kSkillPopupSeconds);
  });
  return answer;
}

bool PlayerControllerv4::removeKiConsume(const kiConsumeRef& k) {
  if (!CharacterControllerv1::removeKiConsume(k)) return false;
  // Only an external consumption that belongs to a living active skill touches the skill bar; if
  // the skill is already gone, lock gives null and the bar is left alone.
  if (k && k->sType == sourceType::external && std::dynamic_pointer_cast<activeSkill>(k->skill.lock()))
    if (canvasManager* ui = hud()) ui->resetSkillBar(stats.get());
  return true;
}

// ---- States ----------------------------------------------------------------------

void PlayerControllerv4::doingAtk() {
  CharacterControllerv1::doingAtk();
  // The base step may have left the attack state already; changing state again would override its
  // choice.
  if (currentState != controlState::atk) return;
  if (control) control->checkFlip(inputX);
  // The attack can be left on its end frame, or earlier for melee while changeStateAble is set and
  // no critical strike is running. Remote attacks must reach the end frame.
  if (!endAtkFrame && !(equipedAtkType == 0 && changeStateAble && !inCriticalAtk)) return;
  endAtkFrame = false;
  // Horizontal input wins over vertical. Holding right on the ground or in flight gives move, in
  // the air without flight fall; up in the air changes nothing, down there gives fall.
  if (inputX != 0.0f) {
    changeState(onGround || flyPressed ? controlState::move : controlState::fall);
  } else if (inputY == 1.0f) {
    if (onGround) changeState(controlState::jump);
  } else if (inputY == -1.0f) {
    changeState(onGround ? controlState::crouch : controlState::fall);
  }
}

void PlayerControllerv4::doingDialog() {
  CharacterControllerv1::doingDialog();
  // Repeated on each step of the talk, so a finger left on the stick does not steer the player
  // when the talk ends.
  if (FloatingJoystick* stick = joystick.get()) stick->resetJoyStick();
}

void PlayerControllerv4::endDialog() {
  CharacterControllerv1::endDialog();
  if (canvasManager* ui = hud()) ui->setSkipable(true);
  // Flight is restored only in the air; a player who is on the ground when the talk ends keeps the
  // current setting.
  if (!onGround && flyPressed != beforeDilogFlyPressed) {
    // Back to how it was before the talk; flight goes through the base so
    // that a talk in the air never strands the player.
    CharacterControllerv1::setFlyPressed(beforeDilogFlyPressed, false);
  }
}

void PlayerControllerv4::panelOpened() {
  if (FloatingJoystick* stick = joystick.get()) stick->resetJoyStick();
  // Opening a panel also asks for cultivation, subject to the same check as the button.
  checkCultivate();
}

void PlayerControllerv4::move(float ratio) {
  CharacterControllerv1::move(ratio);
  if (!control || !rb) return;
  // For a frame of 0.02 s, ratio 1, speed 5 and flyDashRatio 1 the step is 0.02 * 5 * 2 * 10 = 2;
  // inputX = -1 then gives -2.
  const float step = engine::Time::deltaTime() * ratio * getMoveSpd() * flyDashRatio * 2.0f * 10.0f;
  const float x = step * inputX;
  // In flight the vertical input steers. Otherwise, and during flyDelay, the body's own vertical
  // velocity is passed on unchanged, so walking does not replace a fall or a jump.
  if (flyPressed && !flyDelay)
    control->Move(x, step * inputY);
  else
    control->Move(x, rb->velocity().y);
}
