#pragma once
// The body of a humanoid, put together from sprite sheets that follow its
// looks: the animation clips show sprites named by frame number, and after
// each frame's animation every part takes the same-numbered sprite of the
// character's own sheet (shirt, pants, sword, head, eyes, hair, accessory).
// The character controller takes this on as one of its parts.

#include <string>

#include "engine/render/Sprite.h"

class CharacterStats;
namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class characterLook {
 public:
  // The character's own sheets: element n is the sprite of frame n.
  engine::SpriteSheet Body, Leg, Sword, Head, Eyes, Hair, Access;
  // The renderers of the body parts; `mount` is the sword ridden when flying,
  // and its first child draws the trail.
  engine::SpriteRenderer* sword = nullptr;
  engine::SpriteRenderer* body = nullptr;
  engine::SpriteRenderer* leg = nullptr;
  engine::SpriteRenderer* head = nullptr;
  engine::SpriteRenderer* mount = nullptr;
  engine::SpriteRenderer* eyes = nullptr;
  engine::SpriteRenderer* hair = nullptr;
  engine::SpriteRenderer* acess = nullptr;

  // Takes the renderers of the parts named "sword", "body", "leg", "head",
  // "mount", "eyes", "hair" and "acess" among the character's children.
  void takeRenderers(engine::GameObject& root);
  // The drawing order of the face and the mount by the body and the head:
  // accessory one above the body, hair and eyes one above the head, the
  // mount one below the head and its trail one below the mount.
  void orderRenderers();
  // The head, face parts and clothes of the stats' looks.
  void loadSheets(const CharacterStats& stats);
  // Each part takes its sheet's sprite of the frame it shows now; a part
  // showing no numbered sprite, or a frame its sheet lacks, keeps its sprite.
  void reskin();

  int GetMaxSortingOrder() const;
  int GetMinSortingOrder() const;
};
