// The note's template: the dimmed screen behind it (a button of its own), the
// box with its close button in the upper right corner, the three sections one
// over the other in its upper part, the row of three buttons and the line that
// names the keys at its foot.

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "panels/notification.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolText.h"

namespace {

constexpr engine::Vec2 kBoxSize{720.0f, 380.0f};
constexpr engine::Vec2 kButtonSize{210.0f, 54.0f};
constexpr engine::Vec2 kCloseSize{110.0f, 40.0f};
constexpr engine::Vec2 kFieldSize{460.0f, 48.0f};
// Measured from centre to centre: buttons 210 wide leave a gap of 26, and the row of three takes 2
// * 236 + 210 = 682 of the box's 720.
constexpr float kButtonSpacing = 236.0f;
constexpr float kButtonRowY = 86.0f;
const engine::Color kTextColor(0.96f, 0.94f, 0.88f);

// A centred label between two anchors given as fractions of its parent. The -48 makes it narrower
// than that span, so text across the full box gets 672 of 720 and keeps clear of the edges.
engine::ui::Text* text(engine::GameObject& parent, const char* name, int size, engine::Vec2 anchorMin,
                       engine::Vec2 anchorMax) {
  engine::ui::Text* t = engine::ui::createText(&parent, name, "", size, engine::ui::TextAnchor::middleCenter);
  engine::ui::placeBetween(t->gameObject(), anchorMin, anchorMax, {-48.0f, 0.0f});
  t->color = kTextColor;
  return t;
}

// The band from 0.34 to 0.88 of the box is about 129 to 334 above its foot, which clears the
// button row below. Sections start hidden, and a kind brings up the one it needs with showSection.
engine::GameObject& section(engine::GameObject& box, const char* name) {
  engine::GameObject* object = engine::GameObject::create(name, &box);
  engine::ui::placeBetween(*object, {0.0f, 0.34f}, {1.0f, 0.88f});
  object->setActive(false);
  return *object;
}

// Creates the parts from back to front and stores them in the notification's fields, which is how
// the kinds reach them. Without a parent nothing is created and the result is null.
engine::GameObject* build(engine::GameObject* parent) {
  if (!parent) return nullptr;
  engine::GameObject* root = engine::GameObject::create("note", parent);
  engine::ui::rectOf(*root).stretchToParent();
  auto* dialog = root->add<notification>();

  // Behind the box: the dimmed screen takes every press; it does nothing
  // unless a kind gives it an action.
  engine::ui::Image* dim = engine::ui::createPanel(root, "background", engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
  dialog->parentbutton = dim->gameObject().add<engine::ui::Button>();

  engine::ui::Image* box = engine::ui::createPanel(root, "box", engine::Color::fromBytes(28, 30, 44, 255));
  engine::GameObject& boxObject = box->gameObject();
  engine::ui::placeBetween(boxObject, {0.5f, 0.5f}, {0.5f, 0.5f}, kBoxSize);
  dialog->shopNote = &boxObject;

  // The message has no section object around it. The label itself stands in the sections' band and
  // starts hidden like them, which is why the kinds pass informTab's own game object to
  // showSection.
  engine::ui::Text* message = text(boxObject, "message", 20, {0.0f, 0.34f}, {1.0f, 0.88f});
  message->gameObject().setActive(false);
  dialog->informTab = message;

  engine::GameObject& amountSection = section(boxObject, "amountSection");
  dialog->shopTab = &amountSection;
  // The anchors are now fractions of the section, not of the box. The section is about 205 high,
  // so the amount's band of 0.28 gives its larger text about 57.
  dialog->itemNameTxt = text(amountSection, "heading", 18, {0.0f, 0.45f}, {1.0f, 1.0f});
  dialog->amountTxt = text(amountSection, "amount", 30, {0.0f, 0.2f}, {1.0f, 0.48f});
  dialog->priceTxt = text(amountSection, "price", 18, {0.0f, 0.0f}, {1.0f, 0.22f});

  engine::GameObject& inputSection = section(boxObject, "inputSection");
  dialog->inputTab = &inputSection;
  dialog->inputHeader = text(inputSection, "header", 20, {0.0f, 0.55f}, {1.0f, 1.0f});
  engine::ui::InputField* field = engine::ui::createInputField(&inputSection, "field", "", kFieldSize);
  engine::ui::placeBetween(field->gameObject(), {0.5f, 0.3f}, {0.5f, 0.3f}, kFieldSize);
  field->characterLimit = 24;
  if (engine::ui::Text* shown = field->textComponent.get()) {
    shown->fontSize = 20;
    shown->color = kTextColor;
  }
  if (engine::ui::Text* hint = field->placeholder.get()) hint->fontSize = 20;
  dialog->inputField = field;
  dialog->inputPlacehohlder = field->placeholder;

  engine::GameObject* row = engine::GameObject::create("buttons", &boxObject);
  // The row is centred 86 above the box's foot and is 54 high, so it covers 59 to 113, between the
  // key line and the sections.
  engine::ui::placeBetween(*row, {0.5f, 0.0f}, {0.5f, 0.0f}, {kBoxSize.x, kButtonSize.y}, {0.0f, kButtonRowY});
  dialog->allButtonParent = row;
  for (int n = 0; n < 3; ++n) {
    engine::ui::Button* b = engine::ui::createButton(row, "button" + std::to_string(n), "", kButtonSize,
                                                     engine::Color::fromBytes(150, 100, 40, 235));
    // The places for n = 0, 1 and 2 are -236, 0 and 236. The kinds address the buttons by these
    // numbers: a question uses 0 and 2 at the sides, while the text input uses 1 in the middle.
    engine::ui::placeBetween(b->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, kButtonSize, {static_cast<float>(n - 1) * kButtonSpacing, 0.0f});
    // The caption is taken to be the button's first child. If there is none, the button is kept
    // with its size unset here.
    if (engine::GameObject* label = b->gameObject().child(0))
      if (auto* t = label->get<engine::ui::Text>()) t->fontSize = 18;
    // The buttons start hidden and without an action; a kind turns on those it needs with
    // enablePanelButton.
    b->gameObject().setActive(false);
  }

  engine::ui::Button* closeButton = engine::ui::createButton(&boxObject, "close", "", kCloseSize,
                                                             engine::Color::fromBytes(90, 60, 60, 235));
  // The offset is from the corner to the button's centre: half its size plus 12, so -67 across and
  // -32 down, leaving a margin of 12 on both sides.
  engine::ui::placeBetween(closeButton->gameObject(), {1.0f, 1.0f}, {1.0f, 1.0f}, kCloseSize,
        {-kCloseSize.x * 0.5f - 12.0f, -kCloseSize.y * 0.5f - 12.0f});
  if (engine::GameObject* label = closeButton->gameObject().child(0))
    if (auto* t = label->get<engine::ui::Text>()) StaticTool::setLocalOnText("UI", "close", t);
  dialog->exitBut = closeButton;
  // The close button closes, whatever a kind adds to it.
  const engine::Handle<notification> handle(dialog);
  closeButton->onClick.setListener([handle] {
    if (notification* n = handle.get()) n->close();
  });
  // A note built while there is no SoundManager still works, but its close button gets no click
  // sound.
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*closeButton);

  engine::ui::Text* keys = engine::ui::createText(&boxObject, "keys", "", 13, engine::ui::TextAnchor::middleCenter);
  // Centred 26 above the foot and 26 high, the line covers 13 to 39 and stays under the button
  // row, which begins at 59.
  engine::ui::placeBetween(keys->gameObject(), {0.0f, 0.0f}, {1.0f, 0.0f}, {-24.0f, 26.0f}, {0.0f, 26.0f});
  keys->color = engine::Color(0.7f, 0.7f, 0.74f);
  keys->raycastTarget = false;
  dialog->keyHint = keys;
  return root;
}

}  // namespace

// May be called repeatedly: once kTemplate is registered, later calls return without adding it
// again.
void notification::registerTemplate() {
  if (engine::TemplateRegistry::shared().has(kTemplate)) return;
  engine::TemplateRegistry::shared().add(kTemplate, build);
}
