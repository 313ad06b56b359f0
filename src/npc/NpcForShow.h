#pragma once
// A figure that only shows a randomly dressed character, with no stats and
// no controller: the maps place it (their "SHOWFIGURES" objects) to stand
// about in town. On its first enable it picks a gender, that gender's
// animation set and random clothes, sword, head and face, and after every
// frame's animation it swaps each sprite the animation chose for the same
// frame of the chosen sets. When `followed`, the main follow camera follows it.

#include <random>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class NpcForShow : public engine::Component {
 public:
  // The name of the map layer whose objects become figures, and the object type.
  static constexpr const char* kLayer = "SHOWFIGURES";
  static constexpr const char* kType = "figure";
  // The feet stand this far under the figure's middle.
  static constexpr float kFeetBelow = 1.45f;

  engine::SpriteSheet Body, Leg, Sword, Head, Eyes, Hair, Access;
  engine::Handle<engine::SpriteRenderer> sword, body, leg, head, mount, eyes, hair, access;
  bool followed = false;
  bool allSet = false;

  // A figure under `parent` standing on `ground` (its feet there).
  static NpcForShow* create(engine::GameObject& parent, const std::string& name, engine::Vec3 ground, bool followed);
  // A village's people that only stand about are figures among the map's
  // people ("NPC"), and go and come with them.
  static constexpr const char* kPeopleLayer = "NPC";
  // Makes a figure of every "figure" object of the map's "SHOWFIGURES" and
  // "NPC" layers, standing on the object's point, followed when its
  // "followed" is set.
  static void dressFigures(engine::GameObject& grid);
  // The map object is a figure's point (no character is made for it).
  static bool isFigurePoint(const engine::GameObject& point);

  // The gender drawn (1 male, 0 female), and the cloth, sword and face indices.
  int gender() const { return gender_; }

  void onEnable() override;
  void lateUpdate() override;

 private:
  engine::Routine setUp();
  void bindParts();
  int draw(int low, int high);
  std::mt19937 looks_;
  int gender_ = 0;
  bool started_ = false;
};
