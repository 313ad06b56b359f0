#pragma once
// Keyboard, mouse and touch state per frame: pressed this frame, held, and
// released this frame; the axes "Horizontal" and "Vertical"; typed text.
// Fed by SDL events in a windowed run, or scripted by tests.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

enum class Key {
  unknown,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  alpha0, alpha1, alpha2, alpha3, alpha4, alpha5, alpha6, alpha7, alpha8, alpha9,
  space, escape, enter, backspace, tab, deleteKey,
  left, right, up, down,
  leftShift, rightShift, leftControl, rightControl,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin top-left
  enum class Phase { began, moved, stationary, ended } phase = Phase::began;
};

class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input* current();

  // Called by the loop before events of a new frame arrive.
  void beginFrame();
  // Takes one SDL event; true when it asked to quit.
  bool handleEvent(const SDL_Event& event);

  bool getKey(Key key) const { return held_.count(key) > 0; }
  bool getKeyDown(Key key) const { return down_.count(key) > 0; }
  bool getKeyUp(Key key) const { return up_.count(key) > 0; }
  bool anyKeyDown() const { return !down_.empty(); }
  // -1, 0 or 1 from the arrow keys and A/D (Horizontal) or W/S (Vertical).
  float getAxisRaw(std::string_view axis) const;
  float getAxis(std::string_view axis) const { return getAxisRaw(axis); }

  // Mouse: position in window pixels (origin top-left), buttons 0 left, 1 right, 2 middle.
  Vec2 mousePosition() const { return mouse_; }
  bool getMouseButton(int button) const;
  // Pressed this frame, unless the UI took the press.
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  // Pressed this frame, whoever takes it: for the UI itself.
  bool rawMouseButtonDown(int button) const;
  bool rawMouseButtonUp(int button) const;
  float mouseWheel() const { return wheel_; }
  // The UI calls this when it takes the pointer press of this frame.
  void claimPointer() { pointerClaimed_ = true; }
  bool pointerClaimed() const { return pointerClaimed_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }

  const std::string& typedText() const { return typed_; }

  // Scripting, for tests and the demo.
  void press(Key key);
  void release(Key key);
  void tap(Key key) { press(key); }
  void setMousePosition(Vec2 position) { mouse_ = position; }
  void pressMouse(int button);
  void releaseMouse(int button);
  void scrollWheel(float amount) { wheel_ += amount; }
  void typeText(std::string_view text) { typed_ += text; }
  void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void releaseAll();

  static Key keyFromSdl(int sdlKeycode);

 private:
  std::set<Key> held_, down_, up_;
  bool mouseHeld_[3] = {false, false, false};
  bool mouseDown_[3] = {false, false, false};
  bool mouseUp_[3] = {false, false, false};
  Vec2 mouse_;
  float wheel_ = 0.0f;
  bool pointerClaimed_ = false;
  std::vector<Touch> touches_;
  std::string typed_;
};

}  // namespace engine
