#pragma once
// Keyboard, mouse and touch state per frame: pressed this frame, held, and
// released this frame; the axes "Horizontal" and "Vertical"; typed text.
// Fed by SDL events in a windowed run (fingers as touches), or scripted by tests.
//
// The UI claims what it handles, and the game's reads then do not see it: a
// pointer press over the UI (and that button's hold, drag and release until
// it is let go), touches that began over the UI, and every key while a text
// field has focus. The raw reads are for the UI itself.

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

  bool getKey(Key key) const { return !keysClaimed_ && rawKey(key); }
  bool getKeyDown(Key key) const { return !keysClaimed_ && rawKeyDown(key); }
  bool getKeyUp(Key key) const { return !keysClaimed_ && rawKeyUp(key); }
  bool anyKeyDown() const { return !keysClaimed_ && !down_.empty(); }
  bool rawKey(Key key) const { return held_.count(key) > 0; }
  bool rawKeyDown(Key key) const { return down_.count(key) > 0; }
  bool rawKeyUp(Key key) const { return up_.count(key) > 0; }
  // The UI takes every key for this frame (a text field has focus).
  void claimKeys() { keysClaimed_ = true; }
  bool keysClaimed() const { return keysClaimed_; }
  // -1, 0 or 1 from the arrow keys and A/D (Horizontal) or W/S (Vertical).
  float getAxisRaw(std::string_view axis) const;
  float getAxis(std::string_view axis) const { return getAxisRaw(axis); }

  // Mouse: position in window pixels (origin top-left), buttons 0 left, 1 right, 2 middle.
  Vec2 mousePosition() const { return mouse_; }
  bool getMouseButton(int button) const;
  // Held, pressed or released, unless the UI took the press.
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  // Pressed this frame, whoever takes it: for the UI itself.
  bool rawMouseButtonDown(int button) const;
  bool rawMouseButtonUp(int button) const;
  float mouseWheel() const { return wheel_; }
  bool rawMouseButton(int button) const;
  // The UI calls this when it takes the pointer this frame; a button held
  // now stays the UI's until it is let go.
  void claimPointer();
  bool pointerClaimed() const { return pointerClaimed_; }

  // Touches the game sees: those the UI did not claim.
  int touchCount() const;
  const Touch& touch(int index) const;
  // Every touch, for the UI.
  int rawTouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& rawTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  // The UI takes a touch until it ends.
  void claimTouch(int fingerId) { claimedFingers_.insert(fingerId); }
  bool touchClaimed(int fingerId) const { return claimedFingers_.count(fingerId) > 0; }
  // The window size in pixels, for placing finger events (which SDL gives in 0..1).
  void setScreenSize(Vec2 size) { screenSize_ = size; }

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
  // A finger going down, moving or up (what SDL's finger events feed).
  void touchDown(int fingerId, Vec2 position);
  void touchMove(int fingerId, Vec2 position);
  void touchUp(int fingerId, Vec2 position);
  void releaseAll();

  static Key keyFromSdl(int sdlKeycode);

 private:
  Touch* findTouch(int fingerId);

  std::set<Key> held_, down_, up_;
  bool mouseHeld_[3] = {false, false, false};
  bool mouseDown_[3] = {false, false, false};
  bool mouseUp_[3] = {false, false, false};
  Vec2 mouse_;
  float wheel_ = 0.0f;
  bool pointerClaimed_ = false;
  bool holdClaimed_[3] = {false, false, false};
  bool keysClaimed_ = false;
  std::vector<Touch> touches_;
  std::set<int> claimedFingers_;
  Vec2 screenSize_{1280.0f, 720.0f};
  std::string typed_;
};

}  // namespace engine
