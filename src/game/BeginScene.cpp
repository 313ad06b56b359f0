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
#include "world/DialogManagerv2.h"
#include "characters/EnemyDatabase.h"
#include "model/ItemDatabase.h"
#include "npc/NpcManager.h"
#include "npc/NpcPopulation.h"
#include "world/MissionContent.h"
#include "world/TaskAssets.h"
#include "toolbox/PoolTemplates.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "ui/canvasManager.h"
#include "world/MapContent.h"
#include "world/MapEnemies.h"
#include "world/MapManager.h"
#include "world/DialogManagerv2.h"
#include "world/SKYLAW.h"
#include "world/Spawner.h"
#include "world/worldTimer.h"

namespace {

// Draws the game's name until the player enters the world with Enter.
class TitleBanner : public engine::Component {
 public:
  void onEnable() override {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return;
    StaticTool::setLocalOnText("UI", "pressentertostart", this, [this](const std::string& text) { hint_ = text; });
    pass_ = engine->addDrawPass(1000, [this](engine::Renderer& renderer) {
      const std::string title = "Cultivation";
      const engine::Vec2 titleSize = engine::FontLibrary::shared().measure(title, 48, true);
      const engine::Vec2 hintSize = engine::FontLibrary::shared().measure(hint_, 20);
      const float cx = renderer.width() * 0.5f;
      const float cy = renderer.height() * 0.5f;
      renderer.text().draw(title, {cx - titleSize.x * 0.5f, cy - titleSize.y}, 48, engine::Color(0.95f, 0.85f, 0.45f), true);
      renderer.text().draw(hint_, {cx - hintSize.x * 0.5f, cy + 20.0f}, 20, engine::Color(0.8f, 0.8f, 0.85f));
    });
  }
  void onDisable() override {
    if (engine::Engine* engine = engine::Engine::current(); engine && pass_) engine->removeHook(pass_);
    pass_ = 0;
  }
  void update() override {
    const engine::Input* input = engine::Input::current();
    if (!input || !input->getKeyDown(engine::Key::enter) || !everythingDatabase::i) return;
    everythingDatabase::i->enterScene();
    gameObject().setActive(false);
  }

 private:
  int pass_ = 0;
  std::string hint_;
};

// The world's maps into the map manager, checked against their files.
void loadWorldMaps(MapManager& maps, EnemyDatabase& enemies) {
  const std::filesystem::path folder = engine::ContentFolder::path();
  maps.map = mapContent::load(folder);
  if (maps.map.empty()) return;
  mapContent::check(maps.map, folder);
  for (const std::string& fault : mapEnemies::linkEnemyLists(maps.map, enemies)) engine::Log::error(fault);
}

// The population of a new world into the NPC manager, checked against the
// skills and the towns; a faulty file leaves the player alone in the world.
void loadPopulation(NpcManager& population, const everythingDatabase& database, const MapManager& maps) {
  const std::filesystem::path folder = engine::ContentFolder::path();
  population.npcDatabase = npcPopulation::load(folder, database.skillDatabase);
  population.map = maps.map;
  if (population.npcDatabase.empty()) return;
  if (!npcPopulation::checkTowns(population.npcDatabase, maps.map, database.mapWithPlayerRespawn).empty())
    population.npcDatabase.resize(1);
}

// The missions' givers, receivers and targets against the population (its
// size: the player alone when it could not be read).
void checkMissionCharacters(const everythingDatabase& database, const NpcManager& population) {
  if (!database.tasks || population.npcDatabase.empty()) return;
  for (const std::string& fault :
       missionContent::checkCharacters(*database.tasks, static_cast<int>(population.npcDatabase.size())))
    engine::Log::error(fault);
}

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
  auto* enemies = central->add<EnemyDatabase>();
  database->loadContent(*central->add<ItemDatabase>(), engine::ContentFolder::path());
  central->add<SaveLoadSystem>();
  auto* maps = central->add<MapManager>();
  loadWorldMaps(*maps, *enemies);
  database->map = maps;
  auto* population = central->add<NpcManager>();
  loadPopulation(*population, *database, *maps);
  checkMissionCharacters(*database, *population);
  database->spw = central->add<Spawner>();
  central->add<worldTimer>();
  database->skylaw = central->add<SKYLAW>();
  engine::GameObject* dialogs = scene.createObject("DialogManager");
  dialogs->dontDestroyOnLoad();
  dialogs->add<DialogManagerv2>();
  engine::GameObject* canvas = scene.createObject("Canvas");
  canvas->dontDestroyOnLoad();
  database->canvas = canvas->add<canvasManager>();
  buildPools(scene);
  addSoundManager(scene);
  engine::GameObject* banner = scene.createObject("TitleBanner");
  banner->add<TitleBanner>();
}

void registerScenes(engine::Scene& scene) { scene.registerScene(kBeginScene, buildBeginScene); }

