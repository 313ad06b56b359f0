#include "world/dialogChoiceWindow.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "panels/keyedChoices.h"
#include "world/DialogManagerv2.h"

namespace {

constexpr int kLabelSize = 17;
// Under the letterbox's upper bar, between the health bars and the calendar,
// over the sky: clear of the speaker's bubble, the actors and the skill bar.
constexpr float kTop = 40.0f;
// A long menu (a resident's offers ten choices) stands in two columns of
// narrower buttons, filled top to bottom, so that it stays clear of the
// speaker's bubble and, at that width, of the health bars and the calendar.
constexpr int kRowsInOneColumn = 5;
constexpr float kNarrowWidth = 280.0f;

}  // namespace

void dialogChoiceWindow::close(engine::GameObject& parent) {
  if (engine::GameObject* old = parent.findChild(kName)) {
    old->setActive(false);
    engine::GameObject::destroy(old);
  }
}

dialogChoiceWindow* dialogChoiceWindow::open(engine::GameObject& parent, DialogManagerv2& dialogs) {
  close(parent);
  const int count = static_cast<int>(dialogs.options.size());
  if (count == 0) return nullptr;
  engine::GameObject* root = engine::GameObject::create(kName, &parent);
  const int columns = count > kRowsInOneColumn ? 2 : 1;
  const int rows = (count + columns - 1) / columns;
  const float buttonWidth = columns == 1 ? kButtonWidth : kNarrowWidth;
  const float width = static_cast<float>(columns) * (buttonWidth + kGap) + kGap;
  const float height = static_cast<float>(rows) * (kButtonHeight + kGap) + kGap;
  engine::ui::placeBetween(*root, {0.5f, 1.0f}, {0.5f, 1.0f}, {width, height}, {0.0f, -kTop - height * 0.5f});
  engine::ui::createPanel(root, "frame", engine::Color::fromBytes(24, 20, 16, 210));
  auto* window = root->add<dialogChoiceWindow>();
  window->dialogs_ = &dialogs;
  window->openedFrame_ = engine::Time::frameCount();
  std::vector<engine::ui::Button*> buttons;
  const engine::Handle<DialogManagerv2> manager(&dialogs);
  for (int n = 0; n < count; ++n) {
    engine::ui::Button* button = engine::ui::createButton(root, "choice" + std::to_string(n), "",
                                                          {buttonWidth, kButtonHeight},
                                                          engine::Color::fromBytes(96, 70, 40, 235));
    const int column = n / rows;
    const int row = n % rows;
    const float x = -width * 0.5f + kGap + buttonWidth * 0.5f + static_cast<float>(column) * (buttonWidth + kGap);
    const float y = height * 0.5f - kGap - kButtonHeight * 0.5f - static_cast<float>(row) * (kButtonHeight + kGap);
    engine::ui::placeBetween(button->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {buttonWidth, kButtonHeight}, {x, y});
    engine::GameObject* label = button->gameObject().child(0);
    auto* text = label ? label->get<engine::ui::Text>() : nullptr;
    if (text) {
      text->fontSize = kLabelSize;
      text->color = engine::Color(0.97f, 0.94f, 0.86f);
    }
    window->labels_.emplace_back(text);
    button->onClick.setListener(*window, [manager, n] {
      DialogManagerv2* d = manager.get();
      if (!d || n >= static_cast<int>(d->options.size())) return;
      // The press may replace the choices: run a copy.
      const std::function<void()> press = d->options[static_cast<size_t>(n)].press;
      if (press) press();
    });
    buttons.push_back(button);
  }
  auto* keys = root->add<keyedChoices>();
  keys->vertical = true;
  keys->setButtons(buttons);
  keys->onEscape = [manager] {
    if (DialogManagerv2* d = manager.get()) d->leaveChoice();
  };
  window->update();
  return window;
}

void dialogChoiceWindow::update() {
  const DialogManagerv2* d = dialogs_.get();
  if (!d) return;
  for (size_t n = 0; n < labels_.size() && n < d->options.size(); ++n)
    if (engine::ui::Text* text = labels_[n].get(); text && text->text() != d->options[n].label) text->setText(d->options[n].label);
  // Space picks as Enter does; not the Space that brought the choices up.
  if (engine::Time::frameCount() == openedFrame_) return;
  const engine::Input* input = engine::Input::current();
  keyedChoices* keys = gameObject().get<keyedChoices>();
  if (input && keys && input->rawKeyDown(engine::Key::space)) keys->pressChosen();
}
