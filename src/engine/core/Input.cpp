/*
 * Turns SDL events or scripted calls into keyboard, mouse and touch state for one frame.
 * beginFrame must run before a frame's events, because it drops the last frame's edges;
 * handleEvent then feeds the same press, release and touch methods that scripts call. Held state
 * carries over between frames. The getters combine that state with the UI's claims, so the UI has
 * to claim before game code reads.
 */
#include "engine/core/Input.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
Input* g_input = nullptr;
bool validButton(int b) { return b >= 0 && b < 3; }
}  // namespace

Input::Input() { g_input = this; }
Input::~Input() {
  // A newer Input may have taken over g_input, and destroying an older one must not clear it.
  if (g_input == this) g_input = nullptr;
}
Input* Input::current() { return g_input; }

void Input::beginFrame() {
  down_.clear();
  up_.clear();
  for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  wheel_ = 0.0f;
  pointerClaimed_ = false;
  keysClaimed_ = false;
  // The claim goes here, at the first beginFrame after the button went up, and not in
  // releaseMouse. During the frame of the release it still stands, so getMouseButtonUp stays false
  // for a press the UI took.
  for (int b = 0; b < 3; ++b)
    if (!mouseHeld_[b]) holdClaimed_[b] = false;
  typed_.clear();
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::ended; });
  for (Touch& t : touches_) t.phase = Touch::Phase::stationary;
  // Must follow the removal of ended touches: a claim then lasts through the ended frame, and a
  // later touch reusing the id starts unclaimed.
  std::erase_if(claimedFingers_, [this](int finger) { return findTouch(finger) == nullptr; });
}

void Input::claimPointer() {
  pointerClaimed_ = true;
  // mouseDown_ counts too, since a button pressed and let go within one frame is no longer held.
  for (int b = 0; b < 3; ++b)
    if (mouseHeld_[b] || mouseDown_[b]) holdClaimed_[b] = true;
}

Touch* Input::findTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

int Input::touchCount() const {
  if (claimedFingers_.empty()) return static_cast<int>(touches_.size());
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(),
                                        [this](const Touch& t) { return !touchClaimed(t.fingerId); }));
}

// The index runs over unclaimed touches: with fingers 5, 7 and 9 listed and 7 claimed, touch(1) is
// finger 9. A negative index throws like one past the end.
const Touch& Input::touch(int index) const {
  int seen = 0;
  for (const Touch& t : touches_) {
    if (touchClaimed(t.fingerId)) continue;
    if (seen++ == index) return t;
  }
  throw std::out_of_range("Input::touch: no touch " + std::to_string(index));
}

void Input::touchDown(int fingerId, Vec2 position) {
  // A finger already listed restarts in place, so no second entry is added that findTouch would
  // not reach.
  if (Touch* t = findTouch(fingerId)) {
    t->position = position;
    t->phase = Touch::Phase::began;
    return;
  }
  touches_.push_back({fingerId, position, Touch::Phase::began});
}

void Input::touchMove(int fingerId, Vec2 position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->position = position;
  // A touch that began this frame stays began while it moves, so code polling once a frame still
  // sees the start.
  if (t->phase == Touch::Phase::stationary) t->phase = Touch::Phase::moved;
}

void Input::touchUp(int fingerId, Vec2 position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->position = position;
  t->phase = Touch::Phase::ended;
}

void Input::press(Key key) {
  if (key == Key::unknown) return;
  // insert tells whether the key was new, so pressing a held key again gives no second down edge.
  if (held_.insert(key).second) down_.insert(key);
}

void Input::release(Key key) {
  if (held_.erase(key) > 0) up_.insert(key);
}

void Input::pressMouse(int button) {
  if (!validButton(button)) return;
  if (!mouseHeld_[button]) mouseDown_[button] = true;
  mouseHeld_[button] = true;
}

void Input::releaseMouse(int button) {
  if (!validButton(button)) return;
  if (mouseHeld_[button]) mouseUp_[button] = true;
  mouseHeld_[button] = false;
}

void Input::releaseAll() {
  // Loops over a copy because release erases from held_ while the loop runs.
  for (Key k : std::set<Key>(held_)) release(k);
  for (int b = 0; b < 3; ++b) releaseMouse(b);
}

bool Input::rawMouseButton(int button) const { return validButton(button) && mouseHeld_[button]; }
bool Input::getMouseButton(int button) const { return rawMouseButton(button) && !holdClaimed_[button]; }
bool Input::getMouseButtonDown(int button) const {
  // pointerClaimed_ hides every button during the claimed frame; holdClaimed_ goes on hiding a
  // claimed button in later frames, through its release.
  return rawMouseButtonDown(button) && !pointerClaimed_ && !holdClaimed_[button];
}
bool Input::getMouseButtonUp(int button) const {
  return rawMouseButtonUp(button) && !pointerClaimed_ && !holdClaimed_[button];
}
bool Input::rawMouseButtonDown(int button) const { return validButton(button) && mouseDown_[button]; }
bool Input::rawMouseButtonUp(int button) const { return validButton(button) && mouseUp_[button]; }

float Input::getAxisRaw(std::string_view axis) const {
  float value = 0.0f;
  if (keysClaimed_) return value;
  if (axis == "Horizontal") {
    // Right and D together still give 1, not 2, and opposite directions cancel to 0. Other axis
    // names read 0.
    if (getKey(Key::right) || getKey(Key::d)) value += 1.0f;
    if (getKey(Key::left) || getKey(Key::a)) value -= 1.0f;
  } else if (axis == "Vertical") {
    if (getKey(Key::up) || getKey(Key::w)) value += 1.0f;
    if (getKey(Key::down) || getKey(Key::s)) value -= 1.0f;
  }
  return value;
}

Key Input::keyFromSdl(int code) {
  // Maps by offset, so letters, digits and F-keys must stay contiguous and in order in Key: SDLK_c
  // is SDLK_a + 2 and becomes Key::a + 2, which is Key::c.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::a) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::alpha0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::f1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE: return Key::space;
    case SDLK_ESCAPE: return Key::escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::enter;
    case SDLK_BACKSPACE: return Key::backspace;
    case SDLK_TAB: return Key::tab;
    case SDLK_DELETE: return Key::deleteKey;
    case SDLK_LEFT: return Key::left;
    case SDLK_RIGHT: return Key::right;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    case SDLK_LSHIFT: return Key::leftShift;
    case SDLK_RSHIFT: return Key::rightShift;
    case SDLK_LCTRL: return Key::leftControl;
    case SDLK_RCTRL: return Key::rightControl;
    default: return Key::unknown;
  }
}

bool Input::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_KEYDOWN:
      if (!event.key.repeat) press(keyFromSdl(event.key.keysym.sym));
      break;
    case SDL_KEYUP: release(keyFromSdl(event.key.keysym.sym)); break;
    case SDL_MOUSEMOTION: mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      const int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      if (event.type == SDL_MOUSEBUTTONDOWN) pressMouse(button); else releaseMouse(button);
      break;
    }
    case SDL_MOUSEWHEEL: wheel_ += static_cast<float>(event.wheel.y); break;
    case SDL_TEXTINPUT: typed_ += event.text.text; break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int finger = static_cast<int>(event.tfinger.fingerId);
      // With the default 1280 by 720 size, a finger at (0.5, 0.5) lands at pixel (640, 360).
      const Vec2 at{event.tfinger.x * screenSize_.x, event.tfinger.y * screenSize_.y};
      if (event.type == SDL_FINGERDOWN) touchDown(finger, at);
      else if (event.type == SDL_FINGERMOTION) touchMove(finger, at);
      else touchUp(finger, at);
      break;
    }
    default: break;
  }
  return false;
}

}  // namespace engine
