#pragma once
// The reading panel: one reading of a skill book, shown as a filling bar.
// The reading's points go onto the book at once; the bar then fills at 10
// points a second, from the book's progress before the reading up to the
// 200 a book needs (it stops there while the rest of the points count
// down). A book read to the end teaches its skill the moment the reading
// starts, and once the bar is done the panel says so and the book leaves
// the bag; the confirm button then shows, and closes the panel.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class SkillBook;
class canvasManager;

class learningUI : public engine::Component {
 public:
  static constexpr const char* kName = "learningPanel";
  // The points one reading adds (the book's "read" action).
  static constexpr float kPointsPerReading = 50.0f;
  // The bar moves this many points each step, a step this often.
  static constexpr float kStepPoints = 0.25f;
  static constexpr float kStepSeconds = 0.025f;

  // Builds the panel under the canvas and starts the reading.
  static learningUI* open(engine::GameObject& canvas, std::shared_ptr<SkillBook> book, float add, canvasManager* controller);

  void init(std::shared_ptr<SkillBook> book, float points, canvasManager* menu);
  void confirmButtonClick() { endSection(); }
  void endSection();

  // The bar's fill, 0 to 1 (the x scale of its fill).
  engine::Handle<engine::ui::RectTransform> slider;
  engine::Handle<engine::ui::Text> currentTxt;
  engine::Handle<engine::ui::Text> addtxt;
  engine::Handle<engine::ui::Image> img;
  engine::Handle<engine::ui::Text> des;
  engine::Handle<engine::GameObject> congrat;
  engine::Handle<engine::GameObject> confirmButton;
  std::int32_t max = 200;
  float add = 0.0f;
  std::shared_ptr<SkillBook> book;
  engine::Handle<canvasManager> controller;

 private:
  engine::Routine filling();
  void showProgress(float shown);
};
