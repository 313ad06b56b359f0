/*
 * Exercises the sound manager on a small set of generated clips and reads the results from its
 * players and from the audio history. The manager fills its effect table when it is created and
 * loads a background by the next frame. Effects use a volume that updateSfxVolume takes from the
 * preferences, so the tests store a preference first, update, and then play. The history records
 * each started sound, and tests that count plays clear it first. The last test runs the same calls
 * through the real mixer.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/BeginScene.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolHelpers.h"

namespace {

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;

// The clip holds 44100 samples for each second at a constant level: 1.25 s make 55125 samples. The
// length that playSfx returns is checked against these seconds.
AudioClipPtr tone(const std::string& name, float seconds) {
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.2f));
}

// A small sound set in the shared library: one clip per effect folder and three backgrounds.
void fillLibrary() {
  // The library is shared by the whole process, so it is emptied before the set goes in.
  engine::AudioLibrary& library = engine::AudioLibrary::shared();
  library.clear();
  library.add("SOUND/combo/hit", tone("hit", 0.3f));
  library.add("SOUND/movement/jump", tone("jump", 0.5f));
  library.add("SOUND/skill/fire", tone("fire", 1.25f));
  library.add("SOUND/UI/click", tone("click", 0.1f));
  // The backgrounds lie directly under SOUND/ and not in one of the effect folders, which keeps
  // them out of the manager's effect table.
  for (const char* background : {"bamboo", "forest", "rain"})
    library.add(std::string("SOUND/") + background, tone(background, 3.0f));
}

// A manager as the first scene holds it: its two players and the click clip.
SoundManager* makeManager(const std::string& name = "SoundManager") {
  // The component is added before its players and click clip are set. This works because the first
  // background reaches its player only in a later frame, so makeManager has to finish before a
  // frame runs.
  GameObject* object = GameObject::create(name);
  auto* manager = object->add<SoundManager>();
  manager->backgroundPlayer = GameObject::create("background", object)->add<AudioSource>();
  manager->UIPlayer = GameObject::create("ui", object)->add<AudioSource>();
  manager->butClick = engine::AudioLibrary::shared().clip("SOUND/UI/click");
  return manager;
}

int timesPlayed(const std::string& clip) {
  // A play counts even when its volume is 0, so a silent sound still adds to the result.
  const auto& history = engine::Audio::current().history();
  return static_cast<int>(std::count_if(history.begin(), history.end(), [&](const auto& p) { return p.clip == clip; }));
}

// The history must not be empty, as back() on an empty container is undefined.
const engine::AudioPlay& lastPlay() { return engine::Audio::current().history().back(); }

class SoundManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fillLibrary();
  }
  void TearDown() override {
    // The engine ends first and the library is emptied after it, so no player is left when the
    // clips are let go.
    EngineTest::TearDown();
    engine::AudioLibrary::shared().clear();
  }
};

TEST_F(SoundManagerTest, CreationFillsTheTableTakesTheInstanceAndStartsTheFirstBackground) {
  SoundManager* manager = makeManager();
  EXPECT_EQ(SoundManager::i, manager);
  std::vector<std::string> names;
  for (const auto& [name, clip] : manager->audioDatabase) names.push_back(name);
  // The table is ordered by name and filled without any frame having run. The three backgrounds
  // are not in it.
  EXPECT_EQ(names, (std::vector<std::string>{"click", "fire", "hit", "jump"}));
  EXPECT_EQ(manager->currentBackSound, nullptr) << "still loading";
  frames(1);
  ASSERT_NE(manager->currentBackSound, nullptr);
  EXPECT_EQ(manager->currentBackSound->name(), "bamboo");
  EXPECT_EQ(manager->backgroundPlayer->clip, manager->currentBackSound);
  EXPECT_TRUE(manager->backgroundPlayer->loop);
  EXPECT_TRUE(manager->backgroundPlayer->isPlaying());

  SoundManager* second = makeManager("another");
  EXPECT_EQ(SoundManager::i, manager) << "an instance already set stays";
  EXPECT_EQ(second->audioDatabase.size(), 4u);
  // The second manager is still alive here, yet the instance becomes null: the remaining manager
  // does not move up into its place.
  GameObject::destroy(&manager->gameObject());
  frames(1);
  EXPECT_EQ(SoundManager::i, nullptr);
}

TEST_F(SoundManagerTest, ADuplicateClipNameIsLoggedTheFirstKeptAndLoadingGoesOn) {
  // The table is keyed by the clip's name and not by its path, so combo/hit and skill/hit clash.
  // Both are called "hit", and only the pointer kept here can show which of them stayed.
  const AudioClipPtr first = engine::AudioLibrary::shared().clip("SOUND/combo/hit");
  engine::AudioLibrary::shared().add("SOUND/skill/hit", tone("hit", 2.0f));
  engine::AudioLibrary::shared().add("SOUND/skill/zap", tone("zap", 0.2f));
  engine::LogCapture log;
  SoundManager* manager = makeManager();
  EXPECT_EQ(log.count("\"hit\""), 1);
  EXPECT_EQ(manager->audioDatabase.at("hit"), first);
  EXPECT_EQ(manager->audioDatabase.count("zap"), 1u) << "the rest of the folder still loads";
  EXPECT_EQ(manager->audioDatabase.count("click"), 1u) << "and the folders after it";
  frames(1);
  ASSERT_NE(manager->currentBackSound, nullptr) << "the first background still starts";
  EXPECT_TRUE(manager->backgroundPlayer->isPlaying());
}

TEST_F(SoundManagerTest, BackgroundRequestsReleaseTheHeldClipAndOnlyTheLatestTakesThePlayer) {
  SoundManager* manager = makeManager();
  frames(1);
  // This copy adds one owner. The library and this variable make a use_count of 2, so a higher
  // number below would mean that the manager, a player or a pending load still holds the clip.
  const AudioClipPtr bamboo = manager->currentBackSound;
  ASSERT_NE(bamboo, nullptr);

  manager->playBackgroundAudio("");
  frames(1);
  EXPECT_EQ(manager->currentBackSound, bamboo) << "the empty name changes nothing";
  EXPECT_TRUE(manager->backgroundPlayer->isPlaying());

  manager->playBackgroundAudio("forest");
  EXPECT_EQ(manager->currentBackSound, nullptr) << "released at once";
  EXPECT_FALSE(manager->backgroundPlayer->isPlaying()) << "silence while the new one loads";
  EXPECT_EQ(bamboo.use_count(), 2) << "only the library and this test hold the old clip";
  frames(1);
  ASSERT_NE(manager->currentBackSound, nullptr);
  EXPECT_EQ(manager->currentBackSound->name(), "forest");

  const AudioClipPtr rain = engine::AudioLibrary::shared().clip("SOUND/rain");
  engine::Audio::current().clearHistory();
  // Both requests are made before a frame runs, so two loads are open at once. Whichever finishes
  // first, only the later request may reach the player.
  manager->playBackgroundAudio("bamboo");
  manager->playBackgroundAudio("rain");  // before the first load is done
  frames(2);
  EXPECT_EQ(manager->currentBackSound, rain);
  EXPECT_EQ(manager->backgroundPlayer->clip, rain);
  EXPECT_EQ(timesPlayed("bamboo"), 0) << "the superseded load never touched the player";
  EXPECT_EQ(timesPlayed("rain"), 1);
  EXPECT_EQ(bamboo.use_count(), 2) << "and let go of its clip";

  // The request lets go of rain before it is known that the new name fails, so the old background
  // does not come back.
  manager->playBackgroundAudio("nosuch");
  frames(2);
  EXPECT_EQ(manager->currentBackSound, nullptr) << "a failed load leaves the background silent";
  EXPECT_FALSE(manager->backgroundPlayer->isPlaying());
}

TEST_F(SoundManagerTest, StoredVolumesSilenceTheirOwnSounds) {
  struct Case {
    int volume;  // stored percentage, -1 for absent
    int sfx;
    float background;
    float effect;
  };
  // Percentages become factors, so 60 gives 0.6 and 40 gives 0.4. A key that is absent counts as 0
  // and is silent. The mixed rows show that neither volume affects the other's sounds.
  const Case cases[] = {
      {0, 0, 0, 0}, {0, 100, 0, 1}, {60, 0, 0.6f, 0}, {100, 40, 1, 0.4f}, {-1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SoundManager* manager = makeManager();
    for (const auto& [key, value] : {std::pair{"volume", c.volume}, std::pair{"sfx", c.sfx}}) {
      // The key has to be deleted and not just left alone, since the case before has stored a
      // value under it.
      if (value < 0)
        engine->preferences().deleteKey(key);
      else
        StaticTool::savePlayPref(key, value);
    }
    // Effects take over their volume here, while the background takes its own when its load is
    // done, so both preferences have to be stored before this point.
    manager->updateSfxVolume();
    frames(1);  // the background loads and takes the stored volume
    EXPECT_NEAR(manager->backgroundPlayer->volume(), c.background, 1e-6f) << c.volume;

    auto* source = GameObject::create("actor")->add<AudioSource>();
    manager->playSfx("hit", *source, 1.0f, false);
    EXPECT_NEAR(lastPlay().volume, c.effect, 1e-6f) << c.sfx;
    manager->playButtonClick();
    EXPECT_EQ(lastPlay().clip, "click");
    EXPECT_NEAR(lastPlay().volume, c.effect, 1e-6f) << c.sfx;
    // Without this the next case's manager would find the instance already set, and the old
    // background would go on playing.
    GameObject::destroy(&manager->gameObject());
    GameObject::destroy(&source->gameObject());
    frames(1);
  }
}

TEST_F(SoundManagerTest, EffectsAreSilentUntilTheFirstVolumeUpdate) {
  StaticTool::savePlayPref("sfx", 100);
  SoundManager* manager = makeManager();
  auto* source = GameObject::create("actor")->add<AudioSource>();
  manager->playSfx("hit", *source, 1.0f, false);
  EXPECT_FALSE(lastPlay().audible());
  // The silent play left its product, 0, on the source. Without this reset the next play would
  // multiply 0 again and stay silent whatever the effect volume is.
  source->setVolume(1.0f);
  manager->updateSfxVolume();
  manager->playSfx("hit", *source, 1.0f, false);
  EXPECT_TRUE(lastPlay().audible());
}

TEST_F(SoundManagerTest, PlaySfxScalesTheSourceAndReturnsTheClipLength) {
  StaticTool::savePlayPref("sfx", 50);
  SoundManager* manager = makeManager();
  manager->updateSfxVolume();
  auto* source = GameObject::create("actor")->add<AudioSource>();
  source->setVolume(0.5f);
  // The source's 0.5 times the effect volume of 0.5 gives 0.25. The returned length is the clip's
  // own 1.25 s and is not shortened by the pitch of 1.5.
  EXPECT_FLOAT_EQ(manager->playSfx("fire", *source, 1.5f, true), 1.25f);
  EXPECT_FLOAT_EQ(source->volume(), 0.25f) << "the product stays on the source";
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);
  EXPECT_TRUE(source->loop);
  frames(150, 0.02f);  // 3 s, well past the clip's length
  EXPECT_TRUE(source->isPlaying()) << "a loop goes on until the source is stopped";

  // The source still carries 0.25 from the play before, which would otherwise be scaled a second
  // time.
  source->setVolume(1.0f);
  EXPECT_FLOAT_EQ(manager->playSfx("jump", *source, 1.0f, false), 0.5f);
  // The loop flag belongs to the source and not to one sound, so the one-shot changes it although
  // the source keeps its old clip.
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(source->clip->name(), "fire") << "a one-shot overlaps what the source plays";
  EXPECT_EQ(lastPlay().clip, "jump");
}

TEST_F(SoundManagerTest, AnUnknownClipIsLoggedOncePerNameAndPlaysNothing) {
  StaticTool::savePlayPref("sfx", 100);
  SoundManager* manager = makeManager();
  manager->updateSfxVolume();
  auto* source = GameObject::create("actor")->add<AudioSource>();
  source->setVolume(0.7f);
  engine::Audio::current().clearHistory();
  engine::LogCapture log;
  // An unknown name returns a length of 0, which callers can tell from a real clip. The message
  // comes once for each name, whether the play is looped or not, so a sound missing in a busy
  // scene does not flood the log.
  EXPECT_EQ(manager->playSfx("nosuch", *source, 1.0f, false), 0.0f);
  EXPECT_EQ(manager->playSfx("nosuch", *source, 1.0f, true), 0.0f);
  EXPECT_EQ(manager->playSfx("other", *source, 1.0f, false), 0.0f);
  EXPECT_EQ(manager->playSfx("", *source, 1.0f, false), 0.0f);
  EXPECT_EQ(log.count("\"nosuch\""), 1);
  EXPECT_EQ(log.count("\"other\""), 1);
  EXPECT_EQ(log.lines().size(), 2u) << "the empty name is not an error";
  EXPECT_FLOAT_EQ(source->volume(), 0.7f);
  EXPECT_TRUE(engine::Audio::current().history().empty());
}

TEST_F(SoundManagerTest, AButtonRegisteredTwiceClicksTwice) {
  StaticTool::savePlayPref("sfx", 100);
  SoundManager* manager = makeManager();
  manager->updateSfxVolume();
  auto* once = GameObject::create("once")->add<engine::ui::Button>();
  auto* twice = GameObject::create("twice")->add<engine::ui::Button>();
  // Each call adds one more listener without looking for an earlier one. One press of each button
  // therefore makes 1 + 2 = 3 clicks.
  manager->addButtonClickSound(*once);
  manager->addButtonClickSound(*twice);
  manager->addButtonClickSound(*twice);
  engine::Audio::current().clearHistory();
  once->press();
  EXPECT_EQ(timesPlayed("click"), 1);
  twice->press();
  EXPECT_EQ(timesPlayed("click"), 3);
  EXPECT_TRUE(manager->UIPlayer->isPlaying()) << "the clicks overlap on the one player";

  // The buttons outlive the manager and keep their listeners, so a listener has to notice that its
  // manager is gone before it uses it.
  GameObject::destroy(&manager->gameObject());
  frames(1);
  twice->press();  // the manager is gone: the listeners do nothing
  EXPECT_EQ(timesPlayed("click"), 3);
}

TEST_F(SoundManagerTest, TheInstanceGivesTheUiItsClickSound) {
  engine::ui::UiSystem ui(*engine);
  StaticTool::savePlayPref("sfx", 0);
  SoundManager* manager = makeManager();
  manager->updateSfxVolume();
  auto* button = GameObject::create("ok")->add<engine::ui::Button>();
  // The button is given no manager here. It gets the sound through the shared instance, so after
  // the manager is destroyed a press plays nothing.
  button->addClickSound();
  engine::Audio::current().clearHistory();
  button->press();
  // The click is recorded once even though the effect volume is 0: a silent setting lowers the
  // volume but does not skip the play.
  ASSERT_EQ(timesPlayed("click"), 1);
  EXPECT_FALSE(lastPlay().audible()) << "at the stored effect volume";
  GameObject::destroy(&manager->gameObject());
  frames(1);
  button->press();
  EXPECT_EQ(timesPlayed("click"), 1);
}

TEST_F(SoundManagerTest, TheFirstSceneHoldsTheOneManagerWithTheGamesSounds) {
  // The small set is removed first, so the names checked below can come only from what the first
  // scene loads.
  engine::AudioLibrary::shared().clear();
  registerScenes(scene());
  ASSERT_TRUE(scene().loadNow(kBeginScene));
  SoundManager* manager = SoundManager::i;
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->gameObject().survivesSceneLoad());
  ASSERT_NE(manager->butClick, nullptr);
  EXPECT_EQ(manager->audioDatabase.at("click"), manager->butClick);
  for (const char* effect : {"jump1", "swordslash", "pickup"}) EXPECT_EQ(manager->audioDatabase.count(effect), 1u) << effect;
  frames(1);
  ASSERT_NE(manager->currentBackSound, nullptr);
  EXPECT_EQ(manager->currentBackSound->name(), "bamboo");
  EXPECT_TRUE(manager->backgroundPlayer->isPlaying());
  // The manager survives a scene load, so the second visit meets the one from the first and must
  // not add another.
  ASSERT_TRUE(scene().loadNow(kBeginScene));
  EXPECT_EQ(scene().findObjectsOfType<SoundManager>().size(), 1u) << "a second visit adds no second manager";
}

TEST_F(SoundManagerTest, TheFirstSceneGivesAFirstStartHalfVolumesAndKeepsAStoredChoice) {
  engine::AudioLibrary::shared().clear();
  StaticTool::savePlayPref("sfx", 0);  // the player silenced effects earlier; "volume" was never stored
  registerScenes(scene());
  ASSERT_TRUE(scene().loadNow(kBeginScene));
  SoundManager* manager = SoundManager::i;
  ASSERT_NE(manager, nullptr);
  // The fallback of -1 would show that nothing is stored, so 50 means that the scene wrote the
  // value itself.
  EXPECT_EQ(StaticTool::loadPlayPref("volume", -1), 50);
  // A stored 0 is a choice and not a missing value, so the first-start default must not replace
  // it.
  EXPECT_EQ(StaticTool::loadPlayPref("sfx", -1), 0);
  EXPECT_FLOAT_EQ(manager->sfxVolume, 0.0f);
  frames(1);
  ASSERT_TRUE(manager->backgroundPlayer->isPlaying());
  EXPECT_FLOAT_EQ(manager->backgroundPlayer->volume(), 0.5f);
}

TEST(SoundManagerPlaybackTest, PlaysThroughTheMixerOnTheDummyDriver) {
  // The driver has to be chosen before the engine opens the audio device. The dummy driver needs
  // no sound hardware, and the last argument replaces a value already set.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing_support::TempFolder folder;
  engine::EngineOptions options = testing_support::softwareWindowOptions(folder.path(), 160, 90);
  fillLibrary();
  {
    // The inner block ends the engine, and the playback with it, before the library is emptied
    // below.
    engine::Engine engine(options);
    ASSERT_TRUE(engine::Audio::current().usingMixer());
    StaticTool::savePlayPref("volume", 80);
    StaticTool::savePlayPref("sfx", 100);
    SoundManager* manager = makeManager();
    manager->updateSfxVolume();
    engine.step(0.02f);
    EXPECT_TRUE(manager->backgroundPlayer->isPlaying());
    EXPECT_FLOAT_EQ(manager->backgroundPlayer->volume(), 0.8f);
    auto* source = GameObject::create("actor")->add<AudioSource>();
    // The same source plays first as a one-shot and then, after a stop, as a loop, so both ways of
    // starting a sound go through the mixer.
    EXPECT_FLOAT_EQ(manager->playSfx("fire", *source, 1.0f, false), 1.25f);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FLOAT_EQ(manager->playSfx("hit", *source, 1.0f, true), 0.3f);
    EXPECT_TRUE(source->isPlaying());
    manager->playButtonClick();
    EXPECT_TRUE(manager->UIPlayer->isPlaying());
  }
  engine::AudioLibrary::shared().clear();
}

}  // namespace
