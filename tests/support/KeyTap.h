#pragma once
// A key tapped the way a player taps it: held down through one frame's input
// pass, let go after it, then one more frame so what the key opened settles.

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace testing_support {

inline void tapKey(engine::Engine& engine, engine::Key key, float delta = 0.02f) {
  bool pending = true;
  const int hook = engine.addInputHook(0, [&] {
    if (pending) engine.input().press(key);
    pending = false;
  });
  engine.step(delta);
  engine.input().release(key);
  engine.removeHook(hook);
  engine.step(delta);
}

}  // namespace testing_support
