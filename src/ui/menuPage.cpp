/*
 * Builds the widgets of a menu page as object trees under a given parent and returns the part the
 * caller goes on to fill. Placement goes through topLeft(), which turns page coordinates with y
 * down into anchored ones with y up. Texts ignore raycasts, so a click on an entry's label reaches
 * the button behind it. entry() and entryText() depend on the same child order and must change
 * together.
 */
#include "ui/menuPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "toolbox/StaticToolText.h"

namespace menuPage {

using engine::GameObject;
using engine::Vec2;

engine::ui::RectTransform& topLeft(GameObject& object, Vec2 at, Vec2 size) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  // Anchors and pivot all sit in the top-left corner, so a resize grows right and down. An at of
  // {20, 30} becomes the anchored position {20, -30}.
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.pivot = {0.0f, 1.0f};
  rect.anchoredPosition = {at.x, -at.y};
  rect.sizeDelta = size;
  return rect;
}

engine::ui::Text* caption(GameObject& page, const std::string& name, const std::string& key, Vec2 at, Vec2 size,
                          int fontSize) {
  engine::ui::Text* text = engine::ui::createText(&page, name, "", fontSize, engine::ui::TextAnchor::middleLeft);
  topLeft(text->gameObject(), at, size);
  text->color = kGold;
  text->raycastTarget = false;
  text->wrap = false;
  // Without a key the text stays empty and no localisation is bound, leaving it to the caller.
  if (!key.empty()) StaticTool::setLocalOnText("UI", key, text);
  return text;
}

engine::ui::Text* textBox(GameObject& page, const std::string& name, Vec2 at, Vec2 size, int fontSize) {
  GameObject* box = GameObject::create(name + "Box", &page);
  topLeft(*box, at, size);
  auto* back = box->add<engine::ui::Image>();
  back->color = kBox;
  back->raycastTarget = false;
  // "wrap" in the name keeps the text wrapping when the menu sets its fonts.
  engine::ui::Text* text = engine::ui::createText(box, name + "wrap", "", fontSize, engine::ui::TextAnchor::upperLeft);
  engine::ui::RectTransform& rect = engine::ui::rectOf(text->gameObject());
  rect.stretchToParent();
  // On a stretched rect sizeDelta is relative to the parent, so a 300 by 100 box gives a text area
  // of 280 by 86. It is set after stretchToParent() for that reason.
  rect.sizeDelta = {-20.0f, -14.0f};
  text->color = kInk;
  text->raycastTarget = false;
  text->wrap = true;
  return text;
}

GameObject* scrollList(GameObject& page, const std::string& name, Vec2 at, Vec2 size, Vec2 cell, int columns,
                       const listLook& look) {
  GameObject* view = GameObject::create(name + "View", &page);
  topLeft(*view, at, size);
  view->add<engine::ui::Image>()->color = look.back;
  auto* scroll = view->add<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = GameObject::create("viewport", view);
  engine::ui::RectTransform& portRect = engine::ui::rectOf(*viewport);
  portRect.stretchToParent();
  // Twice the margin, once for each side: with a margin of 6, a view 200 wide leaves a viewport of
  // 188.
  portRect.sizeDelta = {-2.0f * look.margin, -2.0f * look.margin};
  // There for the mask, not to be seen: the colour is fully transparent and showMaskGraphic is
  // off.
  viewport->add<engine::ui::Image>()->color = engine::Color(0, 0, 0, 0);
  viewport->add<engine::ui::Mask>()->showMaskGraphic = false;
  GameObject* content = GameObject::create(name, viewport);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*content);
  // Spans the viewport's width and hangs from its top edge, so added rows extend it downwards.
  rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  auto* grid = content->add<engine::ui::GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = {look.gap, look.gap};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::fixedColumnCount;
  grid->constraintCount = columns;
  // The height follows the grid. Five entries in two columns make three rows; with cells 40 high
  // and a gap of 6 that is 3 * 40 + 2 * 6 = 132.
  content->add<engine::ui::ContentSizeFitter>()->verticalFit = engine::ui::ContentSizeFitter::Fit::preferredSize;
  scroll->content = &rect;
  scroll->viewport = &portRect;
  return content;
}

GameObject* entry(GameObject* parent, Vec2 size) {
  if (!parent) return nullptr;
  GameObject* made = GameObject::create("entry", parent);
  engine::ui::rectOf(*made).sizeDelta = size;
  auto* back = made->add<engine::ui::Image>();
  back->color = kEntry;
  made->add<engine::ui::Button>()->targetGraphic = engine::Handle<engine::ui::Graphic>(back);
  // An empty child that takes index 0, so the text created next is child 1, where entryText()
  // looks. The background image is on the entry itself.
  GameObject* pad = GameObject::create("pad", made);
  engine::ui::rectOf(*pad).stretchToParent();
  engine::ui::Text* text = engine::ui::createText(made, "text", "", 14, engine::ui::TextAnchor::middleLeft);
  engine::ui::RectTransform& rect = engine::ui::rectOf(text->gameObject());
  rect.stretchToParent();
  rect.sizeDelta = {-14.0f, -4.0f};
  text->color = kInk;
  text->raycastTarget = false;
  text->wrap = false;
  return made;
}

engine::ui::Text* entryText(GameObject& entry) {
  // Holds for objects built by entry(); a child inserted ahead of the text would shift it and give
  // null or another text.
  GameObject* child = entry.child(1);
  return child ? child->get<engine::ui::Text>() : nullptr;
}

}  // namespace menuPage
