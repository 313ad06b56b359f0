/*
 * Dresses a character in steps that build on each other: takeRenderers finds the part renderers,
 * loadSheets picks the sheets from the stats, and reskin swaps the sprites. The link between clip
 * and sheet is the frame number of the sprite a part shows at that moment. A part that was not
 * found stays null and is skipped.
 */
#include "actors/characterLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"

namespace {

// Null both for a missing child and for a child without a sprite renderer, so callers test one
// pointer.
engine::SpriteRenderer* rendererOf(engine::GameObject& root, const char* name) {
  engine::GameObject* part = root.findChild(name);
  return part ? part->get<engine::SpriteRenderer>() : nullptr;
}

// The sheet's sprite of frame n, or null for a frame it lacks.
engine::SpritePtr frameOf(const engine::SpriteSheet& sheet, int n) {
  if (n < 0 || n >= static_cast<int>(sheet.size())) return nullptr;
  return sheet[static_cast<size_t>(n)];
}

// The part takes the sheet's sprite of frame n when the sheet has one.
void dress(engine::SpriteRenderer* part, const engine::SpriteSheet& sheet, int n) {
  if (!part) return;
  if (engine::SpritePtr sprite = frameOf(sheet, n)) part->sprite = std::move(sprite);
}

// -1 means no part or no sprite, which is why reskin tests for >= 0 before dressing.
int shownFrame(const engine::SpriteRenderer* part) { return part && part->sprite ? part->frameNumber() : -1; }

}  // namespace

void characterLook::takeRenderers(engine::GameObject& root) {
  sword = rendererOf(root, "sword");
  body = rendererOf(root, "body");
  leg = rendererOf(root, "leg");
  head = rendererOf(root, "head");
  mount = rendererOf(root, "mount");
  eyes = rendererOf(root, "eyes");
  hair = rendererOf(root, "hair");
  acess = rendererOf(root, "acess");
}

void characterLook::orderRenderers() {
  // With the body at 5 the accessory gets 6; with the head at 10, hair and eyes get 11, the mount
  // 9 and its trail 8. The mount is set before the trail, whose order derives from it.
  if (acess && body) acess->sortingOrder = body->sortingOrder + 1;
  if (head) {
    if (hair) hair->sortingOrder = head->sortingOrder + 1;
    if (eyes) eyes->sortingOrder = head->sortingOrder + 1;
    if (mount) mount->sortingOrder = head->sortingOrder - 1;
  }
  if (!mount) return;
  if (engine::GameObject* trail = mount->gameObject().child(0))
    if (auto* drawn = trail->get<engine::SpriteRenderer>()) drawn->sortingOrder = mount->sortingOrder - 1;
}

void characterLook::loadSheets(const CharacterStats& stats) {
  Head = stats.getHeadSprite();
  Eyes = stats.getFace(0);
  Hair = stats.getFace(1);
  Access = stats.getFace(2);
  // Clothes come in tiers of 20 levels of the worn pieces.
  const bool male = stats.getGender() != 0;
  // Integer division picks the tier: level 19 gives 0, level 20 gives 1 and level 45 gives 2.
  Body = everythingDatabase::getDressed(stats.getArmorLv() / 20, male, 0);
  Leg = everythingDatabase::getDressed(stats.getPantsLv() / 20, male, 1);
  Sword = everythingDatabase::getDressed(stats.getWeaponLv() / 20, male, 2);
}

void characterLook::reskin() {
  const int bodyFrame = shownFrame(body);
  if (bodyFrame >= 0) dress(body, Body, bodyFrame);
  const int legFrame = shownFrame(leg);
  if (legFrame >= 0) dress(leg, Leg, legFrame);
  const int swordFrame = shownFrame(sword);
  if (swordFrame >= 0) dress(sword, Sword, swordFrame);
  // The head's frame also drives the accessory, hair and eyes, so the face stays in step with the
  // head whatever those parts showed before.
  const int headFrame = shownFrame(head);
  if (headFrame >= 0) {
    dress(head, Head, headFrame);
    dress(acess, Access, headFrame);
    dress(hair, Hair, headFrame);
    dress(eyes, Eyes, headFrame);
  }
  // The sword under the feet is the equipped sword.
  const int mountFrame = shownFrame(mount);
  if (mountFrame >= 0) dress(mount, Sword, mountFrame);
}

int characterLook::GetMaxSortingOrder() const { return sword ? sword->sortingOrder : 0; }

// One below the mount is where orderRenderers puts the trail.
int characterLook::GetMinSortingOrder() const { return mount ? mount->sortingOrder - 1 : 0; }
