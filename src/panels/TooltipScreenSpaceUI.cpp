/*
 * Shows one text box on the canvas in one of three ways: at the pointer, at a pinned rect, or
 * beside a rect within a frame. Each Show method sets the fields of its own way and clears the
 * others, then writes the text and calls place, which sizes the box to the text and keeps it on
 * the canvas. After build, initToolTip has to run before the static calls have any effect, since
 * it sets the shared pointer. update hides the box on a press and refreshes the ways that can
 * change.
 */
#include "panels/TooltipScreenSpaceUI.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"

TooltipScreenSpaceUI* TooltipScreenSpaceUI::i = nullptr;

namespace {

constexpr int kTextSize = 14;

}  // namespace

TooltipScreenSpaceUI* TooltipScreenSpaceUI::build(engine::GameObject& canvas) {
  engine::GameObject* object = engine::GameObject::create(kName, &canvas);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*object);
  // Anchored at the canvas centre, placed by its lower-left corner.
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.pivot = {0.0f, 0.0f};
  rect.sizeDelta = {kPadWidth, kPadHeight};
  engine::ui::Image* background = engine::ui::createPanel(object, "background", engine::Color::fromBytes(16, 18, 28, 235));
  // Keeps the background from catching the pointer meant for what lies under the tooltip.
  background->raycastTarget = false;
  engine::ui::Text* shown =
      engine::ui::createText(&background->gameObject(), "text", "", kTextSize, engine::ui::TextAnchor::middleCenter);
  // place takes the box size from the text's preferred width and height, so lines are left
  // unbroken rather than fitted to the old box.
  shown->wrap = false;
  shown->color = engine::Color(0.96f, 0.94f, 0.88f);
  auto* tooltip = object->add<TooltipScreenSpaceUI>();
  tooltip->canvasRectTransform = engine::Handle<engine::ui::RectTransform>(&engine::ui::rectOf(canvas));
  tooltip->backgroundRectTransform = engine::Handle<engine::ui::RectTransform>(&engine::ui::rectOf(background->gameObject()));
  tooltip->text = engine::Handle<engine::ui::Text>(shown);
  return tooltip;
}

void TooltipScreenSpaceUI::initToolTip() {
  i = this;
  rectTransform = engine::Handle<engine::ui::RectTransform>(&engine::ui::rectOf(gameObject()));
  HideTooltip();
}

void TooltipScreenSpaceUI::onDestroy() {
  // A newer tooltip that has taken the static over keeps it.
  if (i == this) i = nullptr;
}

bool TooltipScreenSpaceUI::isShown() const { return gameObject().activeSelf(); }

// The place is worked out once, here: with no text function set, update leaves the box where it
// is. A null rect means no pin, so the box goes to where the pointer is at this moment.
void TooltipScreenSpaceUI::ShowTooltip(const std::string& shown, engine::ui::RectTransform* onStupid) {
  beside_ = {};
  frame_ = {};
  onstupid = engine::Handle<engine::ui::RectTransform>(onStupid);
  getTooltipTextFunc = nullptr;
  gameObject().setActive(true);
  setShownText(shown);
  place();
}

// The function is called now and again on every update while the tooltip shows, so whatever it
// captures has to stay valid until the tooltip is hidden or shown anew.
void TooltipScreenSpaceUI::ShowTooltip(std::function<std::string()> textFunc) {
  beside_ = {};
  frame_ = {};
  onstupid = {};
  getTooltipTextFunc = std::move(textFunc);
  gameObject().setActive(true);
  // Calling an empty std::function throws, so an empty one shows an empty text instead.
  setShownText(getTooltipTextFunc ? getTooltipTextFunc() : std::string());
  place();
}

void TooltipScreenSpaceUI::ShowTooltipBeside(const std::string& shown, engine::ui::RectTransform& place,
                                            engine::ui::RectTransform& frame) {
  onstupid = {};
  getTooltipTextFunc = nullptr;
  beside_ = engine::Handle<engine::ui::RectTransform>(&place);
  frame_ = engine::Handle<engine::ui::RectTransform>(&frame);
  gameObject().setActive(true);
  setShownText(shown);
  // The parameter named place hides the method, hence the explicit this.
  this->place();
}

void TooltipScreenSpaceUI::HideTooltip() { gameObject().setActive(false); }

void TooltipScreenSpaceUI::ShowTooltip_Static(const std::string& shown) {
  if (i) i->ShowTooltip(shown, nullptr);
}

void TooltipScreenSpaceUI::ShowTooltip_Static(std::function<std::string()> textFunc) {
  if (i) i->ShowTooltip(std::move(textFunc));
}

void TooltipScreenSpaceUI::HideTooltip_Static() {
  if (i) i->HideTooltip();
}

void TooltipScreenSpaceUI::setShownText(const std::string& shown) {
  if (engine::ui::Text* t = text.get()) t->setText(shown);
}

// Changes a screen point to canvas units and counts it from the centre, where the tooltip is
// anchored. On a canvas from (0, 0) to (800, 600) the canvas point (500, 200) becomes (100, -100).
engine::Vec2 TooltipScreenSpaceUI::screenToCanvasCentre(engine::Vec2 screen) const {
  const engine::ui::RectTransform* canvasRect = canvasRectTransform.get();
  if (!canvasRect) return {};
  const engine::Vec2 point = canvasRect->screenToCanvas(screen);
  const engine::Rect whole = canvasRect->canvasRect();
  return {point.x - whole.center().x, point.y - whole.center().y};
}

engine::Vec2 TooltipScreenSpaceUI::pointerOnCanvas() const {
  // A pin comes before the pointer. Its canvas position is turned into a screen point first
  // because the shared conversion starts from the screen.
  if (const engine::ui::RectTransform* pin = onstupid.get()) {
    const engine::ui::RectTransform* canvasRect = canvasRectTransform.get();
    if (!canvasRect) return {};
    return screenToCanvasCentre(canvasRect->canvasToScreen(pin->position()));
  }
  // With neither the database nor an input present, the screen point (0, 0) is used.
  engine::Vec2 pointer{};
  if (everythingDatabase::i)
    pointer = everythingDatabase::i->getCurrentPointerPos();
  else if (const engine::Input* input = engine::Input::current())
    pointer = input->mousePosition();
  return screenToCanvasCentre(pointer);
}

void TooltipScreenSpaceUI::place() {
  engine::ui::Text* t = text.get();
  // Falls back to looking the rect up, so placing works before initToolTip has stored the handle.
  engine::ui::RectTransform* own = rectTransform ? rectTransform.get() : &engine::ui::rectOf(gameObject());
  const engine::ui::RectTransform* canvasRect = canvasRectTransform.get();
  if (!t || !canvasRect) return;
  // The size must be known before the position, since both the limits below and besidePlace depend
  // on it.
  const engine::Vec2 box{t->preferredWidth() + kPadWidth, t->preferredHeight() + kPadHeight};
  own->sizeDelta = box;
  // The position is the box's lower-left corner, so the upper limits subtract the box. On a canvas
  // 800 wide, a box of 200 may have x from -400 to 200, and a pointer at 350 puts it at 200.
  const engine::Vec2 canvas = canvasRect->size();
  engine::Vec2 at = beside_ && frame_ ? besidePlace(box) : pointerOnCanvas();
  // Kept inside: a box too wide for the room right of the point meets the
  // right edge; the left and lower edges win when the box is larger than the canvas.
  at.x = std::max(-canvas.x * 0.5f, std::min(at.x, canvas.x * 0.5f - box.x));
  at.y = std::max(-canvas.y * 0.5f, std::min(at.y, canvas.y * 0.5f - box.y));
  own->anchoredPosition = at;
}

// Uses its three handles unchecked: place calls it only when beside_ and frame_ are set and the
// canvas rect was found.
engine::Vec2 TooltipScreenSpaceUI::besidePlace(engine::Vec2 box) const {
  const engine::Rect at = beside_->canvasRect();
  const engine::Rect room = frame_->canvasRect();
  const engine::Rect whole = canvasRectTransform->canvasRect();
  // y grows upwards here. In a frame from 0 to 600 with a place from 500 to 540, there is 60 above
  // and 500 below; a box of 80 with a gap of 10, say, needs 90 and goes under, its lower edge at
  // 410.
  const float roomAbove = room.y + room.h - (at.y + at.h);
  const float roomBelow = at.y - room.y;
  const float need = box.y + kBesideGap;
  // Over the place when it fits, else under it; when neither fits, on the
  // roomier side and pushed into the frame.
  const bool over = need <= roomAbove || (need > roomBelow && roomAbove >= roomBelow);
  float y = over ? at.y + at.h + kBesideGap : at.y - need;
  // The outer max wins, so a box taller than the frame keeps its lower edge inside and sticks out
  // at the top; in the same way x keeps the left edge.
  y = std::max(room.y, std::min(y, room.y + room.h - box.y));
  const float x = std::max(room.x, std::min(at.x, room.x + room.w - box.x));
  return {x - whole.center().x, y - whole.center().y};
}

// Reads the rect from the object itself, not from the stored handle, so it also answers before
// initToolTip.
engine::Vec2 TooltipScreenSpaceUI::anchoredPosition() const {
  const engine::ui::RectTransform* own = gameObject().get<engine::ui::RectTransform>();
  return own ? own->anchoredPosition : engine::Vec2{};
}

engine::Vec2 TooltipScreenSpaceUI::boxSize() const {
  const engine::ui::RectTransform* own = gameObject().get<engine::ui::RectTransform>();
  return own ? own->sizeDelta : engine::Vec2{};
}

void TooltipScreenSpaceUI::update() {
  const engine::Input* input = engine::Input::current();
  // Any press or touch closes the tooltip, wherever it lands.
  if (input && (input->rawMouseButtonDown(0) || input->rawTouchCount() > 0)) {
    HideTooltip();
    return;
  }
  // Placed again each time so that the box follows a place that moves; the text stays as given. If
  // either rect is gone, the box just stays where it was last put.
  if (beside_ && frame_) {
    place();
    return;
  }
  // Tooltips with a fixed text end here; only those with a function get new text and follow the
  // pointer.
  if (!getTooltipTextFunc) return;
  setShownText(getTooltipTextFunc());
  place();
}
