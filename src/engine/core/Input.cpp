#include "engine/core/Input.h"

#include <SDL.h>

namespace engine {
namespace {
Input* g_input = nullptr;
bool validButton(int b) { return b >= 0 && b < 3; }
}  // namespace

Input::Input() { g_input = this; }
Input::~Input() {
  if (g_input == this) g_input = nullptr;
}
Input* Input::current() { return g_input; }

void Input::beginFrame() {
  down_.clear();
  up_.clear();
  for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  wheel_ = 0.0f;
  pointerClaimed_ = false;
  typed_.clear();
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::ended; });
  for (Touch& t : touches_) t.phase = Touch::Phase::stationary;
}

void Input::press(Key key) {
  if (key == Key::unknown) return;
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
  for (Key k : std::set<Key>(held_)) release(k);
  for (int b = 0; b < 3; ++b) releaseMouse(b);
}

bool Input::getMouseButton(int button) const { return validButton(button) && mouseHeld_[button]; }
bool Input::getMouseButtonDown(int button) const { return rawMouseButtonDown(button) && !pointerClaimed_; }
bool Input::getMouseButtonUp(int button) const { return rawMouseButtonUp(button) && !pointerClaimed_; }
bool Input::rawMouseButtonDown(int button) const { return validButton(button) && mouseDown_[button]; }
bool Input::rawMouseButtonUp(int button) const { return validButton(button) && mouseUp_[button]; }

float Input::getAxisRaw(std::string_view axis) const {
  float value = 0.0f;
  if (axis == "Horizontal") {
    if (getKey(Key::right) || getKey(Key::d)) value += 1.0f;
    if (getKey(Key::left) || getKey(Key::a)) value -= 1.0f;
  } else if (axis == "Vertical") {
    if (getKey(Key::up) || getKey(Key::w)) value += 1.0f;
    if (getKey(Key::down) || getKey(Key::s)) value -= 1.0f;
  }
  return value;
}

Key Input::keyFromSdl(int code) {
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
    default: break;
  }
  return false;
}

}  // namespace engine
