// The whole road a player takes, through the real game loop on a fresh data
// folder: the title menu, an empty slot's "New character", character
// creation, the starting map with the player, the HUD and its monsters;
// walking, fighting a monster until it falls and leaves loot, taking the
// loot; leaving the game through Escape's question (which saves), starting
// it again and continuing the slot on the same map at the same place with
// the loot and the wounds. Once headless and once in a window under the dummy driver, which
// keeps pictures of the title, creation and the first map when
// CULTIVATION_ART_DIR is set.

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/EnemyControllerv3.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/BeginScene.h"
#include "game/MenuManager.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "skills/swordBoxBody.h"
#include "support/PoolFixture.h"
#include "support/Screenshots.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "support/TitleMenuSupport.h"
#include "game/objectPool.h"
#include "ui/canvasManager.h"
#include "model/StatsObject.h"
#include "ui/narrationEscape.h"
#include "ui/quitQuestion.h"
#include "world/DialogManagerv2.h"
#include "world/DropItem.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

constexpr int kRoadWidth = 640;
constexpr int kRoadHeight = 360;
constexpr float kRoadFrame = 1.0f / 50.0f;
// Close enough to a monster for the sword.
constexpr float kRoadReach = 1.0f;

// What the player carries: gold, spirit stones and every stack of the bag.
struct carried {
  std::int64_t gold = 0;
  std::int64_t gold1 = 0;
  std::vector<std::pair<std::string, std::int64_t>> bag;
  bool operator==(const carried&) const = default;
};

carried carriedBy(PlayerStats& stats) {
  carried c{stats.getGold(), stats.getGold1(), {}};
  if (const auto list = stats.inventory.sortedList())
    for (const auto& thing : *list)
      if (thing) c.bag.emplace_back(thing->itemName, thing->amount);
  return c;
}

// One run of the game: the engine with what the program adds to it (the
// interface, the tweens and Escape's question), on its first scene.
class gameRun {
 public:
  gameRun(const std::filesystem::path& folder, bool window) {
    const engine::EngineOptions options = window ? testing_support::softwareWindowOptions(folder, kRoadWidth, kRoadHeight)
                                                 : testing_support::headlessOptions(folder);
    engine = std::make_unique<engine::Engine>(options);
    engine::Time::setTargetFrameRate(80);
    ui = std::make_unique<engine::ui::UiSystem>(*engine);
    tweens = std::make_unique<engine::Tweens>(*engine);
    registerScenes(engine->scene());
    engine->scene().loadNow(kBeginScene);
    quitQuestion::install(*engine);
    if (window) engine->addDrawPass(9000, [this](engine::Renderer& r) { pixels = r.readPixels(); });
  }
  ~gameRun() {
    // The program's own ending: whoever keeps things hears of the quit.
    if (engine) engine->quit();
    tweens.reset();
    ui.reset();
    engine.reset();
  }

  void step(int frames = 1) {
    for (int n = 0; n < frames; ++n) engine->step(kRoadFrame);
  }
  void tap(engine::Key key) {
    testing_support::pressKeyOnce(*engine, key, [this] { step(); });
  }
  // Holds the key while `until` is false, at most `limit` frames.
  template <class Until>
  bool hold(engine::Key key, Until until, int limit) {
    engine->input().press(key);
    bool met = false;
    for (int n = 0; n < limit && !(met = until()); ++n) step();
    engine->input().release(key);
    step();
    return met;
  }
  // Walks toward x (A or D held) until within `reach` of it; whether it walks.
  bool walkToward(float x, float reach) {
    const float dx = x - player()->transform().position().x;
    engine::Input& input = engine->input();
    const bool right = dx > reach, left = dx < -reach;
    if (right) input.press(engine::Key::d); else input.release(engine::Key::d);
    if (left) input.press(engine::Key::a); else input.release(engine::Key::a);
    // Held up by a step of the ground: a jump, as a player would.
    const float x0 = player()->transform().position().x;
    stuck = (right || left) && std::fabs(x0 - lastX) < 1e-3f ? stuck + 1 : 0;
    lastX = x0;
    if (stuck > 10) {
      input.press(engine::Key::w);
      stuck = 0;
    } else {
      input.release(engine::Key::w);
    }
    return right || left;
  }
  void stopWalking() {
    engine->input().release(engine::Key::w);
    engine->input().release(engine::Key::d);
    engine->input().release(engine::Key::a);
  }
  void keep(const char* name) const {
    if (pixels.empty()) return;
    if (const char* dir = std::getenv("CULTIVATION_ART_DIR"); dir && *dir)
      testing_support::savePng(pixels, kRoadWidth, kRoadHeight, std::filesystem::path(dir) / name);
  }

  static everythingDatabase* db() { return everythingDatabase::i; }
  static PlayerControllerv4* player() { return db() ? db()->getPlayer() : nullptr; }
  static bool narrating() {
    canvasManager* ui = db() ? db()->canvas.get() : nullptr;
    return ui && !ui->narrationText().empty();
  }
  // The player stands on a map ready for play: loaded, the transition gone,
  // the world entered.
  static bool playable() {
    const everythingDatabase* central = db();
    const PlayerControllerv4* p = player();
    const canvasManager* ui = central ? central->canvas.get() : nullptr;
    return central && p && p->gameObject().activeInHierarchy() && central->mapLoaded && !central->map->isLoading() &&
           ui && !ui->transitionShown() && central->saveLoad->isInWorld();
  }
  // Frames until the map is playable, pressing Enter through any narration.
  bool untilPlayable(int limit = 3000) {
    for (int n = 0; n < limit; ++n) {
      if (narrating()) {
        tap(engine::Key::enter);
        continue;
      }
      if (playable() && n > 0) return true;
      step();
    }
    return false;
  }
  // The label of the slots' first context button (what Enter presses).
  static std::string firstSlotButton(const MenuManager& menu) {
    const engine::GameObject* row = menu.ButtonPanel.get();
    const engine::GameObject* button = row ? row->child(1) : nullptr;
    if (!button || !button->activeInHierarchy()) return "";
    const engine::GameObject* label = button->child(0);
    const auto* text = label ? label->get<engine::ui::Text>() : nullptr;
    return text ? text->text() : "";
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::ui::UiSystem> ui;
  std::unique_ptr<engine::Tweens> tweens;
  std::vector<std::uint32_t> pixels;
  float lastX = 0.0f;
  int stuck = 0;
};

class WholeRoadTest : public ::testing::TestWithParam<bool> {
 protected:
  void road();
  testing_support::TempFolder folder;
};

// The live monsters of the map, nearest to the player first.
std::vector<EnemyControllerv3*> monstersBy(engine::Scene& scene, float x) {
  std::vector<EnemyControllerv3*> alive;
  for (EnemyControllerv3* m : scene.findObjectsOfType<EnemyControllerv3>())
    if (m->gameObject().activeInHierarchy() && !m->isDied) alive.push_back(m);
  std::sort(alive.begin(), alive.end(), [x](const EnemyControllerv3* a, const EnemyControllerv3* b) {
    return std::fabs(a->transform().position().x - x) < std::fabs(b->transform().position().x - x);
  });
  return alive;
}

// Loot out of its pool, not yet taken.
DropItem* lootLying() {
  const objectPool* pools = objectPool::sharedI;
  if (!pools || !pools->dropPool) return nullptr;
  for (DropItem* d : testing_support::outOfPool(pools->dropPool->pool))
    if (d->gameObject().activeInHierarchy() && d->item && !d->picked) return d;
  return nullptr;
}

void WholeRoadTest::road() {
  const bool window = GetParam();
  std::string startMap;
  engine::Vec3 stood{};
  // The health and Ki the cultivator leaves with.
  float leftHp = 0.0f, leftKi = 0.0f;
  carried before;
  {
    gameRun run(folder.path(), window);
    ASSERT_TRUE(testing_support::untilStartedUp([&run] { run.step(); }));
    // The road is the cultivator's own fight: no resident walks up to talk
    // (do not disturb: "bother" 0 and with it "interact" 0, kept for the
    // second run too).
    ASSERT_NE(engine::Preferences::current(), nullptr);
    engine::Preferences::current()->setInt("bother", 0);
    engine::Preferences::current()->setInt("interact", 0);
    for (int n = 0; n < 300 && !testing_support::titleMenu(); ++n) run.step();
    ASSERT_TRUE(testing_support::titleMenu()) << "the title menu opens the game";
    run.step(20);
    run.keep("road-title.png");

    // Start: the three slots, the first one empty, offering a new character.
    run.tap(engine::Key::enter);
    ASSERT_TRUE(testing_support::untilSlotsShown([&run] { run.step(); }));
    MenuManager* menu = testing_support::titleMenu();
    ASSERT_EQ(menu->saveDisplay.size(), static_cast<size_t>(MenuManager::kSlotCount));
    EXPECT_FALSE(menu->saveDisplay[0].has_value()) << "a fresh data folder holds no save";
    run.step(2);
    EXPECT_EQ(gameRun::firstSlotButton(*menu), "New character");
    run.tap(engine::Key::enter);
    ASSERT_NE(testing_support::shownCreation(), nullptr) << "\"New character\" opens creation";
    run.step(30);
    run.keep("road-creation.png");
    ASSERT_TRUE(testing_support::finishCreation("Willowroot", "Pines"));

    // The first map: the player, the HUD and monsters.
    ASSERT_TRUE(run.untilPlayable());
    everythingDatabase* db = gameRun::db();
    PlayerControllerv4* p = gameRun::player();
    const SaveLoadSystem* saves = db->saveLoad.get();
    ASSERT_NE(saves->initmap, nullptr);
    startMap = saves->initmap->sceneName;
    EXPECT_EQ(run.engine->scene().name(), startMap);
    EXPECT_EQ(p->stats->characterName, "Willowroot");
    ASSERT_TRUE(db->canvas->hpbutton);
    EXPECT_TRUE(db->canvas->hpbutton->activeInHierarchy()) << "the HUD shows";
    EXPECT_FALSE(testing_support::titleMenu()) << "the title menu is gone";
    run.step(60);
    ASSERT_FALSE(monstersBy(run.engine->scene(), 0.0f).empty()) << "the start map has monsters";
    run.keep("road-first-map.png");

    // Walking.
    const float x0 = p->transform().position().x;
    run.hold(engine::Key::d, [&] { return p->transform().position().x > x0 + 1.0f; }, 200);
    EXPECT_GT(p->transform().position().x, x0 + 1.0f) << "D walks right";

    // Fighting: the nearest monster, until one falls and leaves loot; then
    // taking the loot by walking over it.
    bool looted = false;
    bool foughtKept = false;
    for (int kill = 0; kill < 8 && !looted; ++kill) {
      std::vector<EnemyControllerv3*> monsters;
      // The fallen come back after a while.
      for (int n = 0; n < 1500 && (monsters = monstersBy(run.engine->scene(), p->transform().position().x)).empty(); ++n)
        run.step();
      ASSERT_FALSE(monsters.empty());
      EnemyControllerv3* foe = monsters.front();
      // Up to it, then the sword (a swing holds the feet still).
      const carried held = carriedBy(*p->stats);
      DropItem* loot = nullptr;
      for (int n = 0; n < 6000 && !foe->isDied && !p->isDied; ++n) {
        if (p->target.get() != &foe->gameObject()) p->setTargetAlly(&foe->transform());
        if (run.walkToward(foe->transform().position().x, kRoadReach))
          run.engine->input().release(engine::Key::space);
        else
          run.engine->input().press(engine::Key::space);
        run.step();
        if (kill == 0 && !foughtKept && p->target.get() == &foe->gameObject() &&
            std::fabs(foe->transform().position().x - p->transform().position().x) < kRoadReach) {
          run.keep("road-first-fight.png");
          foughtKept = true;
        }
      }
      run.stopWalking();
      run.engine->input().release(engine::Key::space);
      ASSERT_FALSE(p->isDied) << "the new cultivator outlasts a court monster";
      ASSERT_TRUE(foe->isDied) << "the monster falls";
      // The loot is thrown out as it falls.
      loot = lootLying();
      if (!loot) continue;
      // It falls, lands and is taken when walked over.
      for (int n = 0; n < 1500 && carriedBy(*p->stats) == held; ++n) {
        if (loot->gameObject().activeInHierarchy() && !loot->isFalling)
          run.walkToward(loot->transform().position().x, 0.1f);
        run.step();
      }
      run.stopWalking();
      looted = !(carriedBy(*p->stats) == held);
      ASSERT_TRUE(looted) << "the loot is taken";
    }
    ASSERT_TRUE(looted) << "a fallen monster leaves loot";
    before = carriedBy(*p->stats);

    // Standing still, then Escape's question: Enter leaves, and saves.
    run.step(60);
    stood = p->transform().position();
    // Wounded by the fights (a last blow makes sure of it), and a little short of Ki.
    StatsObject& life = *p->getStats();
    life.setcurrenthp(std::min(life.getcurrenthp(), std::round(life.gethp() * 0.42f)));
    life.setcurrentki(std::round(life.getki() * 0.75f));
    leftHp = life.getcurrenthp();
    leftKi = life.getcurrentki();
    engine::LogCapture log;
    // The opening's narration may still wait for its last line: the first
    // Escape closes it, and asks nothing.
    canvasManager& hud = *everythingDatabase::i->canvas;
    if (narrationEscape::showing(hud)) {
      run.tap(engine::Key::escape);
      run.step(3);
      ASSERT_FALSE(narrationEscape::showing(hud));
      ASSERT_FALSE(run.engine->quitRequested());
    }
    run.tap(engine::Key::escape);
    run.step(3);
    run.tap(engine::Key::enter);
    EXPECT_TRUE(run.engine->quitRequested()) << "Enter on the question leaves";
    EXPECT_TRUE(log.contains("ALL SAVED AND CLEANED")) << "leaving saves";
  }

  // The game again: the slot goes on where the cultivator stood, loot and all.
  gameRun run(folder.path(), window);
  ASSERT_TRUE(testing_support::untilStartedUp([&run] { run.step(); }));
  ASSERT_EQ(engine::Preferences::current()->getInt("interact", -1), 0) << "the setting was kept";
  for (int n = 0; n < 300 && !testing_support::titleMenu(); ++n) run.step();
  run.tap(engine::Key::enter);
  ASSERT_TRUE(testing_support::untilSlotsShown([&run] { run.step(); }));
  MenuManager* menu = testing_support::titleMenu();
  ASSERT_TRUE(menu->saveDisplay[0].has_value()) << "the slot holds the save";
  EXPECT_EQ(menu->saveDisplay[0]->charName, "Willowroot");
  run.step(2);
  EXPECT_EQ(gameRun::firstSlotButton(*menu), "Enter the world");
  // Where the cultivator stands as the map is ready: a monster walking its
  // stretch may push it aside afterwards.
  std::optional<engine::Vec3> arrived;
  MapManager* maps = gameRun::db()->map.get();
  ASSERT_NE(maps, nullptr);
  maps->endMapChange.subscribe(this, "arrival", [&arrived] {
    if (PlayerControllerv4* q = gameRun::player()) arrived = q->transform().position();
  });
  run.tap(engine::Key::enter);
  EXPECT_EQ(testing_support::shownCreation(), nullptr) << "a filled slot continues";
  ASSERT_TRUE(run.untilPlayable());
  PlayerControllerv4* p = gameRun::player();
  EXPECT_EQ(run.engine->scene().name(), startMap) << "the same map";
  maps->endMapChange.unsubscribe(this, "arrival");
  ASSERT_TRUE(arrived.has_value()) << "the map change ends";
  // Across where it stood as it arrives; on the ground it stood on once it has
  // settled (a monster standing there lifts it for a moment).
  const engine::Vec3 at{arrived->x, p->transform().position().y, 0.0f};
  EXPECT_NEAR(at.x, stood.x, 0.05f) << "the same place";
  EXPECT_NEAR(at.y, stood.y, 0.1f);
  EXPECT_EQ(p->stats->characterName, "Willowroot");
  EXPECT_TRUE(carriedBy(*p->stats) == before) << "with the loot";
  // With the wounds it was left with (give or take what a few seconds heal).
  StatsObject& life = *p->getStats();
  EXPECT_NEAR(life.getcurrenthp(), leftHp, life.gethp() * 0.08f) << "of " << life.gethp();
  EXPECT_LT(life.getcurrenthp(), life.gethp() * 0.55f) << "not filled up";
  EXPECT_NEAR(life.getcurrentki(), leftKi, life.getki() * 0.08f) << "of " << life.getki();
  life.resethpmp();  // healed for the swords' fight below
  run.step(30);
  run.keep("road-continued.png");

  // The flying swords the court taught, after the slot's load: volleys go
  // out and every sword counts home, so the next volley may follow.
  ASSERT_TRUE(p->canRemote()) << "the swords are kept with the save";
  p->changeAtkType();
  run.step(30);
  ASSERT_NE(p->equipedRemoteAtk, nullptr);
  ASSERT_NE(p->equipedRemoteAtk->swordList, nullptr);
  const swordBoxBody& box = *p->equipedRemoteAtk->swordList;
  ASSERT_TRUE(box.activating) << "the swords are raised";
  int volleys = 0;
  bool out = false;
  for (int n = 0; n < 3000 && volleys < 3 && !p->isDied; ++n) {
    const auto monsters = monstersBy(run.engine->scene(), p->transform().position().x);
    if (!monsters.empty() && p->target.get() != &monsters.front()->gameObject())
      p->setTargetAlly(&monsters.front()->transform());
    // Space at a resident in reach opens its talk: the cultivator leaves it.
    if (DialogManagerv2* talk = DialogManagerv2::ins; talk && talk->isOnDialog) {
      run.engine->input().release(engine::Key::space);
      talk->leaveChoice();
    } else {
      run.engine->input().press(engine::Key::space);
    }
    run.step();
    if (!box.isAvailable()) out = true;
    if (out && box.isAvailable()) {
      ++volleys;
      out = false;
    }
  }
  run.engine->input().release(engine::Key::space);
  EXPECT_GE(volleys, 3) << "each volley came home (sent " << box.sentSwd << ", home " << box.returnswd << " of "
                        << box.maxSwd << ")";
}

TEST_P(WholeRoadTest, FromTheTitleThroughANewCharactersFirstFightToContinuingTheSlot) { road(); }

INSTANTIATE_TEST_SUITE_P(Runs, WholeRoadTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("InAWindow") : std::string("Headless");
                         });

}  // namespace
