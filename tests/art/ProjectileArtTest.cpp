// The projectile's controller holds every state the skill data names, each
// drawn, with the clip events the projectile answers.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "art/ProceduralArt.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/render/Animation.h"
#include "skills/skillContent.h"

namespace {

using nlohmann::json;

// Every value of the keys that name drawn states, anywhere in the skill data.
std::set<std::string> namedStates() {
  // A file that cannot be read is replaced by the text "null", which parses to a JSON null. The
  // walk finds nothing in it, so the result is an empty set that the size check in the first test
  // reports; malformed text makes parse throw instead.
  const json data =
      json::parse(engine::files::readAll(engine::ContentFolder::path() / skillContent::skillFile).value_or("null"));
  std::set<std::string> names;
  // Held in a std::function because the lambda calls itself by name. It captures the set and
  // itself by reference, so it must not outlive this function.
  std::function<void(const json&)> walk = [&](const json& node) {
    if (node.is_object()) {
      for (const auto& [key, value] : node.items()) {
        const bool named = key == "anim" || key == "explodeAnim" || key == "hitGroundAnim" || key == "endAnim";
        // A named key whose value is empty or not a string adds nothing, but the walk below still
        // enters that value, so states nested under it are found too.
        if (named && value.is_string() && !value.get<std::string>().empty()) names.insert(value.get<std::string>());
        walk(value);
      }
    } else if (node.is_array()) {
      for (const json& item : node) walk(item);
    }
  };
  walk(data);
  return names;
}

// Looks a state up on the first layer and follows it to its clip; a missing state gives null. The
// controller must have at least one layer, since front() on an empty list is undefined. The
// pointer does not own the clip, so the tests keep their controller in a local while using it.
const engine::AnimationClip* clipOf(const engine::AnimatorController& controller, const std::string& state) {
  const engine::AnimatorState* s = controller.layers.front().state(state);
  return s ? controller.clip(s->clip).get() : nullptr;
}

bool hasEvent(const engine::AnimationClip& clip, const std::string& function) {
  for (const auto& e : clip.events)
    if (e.functionName == function) return true;
  return false;
}

TEST(ProjectileArtTest, EveryStateTheSkillDataNamesIsDrawnWithItsEvents) {
  const auto names = namedStates();
  // Guards the loop below, which would pass without checking anything if the set were empty.
  ASSERT_GT(names.size(), 50u) << "the skill data names its states";
  const auto controller =
      engine::AnimationLibrary::shared().controller(art::ProceduralArt::projectileControllerPath());
  ASSERT_NE(controller, nullptr);
  for (const std::string& name : names) {
    const engine::AnimationClip* clip = clipOf(*controller, name);
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_FALSE(clip->spriteTracks.empty()) << name;
    EXPECT_GE(clip->spriteTracks.front().keys.size(), 4u) << name;
    for (const auto& key : clip->spriteTracks.front().keys) EXPECT_NE(key.sprite, nullptr) << name;
    // Either event counts as an end here, while the named clips further down must carry particular
    // ones.
    EXPECT_TRUE(hasEvent(*clip, "triggerDisable") || hasEvent(*clip, "disableOb")) << name << " never ends";
  }
  const engine::AnimationClip* ground = clipOf(*controller, "swordground");
  ASSERT_NE(ground, nullptr);
  EXPECT_FALSE(ground->loop);
  EXPECT_TRUE(hasEvent(*ground, "triggerDisable"));
  const engine::AnimationClip* strike = clipOf(*controller, "loikiep");
  ASSERT_NE(strike, nullptr);
  for (const char* event : {"triggerDisable", "dealDmgLoiKiep", "playEventSound"})
    EXPECT_TRUE(hasEvent(*strike, event)) << event;
}

TEST(ProjectileArtTest, TheSkillsHitSparksShowOnDecorationsToo) {
  const auto decoration =
      engine::AnimationLibrary::shared().controller(art::ProceduralArt::decorationControllerPath());
  ASSERT_NE(decoration, nullptr);
  for (const char* hit : {"swordhit", "windbladehit", "thunderhit", "firehit"}) {
    const engine::AnimationClip* clip = clipOf(*decoration, hit);
    ASSERT_NE(clip, nullptr) << hit;
    // On decorations triggerDisable is not accepted in place of disableOb, unlike in the
    // projectile loop above.
    EXPECT_TRUE(hasEvent(*clip, "disableOb")) << hit;
  }
}

// The states content is checked against without drawing a sheet are the
// states the controllers have when built.
TEST(ProjectileArtTest, TheStateNamesKnownBeforehandAreTheControllersStates) {
  struct Case {
    std::string path;
    std::set<std::string> named;
  };
  // "none" is expected in the built controller on top of the listed names; in a set it does no
  // harm if the list holds it as well.
  std::set<std::string> projectiles{"none"};
  // begin and end come from two separate calls, which form a range when both calls refer to the
  // same container, so projectileStateNames must keep returning a reference.
  projectiles.insert(art::ProceduralArt::projectileStateNames().begin(), art::ProceduralArt::projectileStateNames().end());
  const Case cases[] = {
      {art::ProceduralArt::decorationControllerPath(),
       {art::ProceduralArt::decorationStateNames().begin(), art::ProceduralArt::decorationStateNames().end()}},
      {art::ProceduralArt::projectileControllerPath(), projectiles},
  };
  for (const Case& c : cases) {
    const auto controller = engine::AnimationLibrary::shared().controller(c.path);
    ASSERT_NE(controller, nullptr) << c.path;
    ASSERT_FALSE(controller->layers.empty()) << c.path;
    std::set<std::string> built;
    for (const engine::AnimatorState& state : controller->layers.front().states) built.insert(state.name);
    // Comparing whole sets fails both ways: on a listed state that was not built and on a built
    // state that is not listed.
    EXPECT_EQ(built, c.named) << c.path;
  }
}

}  // namespace
