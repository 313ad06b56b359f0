/*
 * Assembles widgets from plain objects: child(), stretched() and sized() make the object and set
 * its rect, and the builders add images, texts and the controlling component. That component sits
 * on the widget's outer object, so a press that lands on an inner image or label reaches it when
 * UiSystem climbs the parents. Parts are created before the component is linked to them, and back
 * to front, because children are drawn in order over their parent.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

GameObject* child(GameObject* parent, const std::string& name) {
  GameObject* object = GameObject::create(name, parent);
  rectOf(*object);
  return object;
}

GameObject* stretched(GameObject* parent, const std::string& name) {
  GameObject* object = child(parent, name);
  rectOf(*object).stretchToParent();
  return object;
}

// Sets only the size; the anchors and pivot are untouched, so placing the widget is left to the
// caller.
GameObject* sized(GameObject* parent, const std::string& name, Vec2 size) {
  GameObject* object = child(parent, name);
  rectOf(*object).sizeDelta = size;
  return object;
}

}  // namespace

Canvas* createCanvas(const std::string& name, Vec2 referenceResolution, int sortingOrder) {
  GameObject* object = GameObject::create(name);
  auto* canvas = object->add<Canvas>();
  canvas->referenceResolution = referenceResolution;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Image* createPanel(GameObject* parent, const std::string& name, Color color) {
  auto* image = stretched(parent, name)->add<Image>();
  image->color = color;
  return image;
}

// Hit testing does not look at colour, so a fully clear image still stops presses meant for what
// lies beneath it.
Image* createBlocker(GameObject* parent, const std::string& name) { return createPanel(parent, name, Color::clear()); }

Text* createText(GameObject* parent, const std::string& name, const std::string& markup, int fontSize, TextAnchor alignment) {
  auto* text = stretched(parent, name)->add<Text>();
  text->setText(markup);
  text->fontSize = fontSize;
  text->alignment = alignment;
  return text;
}

Button* createButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 size, Color color) {
  GameObject* object = sized(parent, name, size);
  object->add<Image>()->color = color;
  auto* button = object->add<Button>();
  createText(object, "Text", label, 14, TextAnchor::middleCenter);
  return button;
}

Toggle* createToggle(GameObject* parent, const std::string& name, const std::string& label, Vec2 size) {
  GameObject* object = sized(parent, name, size);
  GameObject* box = child(object, "Background");
  RectTransform& boxRect = rectOf(*box);
  // Both anchors and the pivot are at the middle of the left edge, so the box sits flush left and
  // centred in height, as a square with the toggle's height for its side. At a size of {160, 20}
  // the box is 20 by 20, the mark inside its 4 pixel margins is 12 by 12, and the label begins at
  // 26.
  boxRect.setAnchors({0, 0.5f}, {0, 0.5f});
  boxRect.pivot = {0, 0.5f};
  boxRect.sizeDelta = {size.y, size.y};
  box->add<Image>()->color = Color::fromBytes(230, 230, 230);
  GameObject* mark = child(box, "Checkmark");
  rectOf(*mark).stretchToParent();
  rectOf(*mark).setOffsetMin({4, 4});
  rectOf(*mark).setOffsetMax({-4, -4});
  mark->add<Image>()->color = Color::fromBytes(40, 120, 60);
  Text* text = createText(object, "Label", label, 14, TextAnchor::middleLeft);
  rectOf(text->gameObject()).setOffsetMin({size.y + 6, 0});
  auto* toggle = object->add<Toggle>();
  // The tint goes to the box alone: drawing climbs from the box to the toggle and finds it named
  // here, while the mark and the label are not named.
  toggle->targetGraphic = box->get<Image>();
  toggle->graphic = mark;
  // Comes after graphic is assigned, so the mark is already linked when the starting state is set.
  toggle->setIsOnWithoutNotify(false);
  // The box takes the press; the toggle on its parent handles it.
  return toggle;
}

Slider* createSlider(GameObject* parent, const std::string& name, Vec2 size) {
  GameObject* object = sized(parent, name, size);
  object->add<Image>()->color = Color::fromBytes(30, 30, 38);
  GameObject* fill = stretched(object, "Fill");
  fill->add<Image>()->color = Color::fromBytes(90, 160, 220);
  GameObject* handle = child(object, "Handle");
  // The handle is as wide as the track is high, 20 for a track of {200, 20}. The zero adds nothing
  // to the height its anchors span.
  rectOf(*handle).sizeDelta = {size.y, 0};
  handle->add<Image>()->color = Color::white();
  auto* slider = object->add<Slider>();
  slider->fillRect = &rectOf(*fill);
  slider->handleRect = &rectOf(*handle);
  slider->setValueWithoutNotify(0.0f);
  return slider;
}

InputField* createInputField(GameObject* parent, const std::string& name, const std::string& placeholder, Vec2 size) {
  GameObject* object = sized(parent, name, size);
  object->add<Image>()->color = Color::fromBytes(20, 22, 30);
  Text* hint = createText(object, "Placeholder", placeholder);
  hint->italic = true;
  hint->color = {1, 1, 1, 0.45f};
  Text* text = createText(object, "Text", "");
  // Both texts get the same margins, so typed text begins exactly where the placeholder did. A
  // field 200 wide leaves 188 for either.
  for (Text* t : {hint, text}) {
    rectOf(t->gameObject()).setOffsetMin({6, 0});
    rectOf(t->gameObject()).setOffsetMax({-6, 0});
  }
  auto* field = object->add<InputField>();
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

ScrollView createScrollView(GameObject* parent, const std::string& name, bool vertical, float spacing) {
  GameObject* view = stretched(parent, name);
  // Besides being the backdrop, this image gives the pointer something to hit in the gaps between
  // rows, so a drag or wheel there still finds the scroll view.
  view->add<Image>()->color = Color::fromBytes(24, 26, 36);
  view->add<Mask>();
  auto* scroll = view->add<ScrollRect>();
  scroll->vertical = vertical;
  scroll->horizontal = !vertical;
  GameObject* content = child(view, "Content");
  RectTransform& rect = rectOf(*content);
  auto* fitter = content->add<ContentSizeFitter>();
  if (vertical) {
    // Anchored along the top edge with the pivot at the top, so the content is as wide as the view
    // and grows downwards while its top stays put. Three rows 30 high with a spacing of 4 make it
    // 98 high.
    rect.setAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    auto* group = content->add<VerticalLayoutGroup>();
    group->spacing = spacing;
    // Rows are stretched across the view, but their heights remain their own, and the fitter adds
    // those up.
    group->childControlWidth = group->childForceExpandWidth = true;
    fitter->verticalFit = ContentSizeFitter::Fit::preferredSize;
  } else {
    // The same turned on its side: anchored along the left edge at full height, growing to the
    // right.
    rect.setAnchors({0, 0}, {0, 1});
    rect.pivot = {0, 0.5f};
    rect.sizeDelta = {0, 0};
    auto* group = content->add<HorizontalLayoutGroup>();
    group->spacing = spacing;
    group->childControlHeight = group->childForceExpandHeight = true;
    fitter->horizontalFit = ContentSizeFitter::Fit::preferredSize;
  }
  scroll->content = &rect;
  return {scroll, &rect};
}

}  // namespace engine::ui
