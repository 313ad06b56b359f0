/*
 * Keeps a chosen index into a list of texts and builds the open list from scratch each time it is
 * shown. Both setters go through one path that clamps the index, updates the caption and then
 * notifies. Opening creates a child object with its own canvas, a full-screen blocker and one
 * button per option; a handle to that child is the only record of being open, and closing destroys
 * it. The click listeners hold a handle to the dropdown rather than a plain pointer, and test it
 * before use.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

void Dropdown::setValue(int index) { apply(index, true); }

void Dropdown::setValueWithoutNotify(int index) { apply(index, false); }

void Dropdown::apply(int index, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
  index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  const bool changed = index != value_;
  value_ = index;
  refreshShownValue();
  // Listeners run last, so they already see the new value and caption. Choosing the current index
  // again is silent.
  if (changed && notify) onValueChanged.invoke(index);
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options.clear();
  value_ = 0;
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  // The options are public and can shrink under the value, so the index is checked again and the
  // caption left blank when it is out of range.
  if (Text* caption = captionText.get())
    caption->setText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "");
}

void Dropdown::onPointerClick(const PointerEvent&) {
  if (!isInteractable()) return;
  if (isOpen()) hide();
  else show();
}

void Dropdown::show() {
  if (isOpen() || options.empty()) return;
  GameObject* list = GameObject::create("Dropdown List", &gameObject());
  auto* canvas = list->add<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = listSortingOrder;
  list->add<GraphicRaycaster>();
  RectTransform& rect = rectOf(*list);
  rect.stretchToParent();
  list_ = list;

  // A blocker over the whole screen closes the list when pressed outside it.
  Handle<Dropdown> self(this);
  Canvas* root = rectOf(gameObject()).rootCanvas();
  GameObject* shield = GameObject::create("Blocker", list);
  RectTransform& shieldRect = rectOf(*shield);
  const Rect mine = rect.canvasRect();
  const Vec2 screenSize = root ? root->size() : Vec2{};
  shieldRect.setAnchors({0, 0}, {0, 0});
  shieldRect.pivot = {0, 0};
  // Cancels the list's own position: a list at (200, 100) puts the blocker at (-200, -100) from
  // its corner, which is the canvas origin.
  shieldRect.anchoredPosition = {-mine.x, -mine.y};
  shieldRect.sizeDelta = screenSize;
  // Image::draw skips a zero alpha, but raycastTarget is still true, so the unseen image can take
  // the press.
  shield->add<Image>()->color = Color::clear();
  shield->add<Button>()->onClick.addListener([self] {
    if (self) self->hide();
  });

  GameObject* items = GameObject::create("Items", list);
  RectTransform& itemsRect = rectOf(*items);
  const float height = rowHeight * static_cast<float>(options.size());
  itemsRect.setAnchors({0, 0}, {1, 0});
  // Anchored to the bottom edge with the pivot at the top, the block hangs below the dropdown.
  // Five rows of 28 make it 140 high.
  itemsRect.pivot = {0.5f, 1};
  itemsRect.sizeDelta = {0, height};
  items->add<Image>()->color = Color::fromBytes(30, 32, 44);
  for (size_t i = 0; i < options.size(); ++i) {
    const bool chosen = static_cast<int>(i) == value_;
    Button* row = createButton(items, "Item " + std::to_string(i), options[i], {0, rowHeight},
                               chosen ? Color::fromBytes(80, 120, 170) : Color::fromBytes(52, 56, 76));
    RectTransform& rowRect = rectOf(row->gameObject());
    rowRect.setAnchors({0, 1}, {1, 1});
    rowRect.pivot = {0.5f, 1};
    // Rows count down from the top edge: with a height of 28, row 2 sits at -56.
    rowRect.anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
    rowRect.sizeDelta = {0, rowHeight};
    const int index = static_cast<int>(i);
    row->onClick.addListener([self, index] {
      if (!self) return;
      self->setValue(index);
      self->hide();
    });
  }
}

void Dropdown::hide() {
  if (GameObject* list = list_.get()) GameObject::destroy(list);
  list_.reset();
}

Dropdown* createDropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options, Vec2 size) {
  GameObject* object = GameObject::create(name, parent);
  rectOf(*object).sizeDelta = size;
  object->add<Image>()->color = Color::fromBytes(52, 56, 76);
  Text* caption = createText(object, "Label", "", 14, TextAnchor::middleLeft);
  rectOf(caption->gameObject()).setOffsetMin({8, 0});
  auto* dropdown = object->add<Dropdown>();
  // Must be set before addOptions, whose refresh puts the first option in the caption.
  dropdown->captionText = caption;
  dropdown->rowHeight = size.y;
  dropdown->addOptions(options);
  return dropdown;
}

}  // namespace engine::ui
