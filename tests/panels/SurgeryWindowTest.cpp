// The surgery and give panels in the game's window, on the keyboard alone:
// the rows are chosen and stepped by the arrows, Enter asks and confirms,
// Escape closes. Set CULTIVATION_ART_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <memory>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/everythingDatabase.h"
#include "model/characterRecords.h"
#include "panels/SurgeryManager.h"
#include "panels/giveStealManager.h"
#include "panels/notification.h"
#include "support/GameWindowTest.h"
#include "ui/canvasManager.h"
#include "ui/quitQuestion.h"

namespace {

class SurgeryWindowTest : public testing_support::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    // A fatal assertion in the base's SetUp leaves only that function, so the failure has to be
    // asked for here before the engine is used.
    if (HasFatalFailure()) return;
    uiSystem = std::make_unique<engine::ui::UiSystem>(engine);
    quitQuestion::install(engine);
    untilTitle();
    enterThroughTitle();
    untilLoaded();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use p without
    // checking it again.
    ASSERT_TRUE(loaded());
    p = db()->getPlayer();
    ASSERT_NE(p, nullptr);
    step(60);
  }
  canvasManager& hud() const { return *db()->canvas; }
  template <class T>
  T* panel() const {
    // A panel on its way out, or one whose canvas is not set, is not a match. That lets the tests
    // read null as closed soon after Escape, without waiting for the object to disappear from the
    // tree.
    engine::GameObject* found = hud().gameObject().findInTree([](engine::GameObject& o) {
      return !o.isDestroying() && o.get<T>() && o.get<T>()->canvas;
    });
    return found ? found->get<T>() : nullptr;
  }
  int notesOpen() const {
    int count = 0;
    if (engine::GameObject* holder = hud().noteHolder.get())
      for (int n = 0; n < holder->childCount(); ++n) count += holder->child(n)->isDestroying() ? 0 : 1;
    return count;
  }
  PlayerControllerv4* p = nullptr;
  // As a member of the derived fixture it is destroyed before the base's members, among them the
  // engine it was built on.
  std::unique_ptr<engine::ui::UiSystem> uiSystem;
};

TEST_F(SurgeryWindowTest, TheHairIsChangedAndPaidForByKeys) {
  p->stats->gold = 1000000;
  // Copied by value, because confirming changes the record behind the pointer.
  const bodyTraits before = *p->stats->appearance;
  hud().openDependency(canvasManager::kSurgery);
  step(5);
  SurgeryManager* s = panel<SurgeryManager>();
  ASSERT_NE(s, nullptr);
  step(5);
  keep("surgery-open.png");
  // The choice starts at row 0, so two presses reach row 2.
  tap(engine::Key::down);
  tap(engine::Key::down);
  EXPECT_EQ(s->chosenRow(), 2) << "the hair row";
  tap(engine::Key::right);
  EXPECT_NE(s->targetBody.hair, before.hair);
  EXPECT_EQ(s->totalPrice, 200000);
  step(5);
  keep("surgery-hair.png");
  // The first Enter raises the question and the second answers it. Gold must therefore go from
  // 1000000 to 800000 after the second, with no note left open.
  tap(engine::Key::enter);
  step(3);
  EXPECT_EQ(notesOpen(), 1) << "Enter asks first";
  keep("surgery-question.png");
  tap(engine::Key::enter);
  step(3);
  EXPECT_EQ(notesOpen(), 0);
  EXPECT_EQ(p->stats->appearance->hair, s->targetBody.hair);
  EXPECT_NE(p->stats->appearance->hair, before.hair) << "the figure's hair changed on the spot";
  EXPECT_EQ(p->stats->gold, 800000);
  EXPECT_EQ(panel<SurgeryManager>(), s) << "the panel stays";
  step(5);
  keep("surgery-done.png");
  tap(engine::Key::escape);
  step(2);
  EXPECT_EQ(panel<SurgeryManager>(), nullptr) << "Escape closes it";
  EXPECT_EQ(notesOpen(), 0) << "without the leave question";
  EXPECT_FALSE(hud().getUIOn());
}

TEST_F(SurgeryWindowTest, TheGivePanelListsTheBagAndClosesByEscape) {
  hud().openDependency(canvasManager::kGive);
  step(5);
  giveManager* g = panel<giveManager>();
  ASSERT_NE(g, nullptr);
  step(5);
  keep("give-open.png");
  engine::GameObject* row = g->buttonParent.get();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->child(0)->activeSelf()) << "back";
  EXPECT_TRUE(row->child(1)->activeSelf()) << "give";
  // Escape is tried after an arrow key has already been used in the panel, not just on a freshly
  // opened one.
  tap(engine::Key::right);
  tap(engine::Key::escape);
  step(2);
  EXPECT_EQ(panel<giveManager>(), nullptr);
  EXPECT_EQ(notesOpen(), 0);
  EXPECT_FALSE(hud().getUIOn());
}

}  // namespace
