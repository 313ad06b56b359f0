#pragma once
// The one floating tooltip of the interface: a text in a box that appears at
// the pointer, or pinned beside a given place, kept inside the canvas, and
// hidden by the next press of the primary mouse button or any touch. The
// main interface makes it and initialises it at the start of the intro.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class TooltipScreenSpaceUI : public engine::Component {
 public:
  static TooltipScreenSpaceUI* i;
  static constexpr const char* kName = "tooltip";
  // The box is the text's rendered size and this much more.
  static constexpr float kPadWidth = 15.0f;
  static constexpr float kPadHeight = 3.0f;
  // Between a box shown beside a place and the place.
  static constexpr float kBesideGap = 4.0f;

  // A tooltip on the canvas object (its rectangle the canvas's), not yet
  // initialised: it shows until initToolTip hides it.
  static TooltipScreenSpaceUI* build(engine::GameObject& canvas);

  engine::Handle<engine::ui::RectTransform> canvasRectTransform;
  engine::Handle<engine::ui::RectTransform> backgroundRectTransform;
  engine::Handle<engine::ui::Text> text;
  engine::Handle<engine::ui::RectTransform> rectTransform;
  std::function<std::string()> getTooltipTextFunc;
  engine::Handle<engine::ui::RectTransform> onstupid;

  // Makes this the shared tooltip, takes its own rectangle and hides it.
  void initToolTip();
  // Shows the text, pinned beside `onStupid` when given, else at the pointer.
  void ShowTooltip(const std::string& shown, engine::ui::RectTransform* onStupid = nullptr);
  // Shows what the function gives, at the pointer, read again every frame.
  void ShowTooltip(std::function<std::string()> textFunc);
  // Shows the text beside `place` and inside `frame` (a panel's list, so
  // that the box covers neither the panel's heading nor what lies outside
  // it): over the place from its left edge, or under it when the frame
  // leaves too little room above; placed again every frame, so it follows
  // the place as its list scrolls.
  void ShowTooltipBeside(const std::string& shown, engine::ui::RectTransform& place, engine::ui::RectTransform& frame);
  void HideTooltip();
  static void ShowTooltip_Static(const std::string& shown);
  static void ShowTooltip_Static(std::function<std::string()> textFunc);
  static void HideTooltip_Static();
  engine::ui::Text* getTxt() const { return text.get(); }
  bool isShown() const;
  // The box's lower-left corner from the canvas centre, and its size.
  engine::Vec2 anchoredPosition() const;
  engine::Vec2 boxSize() const;

  void update() override;
  void onDestroy() override;

 private:
  void setShownText(const std::string& shown);
  // Measures the box and keeps it inside the canvas at the pin or the pointer.
  void place();
  // The box's lower-left corner on the canvas beside the place, inside the frame.
  engine::Vec2 besidePlace(engine::Vec2 box) const;

  engine::Handle<engine::ui::RectTransform> beside_;
  engine::Handle<engine::ui::RectTransform> frame_;
  engine::Vec2 pointerOnCanvas() const;
  engine::Vec2 screenToCanvasCentre(engine::Vec2 screen) const;
};
