// The player's basic attacks in the game as a player meets it, in a window
// under the dummy driver: Space held swings the three steps of the chain of
// the player's gender with their swing and hit sounds, and the flying swords,
// once unlocked and switched to, rise and hover behind the player in the
// colour of its weapon. Set CULTIVATION_ART_DIR to keep the picture
// (player-swords.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "game/playercontrolStats.h"
#include "model/Equipment.h"
#include "skills/atk.h"
#include "skills/projectile.h"
#include "skills/swordBoxBody.h"
#include "support/Screenshots.h"
#include "support/GameWindowTest.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "world/MapManager.h"

namespace {

constexpr int kAttackViewWidth = 640;
constexpr int kAttackViewHeight = 360;

class PlayerAttackViewTest : public testing_support::GameWindowTest {
 protected:
  // Enter on the title, then frames until the first map stands and the
  // player stands still on its ground.
  PlayerControllerv4* enter() {
    untilTitle();
    step(1);
    enterThroughTitle();
    everythingDatabase* db = everythingDatabase::i;
    for (int n = 0; n < 400 && !(db && db->mapLoaded && db->map && !db->map->isLoading()); ++n) step(1);
    PlayerControllerv4* p = db ? db->getPlayer() : nullptr;
    for (int n = 0; p && n < 200 && !(p->onGround && p->currentState == controlState::idle); ++n) step(1);
    return p;
  }
};

TEST_F(PlayerAttackViewTest, SpaceSwingsTheChainAndTheSwordsHoverBehindInTheWeaponsColour) {
  PlayerControllerv4* p = enter();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->equipedMeleeAtk, nullptr);
  const std::vector<comboSpecs> chain = p->equipedMeleeAtk->finalCombo;
  ASSERT_EQ(chain.size(), 3u);

  // Space held: the whole chain, each step with its own sounds.
  engine.input().press(engine::Key::space);
  std::set<int> stepsSeen;
  std::vector<std::string> swings, hits;
  for (int n = 0; n < 400 && !stepsSeen.count(3); ++n) {
    step(1);
    if (p->currentState != controlState::atk) continue;
    stepsSeen.insert(p->equipedMeleeAtk->currentAtkFrame);
    if (swings.empty() || swings.back() != p->currentNormalSwingSound) {
      swings.push_back(p->currentNormalSwingSound);
      hits.push_back(p->currentNormalHitSound);
    }
  }
  engine.input().release(engine::Key::space);
  EXPECT_EQ(stepsSeen, (std::set<int>{0, 1, 2, 3}));
  ASSERT_GE(swings.size(), 3u);
  for (size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(swings[n], chain[n].combo.getSound()) << n;
    EXPECT_EQ(hits[n], chain[n].combo.getHitSound()) << n;
  }
  step(120);

  // The flying swords, unlocked and switched to.
  playercontrolStats remote;
  remote.canRemote = true;
  p->takeControllerReward(&remote);
  ASSERT_NE(p->equipedRemoteAtk, nullptr);
  p->changeAtkType(1);
  step(40);
  ASSERT_NE(p->equipedRemoteAtk->swordList, nullptr);
  const swordBoxBody& box = *p->equipedRemoteAtk->swordList;
  ASSERT_EQ(static_cast<int>(box.sword.size()), p->equipedRemoteAtk->swordCount());
  const auto* weapon = dynamic_cast<const Weapon*>(p->stats->equipment[0].get());
  const engine::Color colour = StaticTool::getStringSwdLvColor(weapon ? weapon->reqlv : 0);
  const float behind = p->transform().localScale().x > 0.0f ? -1.0f : 1.0f;
  for (const auto& s : box.sword) {
    ASSERT_TRUE(s && !s->isInPool());
    const float dx = s->transform().position().x - p->transform().position().x;
    EXPECT_GT(dx * behind, 0.5f) << "behind the player";
    EXPECT_EQ(s->sprite->material.getColor(engine::MaterialProperties::kBloomColor), colour);
    EXPECT_NE(s->sprite->sprite, nullptr);
  }
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kAttackViewWidth * kAttackViewHeight));
  if (const char* dir = std::getenv("CULTIVATION_ART_DIR"); dir && *dir)
    testing_support::savePng(pixels, kAttackViewWidth, kAttackViewHeight, std::filesystem::path(dir) / "player-swords.png");
}

}  // namespace
