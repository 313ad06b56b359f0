/*
 * Checks playback, clip storage, source volume and the generated sound library. One test opens the
 * real mixer on SDL's dummy driver; the fixture tests that play sounds use the engine's back end
 * without a mixer, which logs plays in a history and ends voices as frames advance. That history
 * belongs to the current Audio, so a test that reads entries by index depends on what was played
 * before in the same test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "art/ProceduralSounds.h"
#include "support/TestSupport.h"

namespace {

// A constant signal of seconds * 44100 samples, so the default of 0.5 s holds 22050.
engine::AudioClipPtr beep(float seconds = 0.5f) {
  return std::make_shared<engine::AudioClip>("beep", std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

TEST(AudioMixerTest, OpensOnTheDummyDriverAndPlaysAOneShotAndMusic) {
  // This has to come before the Audio is built, since SDL reads the variable when it opens its
  // audio driver.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Audio audio(engine::Audio::Mode::mixer);
  ASSERT_TRUE(audio.usingMixer());
  const engine::Audio::Voice voice = audio.play(beep(), 0.8f, false, 1.5f);
  EXPECT_NE(voice, 0);
  EXPECT_TRUE(audio.isPlaying(voice));
  audio.playMusic(beep(2.0f), 0.5f);
  EXPECT_TRUE(audio.musicPlaying());
  audio.stop(voice);
  EXPECT_FALSE(audio.isPlaying(voice));
  audio.stopMusic();
  EXPECT_FALSE(audio.musicPlaying());
  // Stopping does not erase the record: the one-shot stays at index 0 and the music at index 1.
  ASSERT_EQ(audio.history().size(), 2u);
  EXPECT_TRUE(audio.history()[1].music);
}

TEST(AudioClipTest, KeepsItsSamplesAtTheMixersSixteenBits) {
  const engine::AudioClip clip("steps", {-1.5f, -1.0f, -0.5f, 0.0f, 0.25f, 1.0f, 2.0f, 1.0f / 32767.0f}, 22050);
  // Values are clamped to -1..1, scaled by 32767 and rounded: 0.25 gives 8191.75 and is stored as
  // 8192, where truncation would give 8191. The lowest value is therefore -32767, not -32768.
  const std::vector<std::int16_t> expected = {-32767, -32767, -16384, 0, 8192, 32767, 32767, 1};
  EXPECT_EQ(clip.samples(), expected);
  EXPECT_FLOAT_EQ(clip.length(), 8.0f / 22050.0f);
  // Half the memory of the values it was made from.
  EXPECT_EQ(sizeof(clip.samples()[0]) * 2, sizeof(float));
}

class AudioTest : public testing_support::EngineTest {};

TEST_F(AudioTest, TheNullBackEndRecordsAndFadesWithDistance) {
  engine::Audio& audio = engine::Audio::current();
  ASSERT_FALSE(audio.usingMixer()) << "headless engines stay silent";
  auto* cameraObject = engine::GameObject::create("camera");
  cameraObject->add<engine::Camera>();
  cameraObject->transform().setPosition({0, 0, -10});
  struct Case {
    float distance;
    float expected;
  };
  // The fade is linear over 15 units: 7.5 gives 1 - 7.5 / 15 = 0.5, and 40 stays at 0 instead of
  // going negative. Distance 0 gives full volume although the camera sits at z -10, so depth does
  // not count.
  for (const Case c : {Case{0, 1.0f}, Case{7.5f, 0.5f}, Case{15, 0}, Case{40, 0}}) {
    audio.clearHistory();
    const engine::Audio::Voice voice = audio.playAt(beep(), {c.distance, 0, 0}, 1.0f);
    ASSERT_EQ(audio.history().size(), 1u);
    EXPECT_NEAR(audio.history()[0].volume, c.expected, 1e-5f) << c.distance;
    // A silent play still leaves a history entry, but the voice it returns is 0.
    EXPECT_EQ(voice == 0, c.expected == 0.0f) << "a silent one-shot does not play";
  }
}

TEST_F(AudioTest, NullVoicesEndAfterTheirLengthAtTheirSpeed) {
  engine::Audio& audio = engine::Audio::current();
  const engine::Audio::Voice slow = audio.play(beep(0.5f), 1, false, 1.0f);
  // At double speed the 0.5 s clip lasts 0.25 s, so it is over at the 0.3 s check while the normal
  // one runs on until 0.5 s.
  const engine::Audio::Voice fast = audio.play(beep(0.5f), 1, false, 2.0f);
  const engine::Audio::Voice looped = audio.play(beep(0.5f), 1, true);
  frames(15, 0.02f);  // 0.3 s
  EXPECT_TRUE(audio.isPlaying(slow));
  EXPECT_FALSE(audio.isPlaying(fast));
  frames(15, 0.02f);
  EXPECT_FALSE(audio.isPlaying(slow));
  EXPECT_TRUE(audio.isPlaying(looped));
}

TEST_F(AudioTest, SourceVolumeClampsAndStopEndsOneShots) {
  auto* object = engine::GameObject::create("actor");
  auto* source = object->add<engine::AudioSource>();
  source->setVolume(1.7f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->setVolume(-0.01f);
  EXPECT_EQ(source->volume(), 0.0f);
  source->setVolume(0.5f);
  source->clip = beep();
  source->loop = true;
  source->play();
  source->playOneShot(beep(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  const auto& history = engine::Audio::current().history();
  ASSERT_EQ(history.size(), 2u);
  // The one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25. Entry 0 is the
  // looping clip from play().
  EXPECT_NEAR(history[1].volume, 0.25f, 1e-5f);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ProceduralSoundsFillTheFoldersWithUniqueNames) {
  engine::AudioLibrary library;
  art::ProceduralSounds::registerAll(library);
  // One set spans all the folders, so a name used in two of them counts as a duplicate as well.
  std::set<std::string> names;
  for (const std::string& folder : art::ProceduralSounds::effectFolders()) {
    const auto clips = library.loadAll("SOUND/" + folder);
    EXPECT_GE(clips.size(), 3u) << folder;
    for (const auto& clip : clips) {
      EXPECT_TRUE(names.insert(clip->name()).second) << "duplicate " << clip->name();
      EXPECT_GT(clip->length(), 0.02f) << clip->name();
    }
  }
  for (const char* needed : {"jump1", "jump2", "jump3", "move", "fly", "flyidle", "fall", "earthsurge", "earthwall",
                             "swordslash", "swordhit", "thunderspread", "pickup", "useitem", "breakthrough", "bite",
                             "loikiepatk"})
    EXPECT_TRUE(names.count(needed)) << needed;
  bool loaded = false;
  library.loadByAddress("Assets/Resources_moved/SOUND/forest.wav").onCompleted([&](const auto& op) {
    loaded = !op.failed() && op.result()->length() > 5.0f;
  });
  // Both flags start out false, so a callback that has not run by the end of the next frame fails
  // the test too.
  bool failed = false;
  library.loadByAddress("Assets/Resources_moved/SOUND/nosuch.wav").onCompleted([&](const auto& op) { failed = op.failed(); });
  frames(1);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(failed);
}

}  // namespace
