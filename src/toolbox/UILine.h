#pragma once
// One shown on-screen notice: a pooled line of text that rises for its
// display time, resets itself and goes back to the on-screen line pool.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "toolbox/PoolableObject.h"

class TimerEveryFrame;

namespace engine {
class Animator;
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// A queued notice.
struct ALINE {
  std::string line;
  engine::Vec3 pos;
  std::string anim;
  bool important = false;

  ALINE() = default;
  ALINE(std::string line_, engine::Vec3 pos_, std::string anim_, bool important_)
      : line(std::move(line_)), pos(pos_), anim(std::move(anim_)), important(important_) {}
};

class UILine : public PoolableObject {
 public:
  UILine();
  ~UILine() override;

  engine::ui::Text* linetxt = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  std::unique_ptr<TimerEveryFrame> count;
  engine::Vec2 min;
  engine::Vec2 max;
  engine::Animator* anim = nullptr;
  float spd = 0.0f;

  // Shows the notice with its rectangle at the anchor (a world position).
  void setline(const ALINE& s, engine::Vec3 anchor, float timer, float speed);
  void createCount(float timer);
  // Deactivates the line and puts it back at its parent's origin.
  void disableOb();
  // Returns to the on-screen line pool.
  void setAvailable() override;

  void awake() override;
  void fixedUpdate() override;
  void onDisable() override;

  // The world position of a scene object: a UI rectangle's centre as seen
  // through the main camera, else its transform's position.
  static engine::Vec3 worldPositionOf(const engine::GameObject& object);

 private:
  void rise();
  void finish();
  void placeAt(engine::Vec3 world);
};
