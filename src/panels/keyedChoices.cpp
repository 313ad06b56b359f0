/*
 * Keeps one button of a set lit and lets the keyboard move that light or press the button.
 * Enabling claims the keys from the UI system and disabling releases them. setButtons() must run
 * before there is anything to choose; after that update() first repairs the choice and then reads
 * the keys. choose() and the arrow steps end in relight(), which recolours the whole set from
 * chosen_.
 */
#include "panels/keyedChoices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "toolbox/StaticToolText.h"

namespace {

constexpr int kKeyLineSize = 13;
constexpr float kKeyLineHeight = 22.0f;

engine::ui::Image* faceOf(engine::ui::Button* b) { return b ? b->gameObject().get<engine::ui::Image>() : nullptr; }

}  // namespace

void keyedChoices::awake() { openedFrame_ = engine::Time::frameCount(); }

void keyedChoices::onEnable() {
  if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->holdKeys(*this);
}

void keyedChoices::onDisable() {
  if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->releaseKeys(*this);
}

void keyedChoices::setButtons(const std::vector<engine::ui::Button*>& buttons) {
  buttons_.assign(buttons.begin(), buttons.end());
  normal_.clear();
  for (engine::ui::Button* b : buttons) {
    const engine::ui::Image* face = faceOf(b);
    // One colour is stored per button, white where there is no image, so normal_ and buttons_
    // share their indexes.
    normal_.push_back(face ? face->color : engine::Color::white());
  }
  chosen_ = -1;
  choose(0);
}

// Range, destroyed button, hidden parent and disabled state are all checked here, so callers may
// pass -1 or one past the end.
bool keyedChoices::shown(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return false;
  const engine::ui::Button* b = buttons_[static_cast<size_t>(index)].get();
  return b && b->gameObject().activeInHierarchy() && b->isInteractable();
}

int keyedChoices::nextShown(int index, int direction) const {
  const int count = static_cast<int>(buttons_.size());
  for (int n = index; n >= 0 && n < count; n += direction)
    if (shown(n)) return n;
  return -1;
}

void keyedChoices::choose(int index) {
  // Looks forward first and then back: if the last of three buttons is hidden, choose(2) lights
  // button 1.
  int next = nextShown(index, 1);
  if (next == -1) next = nextShown(index, -1);
  chosen_ = next;
  relight();
}

engine::ui::Button* keyedChoices::chosenButton() const {
  return shown(chosen_) ? buttons_[static_cast<size_t>(chosen_)].get() : nullptr;
}

bool keyedChoices::pressChosen() {
  engine::ui::Button* b = chosenButton();
  if (!b) return false;
  b->press();
  return true;
}

void keyedChoices::relight() {
  for (size_t n = 0; n < buttons_.size(); ++n)
    if (engine::ui::Image* face = faceOf(buttons_[n].get()))
      face->color = static_cast<int>(n) == chosen_ ? kLitColour : normal_[n];
}

void keyedChoices::update() {
  // A button the panel hid since (a mission taken) hands the light on.
  if (!shown(chosen_)) choose(chosen_ < 0 ? 0 : chosen_);
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::current();
  // The choice is repaired above even while another holder has the keys, but no key is read then.
  if (ui && ui->keyHolder() != this) return;
  // The key that opened the panel is not its answer.
  if (engine::Time::frameCount() == openedFrame_) return;
  const engine::Input* input = engine::Input::current();
  if (!input) return;
  if (input->rawKeyDown(engine::Key::escape)) {
    if (onEscape) onEscape();
    // One kind of key is handled per frame, Escape before Enter and Enter before the arrows.
    return;
  }
  if (input->rawKeyDown(engine::Key::enter)) {
    pressChosen();
    return;
  }
  const engine::Key back = vertical ? engine::Key::up : engine::Key::left;
  const engine::Key on = vertical ? engine::Key::down : engine::Key::right;
  int step = 0;
  if (input->rawKeyDown(back)) step = -1;
  // When both arrows go down in the same frame, the forward one wins.
  if (input->rawKeyDown(on)) step = 1;
  if (step == 0 || chosen_ < 0) return;
  // Hidden buttons are stepped over: with 0 and 2 shown, a step on from 0 lands on 2. At either
  // end the result is -1 and the light stays, with no wrap-around.
  const int next = nextShown(chosen_ + step, step);
  if (next != -1) {
    chosen_ = next;
    relight();
  }
}

engine::ui::Text* keyedChoices::addKeyLine(engine::GameObject& box, const std::string& key) {
  engine::ui::Text* line = engine::ui::createText(&box, "keys", "", kKeyLineSize, engine::ui::TextAnchor::middleCenter);
  engine::ui::placeBetween(line->gameObject(), {0.0f, 0.0f}, {1.0f, 0.0f}, {-24.0f, kKeyLineHeight},
                           {0.0f, kKeyLineHeight * 0.5f + 2.0f});
  line->color = engine::Color(0.7f, 0.7f, 0.74f);
  line->raycastTarget = false;
  StaticTool::setLocalOnText("UI", key, line);
  return line;
}
