/*
 * Checks object and component lifetime: hook order, activation, delayed destruction, the parent
 * and child tree, component lookup and scene loading. A recording component appends its tag and
 * hook name to a journal owned by the fixture, and tests compare that journal with the expected
 * sequence. Adding a component to an active object calls awake and onEnable at once, while start
 * waits for the next frame. Tests that need only later events clear the journal or count single
 * entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/TestSupport.h"

using engine::Component;
using engine::GameObject;
using engine::Handle;
using testing_support::EngineTest;

namespace {

// Records the hooks it receives into a shared journal.
class Recorder : public Component {
 public:
  // Keeps the bare journal pointer, so the journal has to live until the last hook, onDestroy
  // included, has run. The tag tells recorders apart when several objects share one journal.
  explicit Recorder(std::vector<std::string>* journal, std::string tag = "r") : journal_(journal), tag_(std::move(tag)) {}
  void awake() override { log("awake"); }
  void onEnable() override { log("onEnable"); }
  void start() override { log("start"); }
  void update() override { log("update"); }
  void fixedUpdate() override { log("fixedUpdate"); }
  void lateUpdate() override { log("lateUpdate"); }
  void onDisable() override { log("onDisable"); }
  void onDestroy() override { log("onDestroy"); }

 private:
  void log(const std::string& hook) { journal_->push_back(tag_ + ":" + hook); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

// Compares whole entries, tag included, so "child:update" does not count "child:fixedUpdate" or
// another recorder's update.
int countOf(const std::vector<std::string>& journal, const std::string& entry) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

class SceneTest : public EngineTest {
 protected:
  void TearDown() override { EngineTest::TearDown(); }
  std::vector<std::string> journal;  // outlives the objects that write to it
};

TEST_F(SceneTest, HooksRunInOrderOnAFirstFrame) {
  GameObject* object = GameObject::create("actor");
  object->add<Recorder>(&journal);
  ASSERT_EQ(journal, (std::vector<std::string>{"r:awake", "r:onEnable"}));
  // A frame of 0.02 s holds exactly one fixed step, so fixedUpdate shows up once; a longer frame
  // would repeat it.
  frames(1, 0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:awake", "r:onEnable", "r:start", "r:fixedUpdate", "r:update",
                                               "r:lateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectAwakesOnlyWhenActivated) {
  GameObject* object = GameObject::create("sleeper");
  object->setActive(false);
  object->add<Recorder>(&journal);
  frames(2);
  EXPECT_TRUE(journal.empty());
  // Activation runs the withheld awake and onEnable inside the call itself, with no frame needed
  // in between.
  object->setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:awake", "r:onEnable"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
  GameObject* parent = GameObject::create("parent");
  GameObject* child = GameObject::create("child", parent);
  child->add<Recorder>(&journal, "child");
  frames(1);
  // Drops the entries of the first frame, so that the checks below see just what the parent's
  // activation change causes.
  journal.clear();
  parent->setActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"child:onDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by its parent. That is how it comes back by itself when the
  // parent is activated again, with onEnable but without a second awake.
  EXPECT_TRUE(child->activeSelf());
  frames(2);
  EXPECT_EQ(countOf(journal, "child:update"), 0);
  parent->setActive(true);
  EXPECT_EQ(countOf(journal, "child:onEnable"), 1);
  EXPECT_EQ(countOf(journal, "child:awake"), 0);
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndEmptiesHandles) {
  GameObject* object = GameObject::create("doomed");
  auto* recorder = object->add<Recorder>(&journal);
  Handle<GameObject> objectHandle(object);
  Handle<Recorder> componentHandle(recorder);
  frames(1);
  GameObject::destroy(object);
  EXPECT_TRUE(objectHandle) << "still there until the frame ends";
  // Does the end-of-frame removal directly, so no further update can mix with the checks. The raw
  // object and recorder pointers dangle from here on; the handles turn empty instead.
  scene().flushDestroyed();
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(countOf(journal, "r:onDisable"), 1);
  EXPECT_EQ(countOf(journal, "r:onDestroy"), 1);
  EXPECT_EQ(scene().find("doomed"), nullptr);
}

TEST_F(SceneTest, ChildrenKeepTheirOrderAndAreFoundByIndexAndName) {
  GameObject* parent = GameObject::create("actor");
  GameObject* feet = GameObject::create("feet", parent);
  GameObject* hurt = GameObject::create("hurtbox", parent);
  GameObject* hit = GameObject::create("hitbox", parent);
  EXPECT_EQ(parent->childCount(), 3);
  EXPECT_EQ(parent->child(0), feet);
  EXPECT_EQ(parent->child(1), hurt);
  EXPECT_EQ(parent->child(2), hit);
  // An index outside 0 to childCount() - 1, negative ones included, gives null and not an error.
  EXPECT_EQ(parent->child(3), nullptr);
  EXPECT_EQ(parent->child(-1), nullptr);
  EXPECT_EQ(parent->findChild("hurtbox"), hurt);
  // Names must match in full: "hurt" does not find "hurtbox".
  EXPECT_EQ(parent->findChild("hurt"), nullptr);
  hit->setSiblingIndex(0);
  EXPECT_EQ(parent->child(0), hit);
  EXPECT_EQ(scene().find("feet"), feet);
}

TEST_F(SceneTest, WorldPositionComposesParentsAndSurvivesReparenting) {
  GameObject* parent = GameObject::create("parent");
  parent->transform().setPosition({10, 5, 0});
  parent->transform().setLocalScale({-1, 1, 1});
  GameObject* child = GameObject::create("child", parent);
  child->transform().setLocalPosition({2, 1, 0});
  // The parent's scale applies to the local offset before its position is added: x is 10 + (-1 *
  // 2) = 8 and y is 5 + (1 * 1) = 6.
  EXPECT_EQ(child->transform().position(), (engine::Vec3{8, 6, 0}));
  child->setParent(nullptr);
  EXPECT_EQ(child->transform().position(), (engine::Vec3{8, 6, 0}));
  // Leaving the parent moves its mirroring into the child's own scale, so the object looks the
  // same in the world as before.
  EXPECT_EQ(child->transform().localScale(), (engine::Vec3{-1, 1, 1}));
}

TEST_F(SceneTest, SceneLoadKeepsOnlySurvivors) {
  GameObject* keeper = GameObject::create("keeper");
  keeper->dontDestroyOnLoad();
  GameObject::create("map-only");
  // The callback builds the scene's content when the scene is loaded, so "fresh" does not exist at
  // registration.
  scene().registerScene("Next", [](engine::Scene& s) { s.createObject("fresh"); });
  bool loaded = false;
  engine->loadScene("Next", [&] { loaded = true; });
  // One frame is enough for the load to finish and for its completion callback to run.
  frames(1);
  EXPECT_TRUE(loaded);
  EXPECT_NE(scene().find("keeper"), nullptr);
  EXPECT_NE(scene().find("fresh"), nullptr);
  EXPECT_EQ(scene().find("map-only"), nullptr);
  EXPECT_EQ(scene().name(), "Next");
}

TEST_F(SceneTest, ComponentLookupWalksChildrenAndParents) {
  GameObject* root = GameObject::create("root");
  GameObject* mid = GameObject::create("mid", root);
  GameObject* leaf = GameObject::create("leaf", mid);
  auto* recorder = mid->add<Recorder>(&journal);
  EXPECT_EQ(root->getInChildren<Recorder>(), recorder);
  EXPECT_EQ(leaf->getInParent<Recorder>(), recorder);
  EXPECT_EQ(root->get<Recorder>(), nullptr);
  mid->setActive(false);
  // The lookup passes over inactive objects unless the argument true asks for them.
  EXPECT_EQ(root->getInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->getInChildren<Recorder>(true), recorder);
}

TEST_F(SceneTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
  GameObject* object = GameObject::create("o");
  auto* recorder = object->add<Recorder>(&journal);
  // Adding has already run awake and onEnable, but start is still due. Disabling now holds it back
  // until the first frame after the component is enabled, where it runs along with that frame's
  // update.
  recorder->setEnabled(false);
  frames(1);
  EXPECT_EQ(countOf(journal, "r:start"), 0);
  recorder->setEnabled(true);
  frames(1);
  EXPECT_EQ(countOf(journal, "r:start"), 1);
  EXPECT_EQ(countOf(journal, "r:update"), 1);
}

}  // namespace
