#pragma once
// The frame of the give, steal, learn and surgeon panels, which stand over the
// game: a root filling its parent, the game dimmed behind it, and a dark box of
// the given size in the middle.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

struct dimmedBox {
  engine::GameObject* root = nullptr;
  engine::GameObject* box = nullptr;
};

dimmedBox makeDimmedBox(engine::GameObject& parent, const std::string& name, engine::Vec2 boxSize);
