#include "game/BeginScene.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "art/ProceduralSounds.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/Text.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "toolbox/PoolTemplates.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolHelpers.h"

namespace {

// Draws the game's name until the title menu takes over the screen.
class TitleBanner : public engine::Component {
 public:
  void onEnable() override {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return;
    pass_ = engine->addDrawPass(1000, [](engine::Renderer& renderer) {
      const std::string title = "Cultivation";
      const std::string hint = "Press Escape to quit";
      const engine::Vec2 titleSize = engine::FontLibrary::shared().measure(title, 48, true);
      const engine::Vec2 hintSize = engine::FontLibrary::shared().measure(hint, 20);
      const float cx = renderer.width() * 0.5f;
      const float cy = renderer.height() * 0.5f;
      renderer.text().draw(title, {cx - titleSize.x * 0.5f, cy - titleSize.y}, 48, engine::Color(0.95f, 0.85f, 0.45f), true);
      renderer.text().draw(hint, {cx - hintSize.x * 0.5f, cy + 20.0f}, 20, engine::Color(0.8f, 0.8f, 0.85f));
    });
  }
  void onDisable() override {
    if (engine::Engine* engine = engine::Engine::current(); engine && pass_) engine->removeHook(pass_);
    pass_ = 0;
  }

 private:
  int pass_ = 0;
};

// A first start has no stored volumes: both begin at half ("volume" for the
// background, "sfx" for effects and clicks). Then the manager takes them up.
void applyStoredVolumes(SoundManager& manager) {
  for (const char* key : {"volume", "sfx"})
    if (StaticTool::loadPlayPref(key, -1) == -1) StaticTool::savePlayPref(key, 50);
  manager.updateBackgroundVolume();
  manager.updateSfxVolume();
}

// The game's sound for the whole run, with its two players and the click clip.
void addSoundManager(engine::Scene& scene) {
  if (SoundManager::i) return;
  engine::AudioLibrary& sounds = engine::AudioLibrary::shared();
  if (!sounds.has("SOUND/bamboo")) art::ProceduralSounds::registerAll(sounds);
  engine::GameObject* object = scene.createObject("SoundManager");
  object->dontDestroyOnLoad();
  auto* manager = object->add<SoundManager>();
  manager->backgroundPlayer = scene.createObject("backgroundPlayer", object)->add<engine::AudioSource>();
  manager->UIPlayer = scene.createObject("UIPlayer", object)->add<engine::AudioSource>();
  manager->butClick = sounds.clip("SOUND/UI/click");
  applyStoredVolumes(*manager);
}

}  // namespace

void buildBeginScene(engine::Scene& scene) {
  StaticTool::removeStaleTemporaryFiles();
  engine::GameObject* central = scene.createObject("everythingDatabase");
  central->dontDestroyOnLoad();
  everythingDatabase* database = central->add<everythingDatabase>();
  database->loadContent(*central->add<ItemDatabase>(), engine::ContentFolder::path());
  central->add<SaveLoadSystem>();
  buildPools(scene);
  addSoundManager(scene);
  engine::GameObject* banner = scene.createObject("TitleBanner");
  banner->add<TitleBanner>();
}

void registerScenes(engine::Scene& scene) { scene.registerScene(kBeginScene, buildBeginScene); }

