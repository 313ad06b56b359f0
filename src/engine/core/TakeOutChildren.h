#pragma once

namespace engine {

class GameObject;

// Takes every child out of `parent` at once: each is switched off and
// detached now (so a list rebuilt in the same frame starts empty) and
// destroyed at the end of the frame. A null parent does nothing.
void takeOutChildren(GameObject* parent);

}  // namespace engine
