// The creation panel's widgets: the preview and its rolled attributes on the
// left, the face pickers and the two names in the middle, the offered trait
// tiles on the right with the place their tooltips pin to, the bought traits
// of a rebirth, and the two rows of buttons (a first life's and a rebirth's).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/charForShow.h"
#include "panels/InnateUI.h"
#include "panels/newCharManager.h"
#include "toolbox/StaticToolText.h"

namespace {

// The box leaves the bottom band of the screen to the menu's Back button.
constexpr engine::Vec2 kBoxSize{1200.0f, 616.0f};
// With this gap and its height of 616, the box covers 14 to 630 units below the top edge of the
// root.
constexpr float kBoxTop = 14.0f;
constexpr engine::Vec2 kCardSize{230.0f, 260.0f};
constexpr engine::Vec2 kTileSize{214.0f, 58.0f};
constexpr float kTileGap = 12.0f;
// Two tile columns and their gap take 2 * 214 + 12 = 440, so the tiles run from 740 to 1180 and
// leave 20 units free in the 1200 wide box. A wider tile or gap has to be weighed against this
// start.
constexpr float kTilesLeft = 740.0f;
constexpr engine::Vec2 kArrowSize{44.0f, 40.0f};
constexpr engine::Vec2 kFieldSize{260.0f, 40.0f};
constexpr engine::Vec2 kButtonSize{220.0f, 52.0f};
// A row of 56 holds the 40 high arrows with 8 units above and below, which is why captions and
// pickers sit at y 8 inside their row.
constexpr float kRowHeight = 56.0f;
constexpr int kLabelSize = 17;
constexpr int kSmallSize = 15;
const engine::Color kInk{0.96f, 0.94f, 0.88f};
const engine::Color kGold{1.0f, 0.88f, 0.55f};

// Places the object by its upper-left corner, from the upper-left of its parent.
engine::ui::RectTransform& at(engine::GameObject& object, float x, float y, engine::Vec2 size) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  // Both anchors are the same point, so sizeDelta is the real size and the object keeps it
  // whatever the size of its parent.
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.pivot = {0.0f, 1.0f};
  rect.sizeDelta = size;
  // Callers count y downwards from the top edge while the UI's y axis points up, hence the sign: y
  // 70 becomes -70.
  rect.anchoredPosition = {x, -y};
  return rect;
}

// Makes an empty rectangle as a child of the parent. Coordinates of whatever is later placed
// inside count from this holder's own corner, not from the box.
engine::GameObject& holder(engine::GameObject& parent, const std::string& name, float x, float y, engine::Vec2 size) {
  engine::GameObject* object = engine::GameObject::create(name, &parent);
  at(*object, x, y, size);
  return *object;
}

// Builds two objects: a placed holder with the given name and, inside it, a child called "text"
// that carries the Text. The returned pointer is the inner Text, so moving the label as a whole
// means moving its parent object.
engine::ui::Text* label(engine::GameObject& parent, const std::string& name, const std::string& key, float x, float y,
                        engine::Vec2 size, int fontSize = kLabelSize,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::middleLeft) {
  engine::GameObject& box = holder(parent, name, x, y, size);
  engine::ui::Text* text = engine::ui::createText(&box, "text", "", fontSize, alignment);
  text->color = kInk;
  // An empty key leaves the text blank and starts no lookup. The labels whose content depends on
  // the character, such as the rank and the picker numbers, are made this way.
  if (!key.empty()) StaticTool::setLocalOnText("UI", key, text);
  return text;
}

engine::ui::Button* button(engine::GameObject& parent, const std::string& name, const std::string& caption, float x,
                           float y, engine::Vec2 size, engine::Color color) {
  engine::ui::Button* made = engine::ui::createButton(&parent, name, caption, size, color);
  // createButton knows the size but not the place, so the button is anchored and positioned
  // afterwards like the other widgets.
  at(made->gameObject(), x, y, size);
  // The caption is reached as the first child. Both checks let a button without a text child pass
  // unchanged.
  if (engine::GameObject* caption0 = made->gameObject().child(0))
    if (auto* text = caption0->get<engine::ui::Text>()) {
      text->fontSize = kLabelSize;
      text->color = kInk;
    }
  return made;
}

// A row of two context buttons (hidden until the panel labels them).
engine::GameObject& buttonRow(engine::GameObject& box, const std::string& name) {
  // Centres the pair in the box: the row starts at 600 - 220 - 14 = 366 and is 2 * 220 + 28 = 468
  // wide, so it ends at 834, as far from the right edge as it starts from the left. Its top is at
  // 616 - 92 = 524.
  engine::GameObject& row = holder(box, name, kBoxSize.x * 0.5f - kButtonSize.x - 14.0f, kBoxSize.y - 92.0f,
                                   {kButtonSize.x * 2.0f + 28.0f, kButtonSize.y});
  // The two buttons are named button0 and button1 and stand at x 0 and 248, which leaves the 28
  // unit gap counted in the row's width.
  for (int n = 0; n < 2; ++n)
    button(row, "button" + std::to_string(n), "", static_cast<float>(n) * (kButtonSize.x + 28.0f), 0.0f, kButtonSize,
           engine::Color::fromBytes(150, 100, 40, 240))
        ->gameObject()
        .setActive(false);
  return row;
}

// Lays out one line of the form: the caption from x 300 to 450, then the field from 450 to 710.
// The caption, hint and typed text are styled here, while the listeners are attached by build.
engine::ui::InputField* nameField(engine::GameObject& box, const std::string& name, const std::string& captionKey,
                                  const std::string& hintKey, float y) {
  label(box, name + "Label", captionKey, 300.0f, y, {150.0f, kFieldSize.y});
  engine::ui::InputField* field = engine::ui::createInputField(&box, name, "", kFieldSize);
  at(field->gameObject(), 450.0f, y, kFieldSize);
  // The hint goes through the text lookup instead of being passed as a literal, so
  // createInputField gets an empty placeholder and the key is set on its Text afterwards.
  if (engine::ui::Text* hint = field->placeholder.get()) {
    hint->fontSize = kSmallSize;
    StaticTool::setLocalOnText("UI", hintKey, hint);
  }
  if (engine::ui::Text* typed = field->textComponent.get()) {
    typed->fontSize = kLabelSize;
    typed->alignment = engine::ui::TextAnchor::middleLeft;
  }
  return field;
}

}  // namespace

// Builds the whole panel under the parent and returns its component. Widgets are created back to
// front, because later siblings are drawn over earlier ones: the dimming layer, the box with its
// content, then the selector frame. Each widget the panel needs later is stored in a handle on the
// component.
newCharManager* newCharManager::build(engine::GameObject& parent) {
  engine::GameObject* root = engine::GameObject::create(kName, &parent);
  engine::ui::rectOf(*root).stretchToParent();
  engine::ui::createPanel(root, "dim", engine::Color(0.02f, 0.02f, 0.05f, 0.82f));
  engine::ui::Image* boxImage = engine::ui::createPanel(root, "box", engine::Color::fromBytes(30, 28, 40, 246));
  engine::ui::RectTransform& boxRect = engine::ui::rectOf(boxImage->gameObject());
  // Anchor and pivot are both the top centre, so the box stays horizontally centred on any screen
  // width and hangs from the top edge.
  boxRect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  boxRect.pivot = {0.5f, 1.0f};
  boxRect.sizeDelta = kBoxSize;
  boxRect.anchoredPosition = {0.0f, -kBoxTop};
  engine::GameObject& box = boxImage->gameObject();
  // The component is added before the box is filled, since the handles below are written to it and
  // the name listeners need it as their owner.
  auto* m = root->add<newCharManager>();

  engine::ui::Text* title = label(box, "title", "createchar", 0.0f, 14.0f, {kBoxSize.x, 36.0f}, 24,
                                  engine::ui::TextAnchor::middleCenter);
  // label has already painted the text in kInk, so the gold must be set after it returns.
  title->color = kGold;

  // The preview, its innate rank and the rolled attributes.
  charForShow* card = charForShow::build(box, "newChar", kCardSize);
  at(card->gameObject(), 30.0f, 70.0f, kCardSize);
  m->newChar = engine::Handle<charForShow>(card);
  // The rank and both attribute texts get empty keys and stay blank until they are written. They
  // stack under the card, which ends at 70 + 260 = 330: the rank at 340, the attributes at 376 and
  // 460.
  m->baseRanktxt = engine::Handle<engine::ui::Text>(label(box, "baseRank", "", 30.0f, 340.0f, {kCardSize.x, 30.0f}));
  m->newCharDes = engine::Handle<engine::ui::Text>(
      label(box, "newCharDes", "", 30.0f, 376.0f, {230.0f, 80.0f}, kSmallSize, engine::ui::TextAnchor::upperLeft));
  m->newCharDes2 = engine::Handle<engine::ui::Text>(
      label(box, "newCharDes2", "", 30.0f, 460.0f, {230.0f, 80.0f}, kSmallSize, engine::ui::TextAnchor::upperLeft));

  // The face pickers: a caption, then previous, the entry and next.
  engine::GameObject& rows = holder(box, "apparentParent", 300.0f, 70.0f, {420.0f, kRowHeight * 4.0f});
  m->apparentParent = engine::Handle<engine::GameObject>(&rows);
  // Each entry serves as the lookup key of the caption and as part of the row's name, and its
  // position decides which handle gets the row's number. Reordering this list means reordering the
  // four assignments after the loop as well.
  const char* captions[4] = {"gender", "eyes", "hair", "acess"};
  engine::ui::Text* numbers[4] = {};
  for (int row = 0; row < 4; ++row) {
    engine::GameObject& line = holder(rows, std::string("row") + captions[row], 0.0f, kRowHeight * static_cast<float>(row),
                                      {420.0f, kRowHeight});
    label(line, "caption", captions[row], 0.0f, 8.0f, {150.0f, kArrowSize.y});
    // The picker is 260 wide: the previous arrow takes 0 to 44, the number 44 to 216 and the next
    // arrow 216 to 260, so the number is centred between the arrows.
    engine::GameObject& pick = holder(line, "pick", 150.0f, 8.0f, {260.0f, kArrowSize.y});
    button(pick, "previous", "<", 0.0f, 0.0f, kArrowSize, engine::Color::fromBytes(70, 90, 130, 240));
    button(pick, "next", ">", 260.0f - kArrowSize.x, 0.0f, kArrowSize, engine::Color::fromBytes(70, 90, 130, 240));
    numbers[row] = label(pick, "number", "", kArrowSize.x, 0.0f, {260.0f - 2.0f * kArrowSize.x, kArrowSize.y}, kLabelSize,
                         engine::ui::TextAnchor::middleCenter);
  }
  m->genderNum = engine::Handle<engine::ui::Text>(numbers[0]);
  m->eyesNum = engine::Handle<engine::ui::Text>(numbers[1]);
  m->hairNum = engine::Handle<engine::ui::Text>(numbers[2]);
  m->AsseNum = engine::Handle<engine::ui::Text>(numbers[3]);

  // The two names, cut to their longest as they are typed.
  const engine::Handle<newCharManager> self(m);
  engine::ui::InputField* name = nameField(box, "nameInputField", "charname", "charnamehint", 310.0f);
  engine::ui::InputField* team = nameField(box, "teamInputField", "teamname", "teamnamehint", 362.0f);
  // The callback holds a handle and not the raw pointer, and looks it up on each change, so a
  // change reported after the panel is gone does nothing.
  name->onValueChanged.addListener(*m, [self](const std::string& txt) {
    if (newCharManager* p = self.get()) p->evaluateLengthName(txt);
  });
  team->onValueChanged.addListener(*m, [self](const std::string& txt) {
    if (newCharManager* p = self.get()) p->evaluateLengthTeam(txt);
  });
  m->nameInputField = engine::Handle<engine::ui::InputField>(name);
  m->teamInputField = engine::Handle<engine::ui::InputField>(team);

  // The bought traits of a rebirth.
  engine::GameObject& bought = holder(box, "rebornCurrentInnatePanel", 300.0f, 420.0f, {420.0f, 160.0f});
  label(bought, "caption", "boughtinnate", 0.0f, 0.0f, {420.0f, 26.0f}, kSmallSize);
  engine::GameObject& boughtList = holder(bought, "content", 0.0f, 30.0f, {420.0f, 130.0f});
  auto* grid = boughtList.add<engine::ui::GridLayoutGroup>();
  // Two cells and their spacing take 2 * 200 + 10 = 410, which fits the 420 wide list. Cells wider
  // than 205 would no longer leave room for two columns.
  grid->cellSize = {200.0f, 40.0f};
  grid->spacing = {10.0f, 6.0f};
  m->rebornCurrentInnatePanel = engine::Handle<engine::GameObject>(&bought);
  m->rebornCurrentInnateContent = engine::Handle<engine::GameObject>(&boughtList);

  // The offered traits, two columns of three, and where their tooltips pin.
  label(box, "innateCaption", "chooseinnate", kTilesLeft, 70.0f, {2.0f * kTileSize.x + kTileGap, 30.0f});
  // The holder is exactly as large as three rows of two tiles: 440 wide and 3 * 58 + 2 * 12 = 198
  // high, so it ends at 108 + 198 = 306.
  engine::GameObject& tiles = holder(box, "innateParent", kTilesLeft, 108.0f,
                                     {2.0f * kTileSize.x + kTileGap, 3.0f * kTileSize.y + 2.0f * kTileGap});
  for (int n = 0; n < kOfferedTiles; ++n) {
    InnateUI* made = InnateUI::build(tiles, "innate" + std::to_string(n), kTileSize);
    // The remainder picks the column and the whole division the row, so tiles fill left to right,
    // then down. Tile 3 has column 1 and row 1 and lands at x 226, y 70.
    at(made->gameObject(), static_cast<float>(n % 2) * (kTileSize.x + kTileGap),
       static_cast<float>(n / 2) * (kTileSize.y + kTileGap), kTileSize);
  }
  m->innateParent = engine::Handle<engine::GameObject>(&tiles);
  // The tooltips' corner: under the tiles, moved under the column of the tile in focus.
  engine::GameObject& pin = holder(box, "stupidDesign", kTilesLeft, 500.0f, {10.0f, 10.0f});
  // With the pivot at its lower-left corner, the pin's bottom edge and not its top lies at 500 in
  // the box. This is set after holder, which gives every object an upper-left pivot.
  engine::ui::rectOf(pin).pivot = {0.0f, 0.0f};
  m->stupidDesign = engine::Handle<engine::ui::RectTransform>(&engine::ui::rectOf(pin));

  // Both rows are built at the same place, so they are meant to be shown one at a time. The first
  // of them is the starting value of finalButtonParent.
  m->ButtonPanel = engine::Handle<engine::GameObject>(&buttonRow(box, "ButtonPanel"));
  m->rebornParent = engine::Handle<engine::GameObject>(&buttonRow(box, "rebornParent"));
  m->finalButtonParent = m->ButtonPanel;

  label(box, "keys", "createkeys", 0.0f, kBoxSize.y - 34.0f, {kBoxSize.x, 26.0f}, 13, engine::ui::TextAnchor::middleCenter)
      ->color = engine::Color(0.75f, 0.74f, 0.7f);

  // The keyboard's frame around the field in focus, drawn over the rest.
  engine::GameObject& frame = holder(*root, "selector", 0.0f, 0.0f, {10.0f, 10.0f});
  // Replaces the upper-left anchoring that holder gave: the frame is now placed and sized from the
  // lower-left corner of the root. The 10 by 10 size is only a start value.
  engine::ui::rectOf(frame).setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  engine::ui::rectOf(frame).pivot = {0.0f, 0.0f};
  const float edge = 3.0f;
  // Each bar is stretched along one side by its anchors and is 3 units thick across it. For "top"
  // the anchors run from (0, 1) to (1, 1), so a width of 0 means the full width of the frame. The
  // pivots lie on the same side, which keeps the bars inside the frame, and they follow when it is
  // resized.
  const struct {
    const char* name;
    engine::Vec2 min, max, sizeDelta, pivot;
  } edges[4] = {{"top", {0, 1}, {1, 1}, {0, edge}, {0.5f, 1}},
                {"bottom", {0, 0}, {1, 0}, {0, edge}, {0.5f, 0}},
                {"left", {0, 0}, {0, 1}, {edge, 0}, {0, 0.5f}},
                {"right", {1, 0}, {1, 1}, {edge, 0}, {1, 0.5f}}};
  for (const auto& e : edges) {
    engine::GameObject* line = engine::GameObject::create(e.name, &frame);
    engine::ui::RectTransform& rect = engine::ui::rectOf(*line);
    rect.setAnchors(e.min, e.max);
    rect.pivot = e.pivot;
    rect.sizeDelta = e.sizeDelta;
    rect.anchoredPosition = {};
    auto* image = line->add<engine::ui::Image>();
    image->color = kGold;
    // The bars lie over the other widgets, so they must not catch the pointer, or clicks on the
    // edge of a framed field would miss it.
    image->raycastTarget = false;
  }
  m->selector_ = engine::Handle<engine::ui::RectTransform>(&engine::ui::rectOf(frame));
  return m;
}
