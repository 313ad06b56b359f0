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
#include "game/EventHosts.h"
#include "game/MainMissions.h"
#include "game/SaveLoadSystem.h"
#include "game/SceneTemplates.h"
#include "game/TutorialDetector.h"
#include "online/RemoteConfigManager.h"
#include "game/everythingDatabase.h"
#include "world/DialogManagerv2.h"
#include "characters/EnemyDatabase.h"
#include "model/ItemDatabase.h"
#include "npc/NpcManager.h"
#include "npc/NpcPopulation.h"
#include "world/MissionContent.h"
#include "world/TaskAssets.h"
#include "game/PoolTemplates.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/canvasManager.h"
#include "world/MapContent.h"
#include "world/MapEnemies.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/DialogManagerv2.h"
#include "world/SKYLAW.h"
#include "world/Spawner.h"
#include "world/worldTimer.h"

namespace {

// The world's maps into the map manager, checked against their files.
void loadWorldMaps(MapManager& maps, EnemyDatabase& enemies) {
  const std::filesystem::path folder = engine::ContentFolder::path();
  maps.map = mapContent::load(folder);
  if (maps.map.empty()) return;
  mapContent::check(maps.map, folder);
  for (const std::string& fault : mapEnemies::linkEnemyLists(maps.map, enemies)) engine::Log::error(fault);
}

// The main missions' givers and monsters against the maps.
void checkMainMissions(const everythingDatabase& database, const MapManager& maps, const EnemyDatabase& enemies) {
  if (!database.tasks || maps.map.empty()) return;
  std::vector<std::string> kinds;
  for (const enemyData& e : enemies.getDatabase()) kinds.push_back(e.enemyName);
  for (const std::string& fault : mainMissions::checkAgainstMaps(*database.tasks, maps.map, kinds)) engine::Log::error(fault);
}

// The maps that hold the referees' events.
void checkEventHosts(const MapManager& maps) {
  if (maps.map.empty()) return;
  for (const std::string& fault : eventHosts::check(maps.map)) engine::Log::error(fault);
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
  auto* saves = central->add<SaveLoadSystem>();
  auto* maps = central->add<MapManager>();
  loadWorldMaps(*maps, *enemies);
  checkMainMissions(*database, *maps, *enemies);
  checkEventHosts(*maps);
  database->map = maps;
  sceneTemplates::registerAll();
  sceneTemplates::check();
  const startContent::start begin = startContent::load(engine::ContentFolder::path(), maps->map, MapManager::kDefaultMap);
  saves->initmap = begin.initmap;
  saves->initpos = begin.initpos;
  auto* population = central->add<NpcManager>();
  loadPopulation(*population, *database, *maps);
  checkMissionCharacters(*database, *population);
  database->spw = central->add<Spawner>();
  central->add<worldTimer>();
  central->add<SKYLAW>();
  central->add<TutorialDetector>();
  central->add<RemoteConfigManager>();
  engine::GameObject* dialogs = scene.createObject("DialogManager");
  dialogs->dontDestroyOnLoad();
  dialogs->add<DialogManagerv2>();
  engine::GameObject* canvas = scene.createObject("Canvas");
  canvas->dontDestroyOnLoad();
  canvas->add<engine::ui::Canvas>();
  canvas->add<canvasManager>();
#ifndef NDEBUG
  everythingDatabase::buildCheatPanel(*canvas);
#endif
  buildPools(scene);
  addSoundManager(scene);
}

void registerScenes(engine::Scene& scene) { scene.registerScene(kBeginScene, buildBeginScene); }

