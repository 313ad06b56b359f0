/*
 * Places dressed figures on the map's figure points and keeps their sprites in the chosen clothes.
 * dressFigures finds the points and create builds a rig under each, and enabling the new component
 * starts the setUp routine. That routine waits for the database, draws the looks, loads the sprite
 * sets and binds the part renderers. Its last step raises allSet, the flag that lets lateUpdate
 * begin swapping sprites.
 */
#include "npc/NpcForShow.h"

#include <cmath>
#include <cstdint>

#include "art/HumanoidArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/Animator.h"
#include "engine/render/Animation.h"
#include "engine/render/CameraRig.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "game/figureFrames.h"
#include "toolbox/StaticToolConstants.h"
#include "world/CameraOnload.h"

namespace {

// Drawn as large as the people of the map.
constexpr float kFigureScale = 1.75f;
// The controller folder of the figure's gender.
constexpr const char* kControllerFolder = "MAINANIMATION/OfficialANIM/Animator/";
// Face sets are drawn from 0 to this.
constexpr int kLastFace = 4;


engine::SpriteRenderer* rendererOf(engine::GameObject& root, const char* part) {
  engine::GameObject* child = root.findChild(part);
  return child ? child->get<engine::SpriteRenderer>() : nullptr;
}

// A missing part and a part with no sprite both give -1, so callers need no null check of their
// own.
int frameShown(engine::SpriteRenderer* part) { return part && part->sprite ? part->frameNumber() : -1; }

// When the set has no frame of that number, the part keeps the sprite it already shows.
void showFrame(engine::SpriteRenderer* part, const engine::SpriteSheet& set, int n) {
  if (engine::SpritePtr frame = figureFrames::frameOf(set, n)) part->sprite = std::move(frame);
}

}  // namespace

NpcForShow* NpcForShow::create(engine::GameObject& parent, const std::string& name, engine::Vec3 ground, bool follow) {
  engine::GameObject* root = engine::GameObject::create(name, &parent);
  // The root is the figure's middle, so it is lifted by the feet offset: ground at y 10 puts the
  // root at 11.45.
  root->transform().setPosition({ground.x, ground.y + kFeetBelow, ground.z});
  art::HumanoidArt::buildRig(*root, true);
  for (const char* part : {"leg", "body", "acess", "head", "eyes", "hair", "sword", "mount"})
    if (engine::GameObject* p = root->findChild(part)) {
      p->transform().setLocalScale({kFigureScale, kFigureScale, 1.0f});
      p->transform().setLocalPosition({0.0f, -0.05f, 0.0f});
    }
  // The root is inactive while the component is added, so that `followed` is in place before
  // onEnable starts the set-up that reads it.
  root->setActive(false);
  auto* figure = root->add<NpcForShow>();
  figure->followed = follow;
  root->setActive(true);
  return figure;
}

bool NpcForShow::isFigurePoint(const engine::GameObject& point) {
  const auto* record = point.get<engine::TileMapObject>();
  return record && record->object.type == kType;
}

// Figures are added under their point, not under the layer, so the layer's child count stays fixed
// during the loop. A point that already holds a child named "figure" is skipped, which makes a
// second call on the same map add no doubles.
void NpcForShow::dressFigures(engine::GameObject& grid) {
  for (const char* name : {kLayer, kPeopleLayer}) {
    engine::GameObject* layer = grid.findChild(name);
    if (!layer) continue;
    for (int n = 0; n < layer->childCount(); ++n) {
      engine::GameObject* point = layer->child(n);
      if (!isFigurePoint(*point) || point->findChild("figure")) continue;
      create(*point, "figure", point->transform().position(),
             point->get<engine::TileMapObject>()->object.properties.getBool("followed"));
    }
  }
}

void NpcForShow::onEnable() {
  // Being switched off and on again does not redraw the looks; the figure keeps its first gender
  // and clothes.
  if (started_) return;
  started_ = true;
  allSet = false;
  startRoutine(setUp(), "setUp");
}

void NpcForShow::bindParts() {
  engine::GameObject& root = gameObject();
  body = rendererOf(root, "body");
  leg = rendererOf(root, "leg");
  sword = rendererOf(root, "sword");
  mount = rendererOf(root, "mount");
  head = rendererOf(root, "head");
  eyes = rendererOf(root, "eyes");
  hair = rendererOf(root, "hair");
  // The child is spelled "acess" here and in create; the lookup is by name, so the spellings must
  // stay alike.
  access = rendererOf(root, "acess");
}

// Both ends are included: draw(0, 1) gives 0 or 1.
int NpcForShow::draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(looks_); }

engine::Routine NpcForShow::setUp() {
  while (!everythingDatabase::i) co_await engine::nextFrame();
  // The looks come from a source of their own, seeded from the game's seed
  // and the figure's place: dressing a figure shifts no other draw.
  const engine::Vec3 at = transform().position();
  // The place is taken in sixteenths of a unit, then mixed into one number: a figure at (2, 3)
  // gives 32 * 131 + 48 = 4240. Negative coordinates wrap round in the unsigned type, which is
  // well defined.
  const auto place = static_cast<std::uint64_t>(std::llround(at.x * 16.0f)) * 131u + static_cast<std::uint64_t>(std::llround(at.y * 16.0f));
  const std::uint64_t seed = engine::Random::shared().seedValue() * 1000003u + place;
  // The generator keeps 32 bits of a seed, so the upper half is folded into the lower rather than
  // lost.
  looks_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
  // The order of the draws is part of the result: adding, removing or moving one changes the looks
  // that the same seed and place give.
  gender_ = draw(0, 1);
  const bool male = gender_ == 1;
  if (auto* animator = gameObject().get<engine::Animator>()) {
    animator->setController(
        engine::AnimationLibrary::shared().controller(std::string(kControllerFolder) + (male ? "MaleA" : "FemaleA")));
    animator->advance(0.0f);
  }
  // One draw serves both body and leg so that they match, while the sword gets its own. Index 0 is
  // left out of both draws.
  const int cloth = draw(1, StaticTool::clothCount - 1);
  Body = everythingDatabase::getDressed(cloth, male, 0);
  Leg = everythingDatabase::getDressed(cloth, male, 1);
  Sword = everythingDatabase::getDressed(draw(1, StaticTool::clothCount - 1), male, 2);
  Head = everythingDatabase::getHead(male);
  Eyes = everythingDatabase::getFace(draw(0, kLastFace), male, 0);
  Hair = everythingDatabase::getFace(draw(0, kLastFace), male, 1);
  Access = everythingDatabase::getFace(draw(0, kLastFace), male, 2);
  bindParts();
  // If the scene, the rig or its main camera is missing, the figure is still dressed and just goes
  // unfollowed.
  if (followed) {
    engine::Scene* scene = engine::Scene::current();
    engine::GameObject* rig = scene ? scene->find(CameraOnload::kTemplate) : nullptr;
    const CameraOnload* cameras = rig ? rig->get<CameraOnload>() : nullptr;
    if (engine::FollowCamera* camera = cameras ? cameras->vcamMain.get() : nullptr) camera->setFollowTarget(&gameObject());
  }
  // Raised last, because lateUpdate must not run on empty sets or unbound parts.
  allSet = true;
}

void NpcForShow::lateUpdate() {
  if (!allSet) return;
  figureFrames::parts<engine::SpriteRenderer> p;
  p.body = body.get();
  p.leg = leg.get();
  p.sword = sword.get();
  p.mount = mount.get();
  p.head = head.get();
  p.eyes = eyes.get();
  p.hair = hair.get();
  p.access = access.get();
  // The mount is handed over as a part but has no set here: eight parts, seven sets.
  const figureFrames::sets from{&Body, &Leg, &Sword, &Head, &Eyes, &Hair, &Access};
  figureFrames::swap(p, from, frameShown, showFrame);
}
