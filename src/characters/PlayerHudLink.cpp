// The HUD objects the player's controller binds and feeds: the stick and its
// buttons, the direction pad, the two attack buttons with their icons, the
// team-command panel, and the health and Ki bars with their texts.

#include <algorithm>

#include "characters/FloatingJoystick.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "model/StatsObject.h"
#include "npc/NpcCommandState.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

constexpr float kPressedAlpha = 0.5f;

// Null until the database exists and again when its canvas is gone, so callers test the result
// before use.
canvasManager* hud() { return everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr; }

// The button of a control: child 0 of its child 0.
engine::ui::Button* buttonOf(engine::GameObject* controlObject) {
  engine::GameObject* frame = controlObject ? controlObject->child(0) : nullptr;
  engine::GameObject* button = frame ? frame->child(0) : nullptr;
  return button ? button->get<engine::ui::Button>() : nullptr;
}

engine::ui::Image* imageIn(engine::GameObject* object) {
  engine::GameObject* image = object ? object->child(0) : nullptr;
  return image ? image->get<engine::ui::Image>() : nullptr;
}

engine::GameObject* named(const char* name) {
  engine::Scene* scene = engine::Scene::current();
  return scene ? scene->find(name) : nullptr;
}

// A missing button, skill, image or sprite leaves the icon that was there before. On success only
// the colour is reset to white: the alpha is carried over, so a faded button stays faded.
void setIcon(engine::ui::Button* button, const std::shared_ptr<atk>& skill) {
  const everythingDatabase* db = everythingDatabase::i;
  if (!button || !skill || !db) return;
  auto* image = button->gameObject().get<engine::ui::Image>();
  if (!image) return;
  if (auto icon = db->getSkillSprite(*skill)) {
    image->setSprite(icon);
    image->color = engine::Color(1.0f, 1.0f, 1.0f, image->color.a);
  }
}

}  // namespace

// ---- Waiting for the HUD ---------------------------------------------------------

engine::Routine PlayerControllerv4::waitForObject(std::string name, engine::Handle<engine::GameObject>* found) {
  // The name comes by value because the routine lives on across frames after the caller's string
  // may be gone. The target of found must live as long: callers pass a member or a local of the
  // routine that awaits this one. Unscaled time keeps the wait count running while the game's time
  // is slowed or stopped.
  const double since = engine::Time::unscaledTime();
  bool told = false;
  // The stick's own controls are found even while hidden.
  const auto lookUp = [this, &name]() -> engine::GameObject* {
    // The stick's parent is searched first, then the whole scene. Before the stick is bound there
    // is no parent, so the scene lookup alone decides.
    engine::GameObject* holder = joystick ? joystick->gameObject().parent() : nullptr;
    engine::GameObject* own = holder ? holder->findChild(name) : nullptr;
    return own ? own : named(name.c_str());
  };
  // The handle is written on each pass and tested at once. An object that already exists ends the
  // loop before the first suspension, so no frame is lost.
  while (!(*found = engine::Handle<engine::GameObject>(lookUp()))) {
    // One warning for each wait; the loop itself has no time limit and goes on until the object
    // appears.
    if (!told && engine::Time::unscaledTime() - since >= kWaitLogSeconds) {
      engine::Log::warning("Player: still waiting for the HUD object \"" + name + "\" after 5 s");
      told = true;
    }
    co_await engine::nextFrame();
  }
}

engine::Routine PlayerControllerv4::bindHud() {
  engine::Handle<engine::GameObject> holder;
  // The local handle sits in this routine's frame, so its address stays valid while the lookup is
  // suspended.
  auto lookUp = waitForObject(FloatingJoystick::kHolderName, &holder);
  co_await std::move(lookUp);
  if (engine::GameObject* h = holder.get()) bindHudControls(*h);
}

void PlayerControllerv4::bindHudControls(engine::GameObject& holder) {
  // Controls are found by their position under the holder: 0 stick, 2 flight, 3 cultivation, 4
  // target change, 5 breakthrough, 6 dash, 7 team command, 8 its panel. Reordering the children in
  // the scene moves the actions to other buttons without any error.
  engine::GameObject* stick = holder.child(0);
  joystick = stick ? stick->get<FloatingJoystick>() : nullptr;
  const canvasManager* ui = hud();
  controllerParent = ui ? ui->UIDirectPad : engine::Handle<engine::GameObject>();
  // Must come after controllerParent is set, since it shows or hides that pad according to the
  // saved choice.
  updateControllerType();
  if (engine::GameObject* pad = controllerParent.get()) {
    // The pad's children are ordered up, down, left, right, which is how setupcontrollerButton
    // lights them. The image is taken from a child of each arrow, not from the arrow itself.
    u = imageIn(pad->child(0));
    d = imageIn(pad->child(1));
    l = imageIn(pad->child(2));
    r = imageIn(pad->child(3));
  }
  engine::GameObject* dash = holder.child(6);
  dashButton = dash ? dash->get<engine::ui::Image>() : nullptr;
  // A control without a button is skipped, so a partly built HUD still binds the rest.
  const auto bind = [this, &holder](int child, std::function<void()> action) {
    if (engine::ui::Button* button = buttonOf(holder.child(child))) button->onClick.setListener(*this, std::move(action));
  };
  bind(4, [this] { changePrimeTarget(0); });
  bind(2, [this] { checkFlyPressed(); });
  bind(3, [this] { checkCultivate(); });
  bind(7, [this] { openTeamCommandPanel(); });
  cultivateButton = holder.child(5);
  if (engine::GameObject* b = cultivateButton.get()) b->setActive(false);
  teamCommandButton = holder.child(7);
  teamCommandPanel = holder.child(8);
  if (engine::GameObject* panel = teamCommandPanel.get()) {
    // Row n belongs to child n of the panel, so both orders must change together. Only the first
    // command carries a target; the other three pass null.
    const struct {
      NpcCommandState command;
      bool focus;
      const char* label;
    } commands[] = {{NpcCommandState::focusatk, true, "focusatk1"},
                    {NpcCommandState::splitatk, false, "splitatk"},
                    {NpcCommandState::cultivate, false, "cultivate"},
                    {NpcCommandState::assemble, false, "assemble"}};
    for (int n = 0; n < 4; ++n) {
      engine::GameObject* child = panel->child(n);
      auto* button = child ? child->get<engine::ui::Button>() : nullptr;
      if (!button) continue;
      const auto& c = commands[n];
      // The row is captured by value because the table is gone when the click comes. The target is
      // read at the click, not at binding time.
      button->onClick.setListener(*this, [this, c] { orderNewCommand(c.command, c.focus ? getTarget() : nullptr); });
      if (engine::GameObject* label = child->child(0))
        if (auto* text = label->get<engine::ui::Text>()) StaticTool::setLocalOnText("combat", c.label, text);
    }
    panel->setActive(false);
  }
  hudBound_ = true;
  resetControllerData();
}

// The index counts the holder's children as in bindHudControls. Nothing happens while the stick is
// unbound.
void PlayerControllerv4::showControl(int child, bool shown) {
  engine::GameObject* holder = joystick ? joystick->gameObject().parent() : nullptr;
  if (engine::GameObject* c = holder ? holder->child(child) : nullptr) c->setActive(shown);
}

void PlayerControllerv4::updateControllerType() {
  // With nothing saved the value is 0, which hides the pad; 1 shows it. inputFromJoyStick switches
  // on the same value.
  controllerT = StaticTool::loadPlayPref("controllert", 0);
  if (engine::GameObject* pad = controllerParent.get()) pad->setActive(controllerT == 1);
}

void PlayerControllerv4::setupcontrollerButton(int x, int y) {
  // Each call sets all four arrows, so a released one returns to full alpha by itself. For x = 1,
  // y = 0 the right arrow gets 0.5 and the others 1; a diagonal dims two.
  const auto alpha = [](engine::Handle<engine::ui::Image>& image, bool pressed) {
    if (engine::ui::Image* i = image.get()) i->setAlpha(pressed ? kPressedAlpha : 1.0f);
  };
  alpha(u, y == 1);
  alpha(d, y == -1);
  alpha(l, x == -1);
  alpha(r, x == 1);
}

void PlayerControllerv4::openTeamCommandPanel() {
  // Toggles by the panel's own flag, not by whether its parents are visible.
  if (engine::GameObject* panel = teamCommandPanel.get()) panel->setActive(!panel->activeSelf());
}

void PlayerControllerv4::openMissionPanel() {
  if (canvasManager* ui = hud()) ui->openDependency(4);
}

// ---- The attack buttons ----------------------------------------------------------

engine::Routine PlayerControllerv4::updateNormalAtkSprite() {
  // The handles are members because setupBothWeapon reads the second one after this wait.
  auto first = waitForObject("ATK", &atkObject_);
  co_await std::move(first);
  firstWeapon = buttonOf(atkObject_.get());
  // -1 marks a player's own press, which lets checkAtkPressed search for another target and retry
  // once.
  if (engine::ui::Button* button = firstWeapon.get()) button->onClick.setListener(*this, [this] { checkAtkPressed(-1); });
  // Without a remote attack there is nothing to swap, so the routine ends here and never waits for
  // the second button.
  if (!equipedRemoteAtk) {
    setIcon(firstWeapon.get(), equipedMeleeAtk);
    co_return;
  }
  auto second = waitForObject("ATK2", &atk2Object_);
  co_await std::move(second);
  setupBothWeapon();
}

void PlayerControllerv4::setupBothWeapon() {
  secondWeapon = buttonOf(atk2Object_.get());
  if (engine::ui::Button* button = secondWeapon.get())
    button->onClick.setListener(*this, [this] { changeAtkType(); });
  setAttackIcons(equipedAtkType);
}

void PlayerControllerv4::setAttackIcons(int atkTypeInUse) {
  const std::shared_ptr<atk> melee = equipedMeleeAtk;
  const std::shared_ptr<atk> remote = equipedRemoteAtk;
  // The first button shows the attack in use and the second the one a swap would bring: type 0
  // puts melee first, any other type puts remote first.
  setIcon(firstWeapon.get(), atkTypeInUse == 0 ? melee : remote);
  setIcon(secondWeapon.get(), atkTypeInUse == 0 ? remote : melee);
}

void PlayerControllerv4::forceChangeAtkType(int newAtkType) {
  CharacterControllerv1::forceChangeAtkType(newAtkType);
  setAttackIcons(newAtkType);
}

void PlayerControllerv4::resetControlUI() {
  if (canvasManager* ui = hud()) {
    ui->resetPlayerBuffUI();
    ui->resetSkillBar(stats.get());
  }
  // The icons are refreshed by a routine that may wait for the buttons, so it is started only
  // while the player is active in the scene.
  if (gameObject().activeInHierarchy()) startRoutine(updateNormalAtkSprite(), "updateNormalAtkSprite");
}

// ---- Bars --------------------------------------------------------------------------

void PlayerControllerv4::lookUpHudBars() {
  // A name that is not found gives null, and the code that fills the bars and texts skips such
  // entries.
  const auto rectNamed = [](const char* name) -> engine::ui::RectTransform* {
    engine::GameObject* o = named(name);
    return o ? o->get<engine::ui::RectTransform>() : nullptr;
  };
  const auto textNamed = [](const char* name) -> engine::ui::Text* {
    engine::GameObject* o = named(name);
    return o ? o->get<engine::ui::Text>() : nullptr;
  };
  hpSlider = rectNamed("HPSLIDE");
  // The scene calls these objects MP, but they show Ki: updateEnergyBar writes the Ki ratio and
  // amounts into them.
  kiSlider = rectNamed("MPSLIDE");
  expHolder = textNamed("ExpHolder");
  kiHolder = rectNamed("PlayerMpHolder");
  mptxt = textNamed("MP");
  hptxt = textNamed("HP");
}
