/*
 * Loads a map over successive engine updates, one stage per call to advance(): the file text, the
 * parsed map and the built but inactive root are handed on through members. After building, the
 * load holds until activation is allowed, then swaps the new root for the old ones. Success and
 * failure both end with done_ set and the update hook removed.
 */
#include "engine/physics/TileMapLoad.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"

namespace engine {
namespace {

// Progress after each stage: read, parsed, built.
constexpr float kReadProgress = 0.3f;
constexpr float kParsedProgress = 0.6f;
constexpr float kHeldProgress = 0.9f;

}  // namespace

std::shared_ptr<TileMapLoad> TileMapLoad::start(std::string sceneName, std::filesystem::path file, Decorate decorate) {
  std::shared_ptr<TileMapLoad> load(new TileMapLoad(std::move(sceneName), std::move(file), std::move(decorate)));
  Engine* engine = Engine::current();
  if (!engine) {
    load->fail("no engine is running");
    return load;
  }
  // The hook holds the load only weakly: dropping the last handle cancels it.
  std::weak_ptr<TileMapLoad> weak = load;
  load->hookId_ = engine->addUpdateHook(-100, [weak] {
    // The locked pointer keeps the load alive until advance() returns, even if the last outside
    // handle is dropped during the call, for instance by the decorate callback.
    if (auto self = weak.lock()) self->advance();
  });
  return load;
}

TileMapLoad::TileMapLoad(std::string sceneName, std::filesystem::path file, Decorate decorate)
    : sceneName_(std::move(sceneName)), file_(std::move(file)), decorate_(std::move(decorate)) {}

TileMapLoad::~TileMapLoad() {
  // Once done_ is set the root is no longer the load's to remove: a live map stays in the scene
  // when its handle goes, and fail() has already destroyed a failed one.
  if (Engine* engine = Engine::current(); engine && hookId_) engine->removeHook(hookId_);
  // A cancelled load leaves nothing half built behind.
  if (!done_) GameObject::destroy(root_.get());
}

void TileMapLoad::advance() {
  if (done_) return;
  switch (stage_) {
    case 0: read(); break;
    case 1: parse(); break;
    case 2: build(); break;
    default:
      if (activationAllowed_) activate();
      return;
  }
  // A failed stage leaves stage_ alone. After build() it becomes 3, the holding stage, so
  // activation comes at the earliest one call after building.
  if (!done_) ++stage_;
}

void TileMapLoad::read() {
  text_ = files::readAll(file_);
  if (!text_) return fail("Tile map " + file_.string() + ": cannot be read");
  progress_ = kReadProgress;
}

void TileMapLoad::parse() {
  std::string problem;
  auto parsed = TileMap::parse(*text_, file_.string(), &problem);
  // The text is not needed beyond this point, so it is freed before the scene objects are built.
  text_.reset();
  // TileMap::parse has logged the problem itself, hence `logged` is true.
  if (!parsed) return fail(problem, true);
  map_ = std::make_shared<TileMap>(std::move(*parsed));
  progress_ = kParsedProgress;
}

void TileMapLoad::build() {
  Scene* scene = Scene::current();
  if (!scene) return fail("no scene to build " + sceneName_ + " in");
  GameObject* root = scene->createObject(sceneName_);
  // Inactive until it goes live: nothing in it wakes, draws or collides yet.
  root->setActive(false);
  root_ = Handle<GameObject>(root);
  instantiateTileMap(map_, root);
  if (decorate_) decorate_(*root, *map_);
  progress_ = kHeldProgress;
}

void TileMapLoad::activate() {
  GameObject* root = root_.get();
  Scene* scene = Scene::current();
  // The hold can last many frames, so the root is looked up again through its handle before any
  // old root is touched.
  if (!root || !scene) return fail("the map " + sceneName_ + " was destroyed before it went live");
  std::vector<GameObject*> old;
  for (const auto& r : scene->roots())
    if (r.get() != root && !r->survivesSceneLoad()) old.push_back(r.get());
  for (GameObject* o : old) {
    // Out of the physics world and the draw list now, deleted at the frame's end.
    o->setActive(false);
    GameObject::destroy(o);
  }
  scene->setName(sceneName_);
  root->setActive(true);
  progress_ = 1.0f;
  done_ = true;
  if (Engine* engine = Engine::current(); engine && hookId_) engine->removeHook(hookId_);
  hookId_ = 0;
}

void TileMapLoad::fail(std::string message, bool logged) {
  if (!logged) Log::error(message);
  error_ = std::move(message);
  failed_ = true;
  done_ = true;
  progress_ = 1.0f;
  GameObject::destroy(root_.get());
  if (Engine* engine = Engine::current(); engine && hookId_) engine->removeHook(hookId_);
  hookId_ = 0;
}

}  // namespace engine
