// The pooled beams against real actors: the jagged lightning path, a chain
// over four actors, the ice beam and laser, the falling bolt and the
// material presets.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "skills/SkillArenaFixture.h"
#include "support/PoolFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "skills/decoration.h"
#include "skills/lineProjectile.h"
#include "game/PoolTemplates.h"
#include "toolbox/StaticToolConstants.h"
#include "game/objectPool.h"

namespace {

// An actor with the game's rule of sides that counts the hits it hands out, by victim.
class BeamActor : public testing_support::RecordingActor {
 public:
  // Holds victim names in the order of the hits and keeps repeats, so a test can compare the exact
  // sequence or count hits per name.
  std::vector<std::string> struck;
  bool isTargetableControllerType(int a, int b) override { return hostileSides(a, b); }
  // Logs the victim before passing the hit on, so an entry stands whatever the base returns. The
  // base call still applies the damage, which lets tests check health as well as the log.
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffs, bool dodgeAble) override {
    struck.push_back(victim->gameObject().name);
    return parentController2D::hitSomeOneFromOtherSources(victim, dmg, force, sfx, buffs, dodgeAble);
  }
};

// The map is centred at y 1 with a vertical extent of 7, which puts its top edge at 8, where the
// falling bolt has to start.
class LineProjectileTest : public testing_support::SkillArenaTest {
 protected:
  LineProjectileTest() : SkillArenaTest(engine::Vec3{0.0f, 1.0f, 0.0f}, engine::Vec2{50.0f, 7.0f}) {}
  // Gives the actor an attack of 10 and a side. Names must differ within a test, because the hit
  // log tells victims apart by name alone.
  BeamActor* side(engine::Vec2 at, int controllerType, const std::string& name) {
    BeamActor* a = actor<BeamActor>(at, {{attributeCate::atk, 10.0f}}, name);
    a->controllerType = controllerType;
    return a;
  }
  lineProjectile* beam() {
    lineProjectile* b = pools->getLineObInPool();
    EXPECT_NE(b, nullptr);
    return b;
  }
  // Reads the pool itself, so it also finds beams that a set-up call took on its own, not just the
  // one a test asked for.
  std::vector<lineProjectile*> shownBeams() { return testing_support::outOfPool(pools->linePool->pool); }
  std::vector<decoration*> shownDecorations() { return testing_support::outOfPool(pools->decoPool->pool); }
};

// Distances are fractions of the start-to-end length. For the first pair, 6 apart, the first inner
// point lies 0.6 to 1.2 from the start. The second pair runs down and to the left, yet its inner
// points must still rise.
TEST_F(LineProjectileTest, FindNodesRisesWithinThirtyDegreesOfUpInGrowingSteps) {
  // A fixed seed makes the random paths repeat from run to run, so the check that both path
  // lengths turn up cannot pass one time and fail the next.
  engine::Random::shared().seed(7);
  const std::vector<std::pair<engine::Vec3, engine::Vec3>> ends = {
      {{0, 0, 0}, {6, 0, 0}}, {{2, 3, 0}, {-4, -5, 0}}, {{0, 0, 0}, {0, 10, 0}}};
  std::set<size_t> sizes;
  for (int round = 0; round < 40; ++round) {
    for (const auto& [start, end] : ends) {
      const std::vector<engine::Vec3> nodes = lineProjectile::findNodes(start, end);
      ASSERT_GE(nodes.size(), 5u);
      ASSERT_LE(nodes.size(), 6u);
      sizes.insert(nodes.size());
      EXPECT_EQ(nodes.front(), start);
      EXPECT_EQ(nodes.back(), end);
      const float d = engine::Vec3::distance(start, end);
      // Starting from 0 holds the first inner point to the same 0.1 to 0.2 growth as the later
      // ones. Four inner points therefore reach at most 0.8 of the distance.
      float last = 0.0f;
      for (size_t n = 1; n + 1 < nodes.size(); ++n) {
        // Measured from the start and not from the previous node, so both the length and the angle
        // below are relative to the start point.
        const engine::Vec3 step = nodes[n] - start;
        const float r = step.length() / d;
        EXPECT_GE(r - last, 0.1f - 1e-4f) << "point " << n;
        EXPECT_LE(r - last, 0.2f + 1e-4f) << "point " << n;
        last = r;
        // Taking x before y gives the angle from straight up, and the absolute value treats left
        // and right alike. A step of (1, 2) gives about 26.6 degrees, which is within the limit.
        const float fromUp = std::atan2(std::fabs(step.x), step.y) * 57.29578f;
        EXPECT_LE(fromUp, 30.0f + 1e-3f) << "point " << n;
        EXPECT_FLOAT_EQ(step.z, 0.0f);
      }
    }
  }
  EXPECT_EQ(sizes, (std::set<size_t>{5u, 6u})) << "three or four inner points";
}

// The actors stand at x -2, 0.5, 3 and 5.5. The pairs are a0-a1, a1-a2 and a2-a3, so a0 is never
// the second of a pair and must keep its full health.
TEST_F(LineProjectileTest, AChainOverFourActorsDrawsThreeBeamsInOneFrameEachHittingItsSecondOnce) {
  BeamActor* caster = side({-6.0f, 0.0f}, 0, "caster");
  std::vector<BeamActor*> line;
  for (int n = 0; n < 4; ++n) line.push_back(side({-2.0f + 2.5f * n, 0.0f}, 2, "a" + std::to_string(n)));
  std::vector<engine::Transform*> list;
  for (BeamActor* a : line) list.push_back(&a->transform());
  // Only one beam is requested here. The set-up must fetch the other two itself before it returns,
  // since no step runs before the count.
  beam()->setThunder(caster, nullptr, "linethunderhit", list, {0.0f, 0.5f, 0.0f}, 7.0f, {}, "hitThunder", 1200);

  const std::vector<lineProjectile*> beams = shownBeams();
  ASSERT_EQ(beams.size(), 3u) << "one beam per consecutive pair, in the same frame";
  for (lineProjectile* b : beams) {
    EXPECT_EQ(b->ltype, lineType::thunder);
    EXPECT_TRUE(b->lineR->enabled());
    EXPECT_GE(b->lineR->positionCount(), 5);
    EXPECT_FLOAT_EQ(b->lineR->startWidth, 0.1f);
  }
  steps(12);  // 0.24 s: the second shape shows
  EXPECT_EQ(shownBeams().size(), 3u);
  steps(6);  // 0.36 s: two shapes of 0.15 s are over
  EXPECT_TRUE(shownBeams().empty()) << "back in the pool after 2 x 0.15 s";

  // Counting by name leaves the order of the three hits open while still catching a victim struck
  // twice.
  std::map<std::string, int> hits;
  for (const std::string& name : caster->struck) ++hits[name];
  EXPECT_EQ(hits, (std::map<std::string, int>{{"a1", 1}, {"a2", 1}, {"a3", 1}}));
  EXPECT_FLOAT_EQ(statsOf(line[0]).getcurrenthp(), 100.0f);
  for (int n = 1; n < 4; ++n) EXPECT_FLOAT_EQ(statsOf(line[n]).getcurrenthp(), 93.0f) << n;
}

// A beam needs two ends. With a single entry the set-up has to give the beam back before it
// returns, so the pool is checked before any step runs.
TEST_F(LineProjectileTest, IceOrLaserWithOneEntryReturnsToThePoolAtOnce) {
  BeamActor* caster = side({0.0f, 0.0f}, 0, "caster");
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "ice" : "laser");
    lineProjectile* b = beam();
    if (kind == 0)
      b->setIce(caster, nullptr, "lineicehit", {&caster->transform()}, {}, 5.0f, {}, "", 10.0f, 1000);
    else
      b->setELaze(caster, "lineicehit", {&caster->transform()}, {}, "", 15.0f);
    EXPECT_TRUE(b->isInPool());
    EXPECT_FALSE(b->lineR->enabled());
    EXPECT_TRUE(shownBeams().empty());
  }
  // Gives a hit that was wrongly queued time to run before the log is checked.
  steps(3);
  EXPECT_TRUE(caster->struck.empty());
}

// The three actors stand 8 apart, so a decoration within 1.5 of the first target cannot be one
// shown on another actor.
TEST_F(LineProjectileTest, TheIceEffectShowsOnTheFirstTargetOnlyWhenItIsNotTheCaster) {
  BeamActor* caster = side({-8.0f, 0.0f}, 0, "caster");
  BeamActor* source = side({0.0f, 0.0f}, 0, "source");
  BeamActor* target = side({8.0f, 0.0f}, 2, "target");
  for (BeamActor* first : {caster, source}) {
    SCOPED_TRACE(first->gameObject().name);
    beam()->setIce(caster, nullptr, "lineicehit", {&first->transform(), &target->transform()}, {0, 0.3f, 0}, 5.0f, {},
                   "icespike", 10.0f, 1000);
    ASSERT_EQ(shownBeams().size(), 1u);
    EXPECT_FLOAT_EQ(shownBeams()[0]->lineR->startWidth, 1.0f);
    steps(2);
    bool onFirst = false;
    // The struck target may show a decoration too, so the position decides, not whether the list
    // is empty.
    for (decoration* d : shownDecorations())
      if (std::fabs(d->transform().position().x - first->transform().position().x) < 1.5f) onFirst = true;
    EXPECT_EQ(onFirst, first != caster);
    steps(15);
    EXPECT_TRUE(shownBeams().empty()) << "a frame, then 0.2 s";
    // Switches off what this round left behind, so that the next round judges only its own
    // decorations.
    for (decoration* d : shownDecorations()) d->gameObject().setActive(false);
  }
  // One hit per round, both on the far end. The source begins the second beam but is not struck by
  // it.
  EXPECT_EQ(caster->struck, (std::vector<std::string>{"target", "target"}));
}

TEST_F(LineProjectileTest, TheLaserCarriesTheLaunchersDamageAtRatioOne) {
  BeamActor* caster = side({0.0f, 0.0f}, 0, "caster");
  BeamActor* target = side({6.0f, 0.0f}, 2, "target");
  lineProjectile* b = beam();
  // No damage is passed in, so the beam must work it out from the launcher during set-up.
  b->setELaze(caster, "", {&caster->transform(), &target->transform()}, {}, "", 15.0f);
  EXPECT_FLOAT_EQ(b->dmg, caster->realDmgCalculate(1.0f));
  EXPECT_FLOAT_EQ(b->lineR->startWidth, 2.0f);
  ASSERT_EQ(b->lineR->positionCount(), 2);
  const engine::Vec3 end = b->lineR->positions[1];
  // The far end sits 0.2 above the target's feet, not at its transform position.
  EXPECT_NEAR(end.y, target->getFeet()->position().y + 0.2f, 1e-4f);
  steps(20);
  EXPECT_EQ(caster->struck, std::vector<std::string>{"target"});
  EXPECT_TRUE(b->isInPool());
}

// Each of the two looks lasts 0.1 s. Six steps make 0.12 s, inside the second look, and twelve
// make 0.24 s, after both. The change of look must not bring a second hit.
TEST_F(LineProjectileTest, TheFallingBoltRunsFromTheMapsTopEdgeLightningThenIce) {
  BeamActor* caster = side({0.0f, 0.0f}, 0, "caster");
  BeamActor* target = side({3.0f, 0.0f}, 2, "target");
  lineProjectile* b = beam();
  b->setFallingThunder(caster, nullptr, "hitThunder", &target->transform(), 9.0f, {}, "");
  ASSERT_EQ(b->lineR->positionCount(), 2);
  EXPECT_FLOAT_EQ(b->lineR->positions[0].y, StaticTool::mapCenter.y + StaticTool::mapExtend.y);
  EXPECT_FLOAT_EQ(b->lineR->positions[0].x, 3.0f);
  EXPECT_EQ(b->lineR->positions[1], target->transform().position());
  // Reads the material afresh at each call, while the colour stored below keeps the first look for
  // the later comparison.
  const auto bloom = [&] { return b->lineR->material.getColor(engine::MaterialProperties::kBloomColor); };
  const engine::Color lightning = bloom();
  EXPECT_EQ(b->lineR->texture, b->lineData[1].sprite->texture);
  steps(6);  // past 0.1 s
  EXPECT_FALSE(b->isInPool());
  EXPECT_EQ(b->lineR->texture, b->lineData[2].sprite->texture);
  EXPECT_NE(bloom().r, lightning.r);
  steps(6);
  EXPECT_TRUE(b->isInPool());
  EXPECT_EQ(caster->struck, std::vector<std::string>{"target"});
}

// With intensity 3, red goes from 0.25 to 0.75 and green from 0.5 to 1.5. Values above 1 are kept,
// not clamped, and alpha is multiplied as well.
TEST_F(LineProjectileTest, SetMaterialMultipliesTheColourByTheIntensity) {
  auto texture = std::make_shared<engine::Texture>(2, 2, std::vector<std::uint32_t>(4, 0xffffffffu));
  lineProData preset{engine::makeSprite("beam", texture), engine::Color(0.25f, 0.5f, 0.1f, 0.5f), 3};
  auto* line = engine::GameObject::create("line")->add<engine::LineRenderer>();
  preset.setMaterial(*line);
  EXPECT_EQ(line->texture, texture);
  const engine::Color c = line->material.getColor(engine::MaterialProperties::kBloomColor);
  EXPECT_FLOAT_EQ(c.r, 0.75f);
  EXPECT_FLOAT_EQ(c.g, 1.5f);
  EXPECT_FLOAT_EQ(c.b, 0.3f);
  EXPECT_FLOAT_EQ(c.a, 1.5f);
}

}  // namespace
