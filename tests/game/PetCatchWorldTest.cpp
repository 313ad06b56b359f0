// Catching a pet in the running game: a new character on the starting map
// takes nets from the test panel, throws one from a quick slot at a monster
// that breaks free and one that is caught, and finds its pet again after the
// slot is saved and continued.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/EnemyControllerv3.h"
#include "characters/PetNetController.h"
#include "characters/PetStats.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/SaveLoadSystem.h"
#include "model/PetNet.h"
#include "toolbox/UILine.h"
#include "toolbox/UIObjectPool.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"
#include "support/EnglishText.h"

namespace {

using testing_support::en;

// The fixture works the game from outside: nets come from a panel button, a throw goes through
// useItem, and the outcome is read from the lines on screen and from the player's stats. stats()
// asks for the player at each call, so it stays right after the slot is continued, while a
// reference kept from before may not.
class PetCatchWorldTest : public world_test::WorldTest {
 protected:
  PlayerStats& stats() { return *player()->stats; }
  // Presses the test panel's button of that caption key.
  void pressCheat(const std::string& key) {
    // A matching name is not enough: the parent must be called CHEAT too. A failed ASSERT here
    // ends only this helper, so the test checks for itself what the press brought.
    engine::GameObject* button = db->canvas->gameObject().findInTree(
        [&key](engine::GameObject& o) { return o.name == key && o.parent() && o.parent()->name == "CHEAT"; });
    ASSERT_NE(button, nullptr) << key;
    auto* b = button->get<engine::ui::Button>();
    ASSERT_NE(b, nullptr);
    b->onClick.invoke();
  }
  std::shared_ptr<PetNet> heldNet() {
    for (const auto& t : stats().inventory.elements())
      if (auto n = std::dynamic_pointer_cast<PetNet>(t)) return n;
    return nullptr;
  }
  // Distance is measured along x alone, and null comes back when no active, valid target is left.
  EnemyControllerv3* nearestMonster() {
    EnemyControllerv3* best = nullptr;
    float bestDistance = 1e9f;
    const engine::Vec3 at = player()->transform().position();
    for (EnemyControllerv3* e : scene().findObjectsOfType<EnemyControllerv3>()) {
      if (!e->gameObject().activeInHierarchy() || player()->IsInvalidTarget(&e->transform())) continue;
      const float d = std::abs(e->transform().position().x - at.x);
      if (d < bestDistance) {
        bestDistance = d;
        best = e;
      }
    }
    return best;
  }
  // Throws the net in quick slot 0 at the monster with the roll fixed, and
  // runs the game until the net is gone. The lines shown meanwhile.
  std::vector<std::string> throwAt(EnemyControllerv3& e, int roll) {
    std::vector<std::string> seen;
    player()->target = &e.gameObject();
    EXPECT_EQ(player()->useItem(nullptr, 1, 0), "none");
    std::vector<PetNetController*> thrown = scene().findObjectsOfType<PetNetController>();
    EXPECT_EQ(thrown.size(), 1u);
    if (thrown.empty()) return seen;
    // The roll is fixed before the next frame runs, so that the net decides with this number. The
    // lambda holds its own copy of roll, which stays valid even if the net outlives this call.
    thrown[0]->roll = [roll] { return roll; };
    const engine::Handle<PetNetController> net(thrown[0]);
    // At least 200 frames run even when the net goes early, so lines that appear after the roll
    // are still seen. A net gone at frame 80 still means 200 frames, one gone at frame 350 stops
    // the loop there, and one that never goes runs to 600 and fails the check below.
    for (int n = 0; n < 600 && (net.get() || n < 200); ++n) {
      frames(1);
      if (!UIObjectPool::sharedI) continue;
      // Lines are gathered on each frame because one may be hidden or given new text before the
      // net is gone; a text is kept once.
      for (const auto& [index, handle] : UIObjectPool::sharedI->uiPool->pool)
        if (UILine* line = handle.get(); line && line->gameObject().activeSelf())
          if (std::find(seen.begin(), seen.end(), line->linetxt->text()) == seen.end())
            seen.push_back(line->linetxt->text());
    }
    EXPECT_FALSE(net.get()) << "the net is gone after its roll";
    return seen;
  }
  static bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&part](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

TEST_F(PetCatchWorldTest, ANetFromTheTestPanelCatchesAMonsterThatStaysThroughASave) {
  testing_support::enterNewCharacter(*db);
  ASSERT_TRUE(untilLoaded());
  frames(50);
  pressCheat("cheatnet");
  // The first throw costs a net though it fails, so two throws need two nets; both presses land in
  // one stack.
  pressCheat("cheatnet");
  std::shared_ptr<PetNet> net = heldNet();
  ASSERT_NE(net, nullptr) << "the test panel gives nets";
  EXPECT_EQ(net->amount, 2);
  stats().Equip(std::static_pointer_cast<Item>(net), 0);

  EnemyControllerv3* free = nearestMonster();
  ASSERT_NE(free, nullptr);
  const auto missed = throwAt(*free, PetNetController::kMaxRoll);
  EXPECT_TRUE(anyContains(missed, en("catchfailed"))) << testing::PrintToString(missed);
  EXPECT_FALSE(free->beingCaught);
  EXPECT_FALSE(player()->IsInvalidTarget(&free->transform())) << "the monster that broke free stays";
  EXPECT_EQ(stats().petInv.size(), 0u);
  EXPECT_EQ(net->amount, 1);

  // The net cools down before the next throw.
  frames(6 * 50);
  EnemyControllerv3* caught = nearestMonster();
  ASSERT_NE(caught, nullptr);
  // Kind and level are copied before the throw, as the monster leaves the map once caught.
  const int kind = caught->getEnemyStats()->index;
  const int level = caught->getEnemyStats()->lv;
  const auto shown = throwAt(*caught, 0);
  EXPECT_TRUE(anyContains(shown, "Caught")) << testing::PrintToString(shown);
  ASSERT_EQ(stats().petInv.size(), 1u);
  EXPECT_TRUE(player()->IsInvalidTarget(&caught->transform())) << "the caught monster leaves the map";
  const PetStats& pet = *stats().petInv.elements().front();
  EXPECT_EQ(pet.index, kind);
  EXPECT_EQ(pet.lv, level);
  // A plain copy, since pet refers into the stats of a player that the continue below may replace.
  const int innate = pet.innate;

  ASSERT_TRUE(db->saveLoad->SaveGame(true));
  db->enterScene("save0", nullptr, false);
  ASSERT_TRUE(untilLoaded());
  ASSERT_EQ(stats().petInv.size(), 1u) << "the pet comes back with the slot";
  const PetStats& back = *stats().petInv.elements().front();
  EXPECT_EQ(back.index, kind);
  EXPECT_EQ(back.lv, level);
  EXPECT_EQ(back.innate, innate);
  EXPECT_NE(back.equipedactiveskill[0], nullptr) << "with its skills";
}

}  // namespace
