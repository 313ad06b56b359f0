#pragma once
// The rules of a humanoid's blows that need no controller state of their
// own: the impact effect by weapon level, where the blow's box lands and whom
// it may hurt, the share of experience a team gets, and when the ground is
// probed. The character controller runs them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Controller2D;
class SwordHit;
class decoration;
class parentController2D;
namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

namespace characterStrike {

// What an impact showed: the pooled decoration and the pooled sword-hit
// effect, each null when none was shown.
struct impactShown {
  decoration* deco = nullptr;
  SwordHit* flash = nullptr;
};

// The impact effect at `point`, moved by a random x in [-1.5, 1.5] and y in
// [0, 0.8]: weapon levels 0, 1 and 3 play `impactAnim` on a pooled
// decoration; levels 1 to 4 play the sword-hit effect of index level - 1
// (shine, fire, ice, diamond), facing `facing` (the striker's horizontal
// scale); none beyond that or while lighting effects are off.
impactShown showImpact(int weaponLv, const std::string& impactAnim, engine::Vec3 point, float facing);

// Weapon level and impact animation of a weapon of that level requirement:
// level lvReq / 20, animation "hit" followed by the level.
struct meleeHit {
  int weaponLv = 0;
  std::string impactAnim;
};
meleeHit meleeHitOf(int lvReq);

// The colliders of the layers in `mask` overlapping the hit box, set at the
// striker's position plus the box's offset (x mirrored when facing left).
std::vector<engine::Collider2D*> blowColliders(engine::Vec3 striker, const engine::BoxCollider2D& hitB,
                                               std::uint32_t mask, bool facingRight);
// The actor a contact hurts: the collider must be on "AHurtBox" or
// "EHurtBox", its parent a valid target with an actor controller whose side
// the striker may hit. Null for anything else.
parentController2D* contactVictim(parentController2D& striker, engine::Collider2D& contact);

// What each other member of the team gets of the experience of a hit: half
// of an own hit's (rounded toward zero), and of another source's one sixth,
// at least 1.
std::int64_t teamShareOfOwnHit(std::int64_t exp);
std::int64_t teamShareOfOtherSource(std::int64_t exp);

// Whether the ground is probed on this step: when the body moves and more
// than `coolDown` steps went by, or more than `constSteps` steps went by.
bool groundCheckDue(int counter, engine::Vec2 velocity, int coolDown, int constSteps);
// One step of a character's ground check: probes and keeps the character
// inside the map when due, else counts the step.
void groundCheck(Controller2D& c);
// Spreads the characters' ground checks over different steps: `constSteps`
// a whole number from 30 to 69, `coolDown` from 2 to 4.
void drawGroundCheckSpacing(int& constSteps, int& coolDown);

}  // namespace characterStrike
