/*
 * Runs an animator over a small hand-built character in steps of 0.1 s, then reads back the sprite
 * shown, the normalized time and the events received. SetUp builds a two-layer controller shared
 * by the tests; one that needs other clips, states or transitions copies it, changes the copy and
 * installs that. The animator is disabled after set-up, so time moves through step() alone, except
 * in the test that gives it back to the engine loop. Sprite clips play at 10 frames per second, so
 * at speed 1 a step is one frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestSupport.h"

namespace {

// Each sprite is named by its index, which lets shownFrame() tell later which one is on screen.
engine::SpriteSheet animatorSheet(int count) {
  engine::SpriteSheet sheet;
  for (int n = 0; n < count; ++n) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::to_string(n);
    sheet.push_back(sprite);
  }
  return sheet;
}

// Six frames at 10 per second: 0.6 s long.
std::shared_ptr<engine::AnimationClip> clip(const std::string& name, int frames, bool loop, int firstFrame = 0,
                                            const std::string& path = "body") {
  auto c = std::make_shared<engine::AnimationClip>();
  c->name = name;
  c->frameRate = 10.0f;
  c->loop = loop;
  // Sprites are made from zero and the leading ones cut off, so names keep their offset:
  // firstFrame 10 with 6 frames leaves "10" to "15". Giving clips separate ranges makes a frame
  // number show which clip it came from.
  engine::SpriteSheet sheet = animatorSheet(firstFrame + frames);
  c->addFrames(path, engine::SpriteSheet(sheet.begin() + firstFrame, sheet.end()));
  return c;
}

class AnimatorRecorder : public engine::Component, public engine::AnimationEventReceiver {
 public:
  bool onAnimationEvent(const engine::AnimationEvent& event) override {
    // Joining the function name and step number lets one comparison check which events came, in
    // what order and when.
    calls.push_back(event.functionName + "@" + std::to_string(frame));
    return true;
  }
  std::vector<std::string> calls;
  int frame = 0;
};

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto controller = std::make_shared<engine::AnimatorController>();
    auto idle = clip("idle", 4, true);
    auto atk0 = clip("atk0", 6, false, 10);
    // At 10 frames per second frame 3 starts at 0.3 s and the clip ends at 0.6 s, so at speed 1
    // these fall on steps 3 and 6.
    atk0->addEventAtFrame(3, "triggerOnAtk");
    atk0->addEventAtEnd("doneAnim");
    controller->addClip(idle);
    controller->addClip(atk0);
    controller->addClip(clip("legatk", 3, false, 20, "leg"));
    engine::AnimatorLayer body;
    body.name = "Body";
    // State name first, clip name second: play() is given "atk", while setOverride() is given
    // "atk0".
    body.states = {{"idle", "idle"}, {"atk", "atk0"}};
    body.defaultState = "idle";
    engine::AnimatorLayer leg;
    leg.name = "Leg";
    // An index into the controller's layers, so body must stay first in the list below. Only "atk"
    // has a leg clip; in "idle" this layer plays nothing.
    leg.syncedLayer = 0;
    leg.syncedClips = {{"atk", "legatk"}};
    controller->layers = {body, leg};
    this->controller = controller;

    character = engine::GameObject::create("character");
    engine::GameObject::create("body", character)->add<engine::SpriteRenderer>();
    engine::GameObject::create("leg", character)->add<engine::SpriteRenderer>();
    recorder = character->add<AnimatorRecorder>();
    animator = character->add<engine::Animator>();
    animator->setController(controller);
    animator->setEnabled(false);  // stepped by hand
  }

  // Steps the animator one 0.1 s frame at a time, numbering the frames.
  void step(int count) {
    for (int n = 0; n < count; ++n) {
      // Counted before advancing, so an event raised during the first step is recorded as @1
      // rather than @0.
      ++recorder->frame;
      animator->advance(0.1f);
    }
  }
  int shownFrame() { return character->findChild("body")->get<engine::SpriteRenderer>()->frameNumber(); }

  std::shared_ptr<const engine::AnimatorController> controller;
  engine::GameObject* character = nullptr;
  AnimatorRecorder* recorder = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, FrameEventsFireOnTheirFramesAndTimeReachesOneAtTheEnd) {
  animator->play("atk", 0);
  step(2);
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(shownFrame(), 12);
  step(1);  // 0.3 s: frame 3 starts
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"triggerOnAtk@3"});
  EXPECT_EQ(shownFrame(), 13);
  step(2);
  // Five steps make 0.5 s of 0.6 s, about 0.83.
  EXPECT_LT(animator->normalizedTime(0), 1.0f);
  step(1);  // 0.6 s: the end
  EXPECT_NEAR(animator->normalizedTime(0), 1.0f, 1e-4f);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"triggerOnAtk@3", "doneAnim@6"}));
  step(3);  // holds the last frame, fires nothing more
  EXPECT_EQ(shownFrame(), 15);
  EXPECT_EQ(recorder->calls.size(), 2u);
  // Time is not clamped when a clip that doesn't loop ends: nine steps give 0.9 / 0.6 = 1.5 while
  // the picture holds.
  EXPECT_GT(animator->normalizedTime(0), 1.0f);
}

TEST_F(AnimatorTest, SpeedTwoHalvesTheTime) {
  animator->speed = 2.0f;
  animator->play("atk", 0);
  // Each step now covers 0.2 s of the clip. The event at 0.3 s falls inside step 2 (0.2 to 0.4 s),
  // so it must fire when passed over, not only when hit exactly; the end at 0.6 s comes on step 3.
  step(3);
  EXPECT_NEAR(animator->normalizedTime(0), 1.0f, 1e-4f);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"triggerOnAtk@2", "doneAnim@3"}));
}

TEST_F(AnimatorTest, SyncedLayerFollowsTheStateWithItsOwnClip) {
  animator->play("atk", 0);
  // Read before any step: the synced layer reports the new state as soon as play() returns.
  EXPECT_EQ(animator->currentStateName(1), "atk");
  step(3);
  // The leg clip is three frames long, so it ends first.
  EXPECT_NEAR(animator->normalizedTime(1), 1.0f, 1e-4f);
  // Both layers have run 0.3 s, but each measures it against its own clip: 0.3 / 0.3 on the leg,
  // 0.3 / 0.6 on the body.
  EXPECT_NEAR(animator->normalizedTime(0), 0.5f, 1e-4f);
  animator->play("idle", 0);
  EXPECT_EQ(animator->currentClip(1), nullptr);
}

TEST_F(AnimatorTest, OverrideSwapsAtk0AndIgnoresUnknownNames) {
  auto overrides = std::make_shared<engine::AnimatorOverrideController>(controller, "combo-1");
  auto swing = clip("swing2", 2, false, 30);
  EXPECT_TRUE(overrides->setOverride("atk0", swing));
  EXPECT_FALSE(overrides->setOverride("nosuchclip", swing));
  animator->setOverrideController(overrides);
  animator->play("atk", 0);
  step(1);
  // The replacement holds sprites "30" and "31"; after 0.1 s its second frame shows, where atk0
  // would show 11.
  EXPECT_EQ(shownFrame(), 31);
  EXPECT_EQ(animator->currentClip(0), swing);
  step(1);
  EXPECT_NEAR(animator->normalizedTime(0), 1.0f, 1e-4f);
  // The pairs list every clip of the base, replaced or not.
  int replaced = 0;
  // The base has idle, atk0 and legatk. An entry with no replacement has a null clip, so only atk0
  // counts here.
  for (const auto& [name, clip] : overrides->overrides()) replaced += clip != nullptr;
  EXPECT_EQ(overrides->overrides().size(), 3u);
  EXPECT_EQ(replaced, 1);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerCycle) {
  auto controllerWithLoop = std::make_shared<engine::AnimatorController>(*controller);
  // Same name as the clip already in the copied controller, so the "idle" state finds this one
  // with its event.
  auto looping = clip("idle", 4, true);
  looping->addEventAtFrame(0, "playEventSound");
  controllerWithLoop->addClip(looping);
  animator->setController(controllerWithLoop);
  step(1);
  step(8);  // two more cycles of 0.4 s
  // The event at frame 0 fires in the first step, then each time the 0.4 s clip wraps, at 0.4 s
  // and 0.8 s. Nine steps reach 0.9 s, short of the next wrap.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"playEventSound@1", "playEventSound@4", "playEventSound@8"}));
}

TEST_F(AnimatorTest, TransitionsOnParametersAndTriggers) {
  auto withTransitions = std::make_shared<engine::AnimatorController>(*controller);
  withTransitions->parameters = {{"attack", engine::AnimatorParameterType::trigger, 0},
                                 {"speed", engine::AnimatorParameterType::floating, 0}};
  engine::AnimatorTransition toAtk{"idle", "atk", {{engine::AnimatorCondition::Mode::ifTrue, "attack", 0}}};
  // With no conditions to meet, this one waits on the clip alone: it leaves "atk" once normalized
  // time reaches 1.
  engine::AnimatorTransition back{"atk", "idle", {}, true, 1.0f};
  withTransitions->layers[0].transitions = {toAtk, back};
  animator->setController(withTransitions);
  // A step with the trigger unset must leave the state alone, which shows that the condition is
  // what holds the transition back.
  step(1);
  EXPECT_EQ(animator->currentStateName(0), "idle");
  animator->setTrigger("attack");
  step(1);
  EXPECT_EQ(animator->currentStateName(0), "atk");
  EXPECT_FALSE(animator->getBool("attack"));  // consumed
  // Six steps are the 0.6 s of atk0, enough for the way back to be taken.
  step(6);
  EXPECT_EQ(animator->currentStateName(0), "idle");
}

TEST_F(AnimatorTest, RunsInTheLoopAndStopsWhenDisabled) {
  animator->setEnabled(true);
  animator->play("atk", 0);
  // The loop advances the enabled animator without step(): three frames of 0.1 s are half of 0.6
  // s. Once it is disabled, three more frames must not move that figure.
  frames(3, 0.1f);
  EXPECT_NEAR(animator->normalizedTime(0), 0.5f, 1e-3f);
  animator->setEnabled(false);
  frames(3, 0.1f);
  EXPECT_NEAR(animator->normalizedTime(0), 0.5f, 1e-3f);
}

class Fader : public engine::Component, public engine::AnimatedValueReceiver {
 public:
  void setAnimatedValue(const std::string& name, float v) override { values[name] = v; }
  std::map<std::string, float> values;
};

TEST_F(AnimatorTest, NumberTracksMoveFadeAndReachNamedValues) {
  auto clipWithNumbers = std::make_shared<engine::AnimationClip>();
  clipWithNumbers->name = "fading";
  clipWithNumbers->loop = false;
  // Set by hand because this clip has number tracks and no sprite frames.
  clipWithNumbers->length = 1.0f;
  clipWithNumbers->floatTracks.push_back({"body", engine::AnimatedProperty::positionY, {{0, 0}, {1, 2}}});
  clipWithNumbers->floatTracks.push_back({"body", engine::AnimatedProperty::alpha, {{0, 1}, {1, 0}}});
  // The empty path means the animator's own object, where the Fader sits; the other two tracks
  // name the "body" child.
  engine::FloatTrack named{"", engine::AnimatedProperty::named, {{0, 0}, {1, 10}}};
  named.name = "fill";
  clipWithNumbers->floatTracks.push_back(named);
  auto withNumbers = std::make_shared<engine::AnimatorController>(*controller);
  withNumbers->addClip(clipWithNumbers);
  withNumbers->layers[0].states.push_back({"fading", "fading"});
  auto* fader = character->add<Fader>();
  animator->setController(withNumbers);
  animator->play("fading", 0);
  // Half way through the 1 s clip, each track is half way between its keys: height 0 to 2 gives 1,
  // alpha 1 to 0 gives 0.5, "fill" 0 to 10 gives 5.
  step(5);
  engine::GameObject* body = character->findChild("body");
  EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(body->get<engine::SpriteRenderer>()->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(fader->values["fill"], 5.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStateChangesNothing) {
  animator->play("atk", 0);
  step(1);
  animator->play("nosuchstate", 0);
  EXPECT_EQ(animator->currentStateName(0), "atk");
}

}  // namespace
