/*
 * Runs the quick bar first on a bare canvas, with skills and items made by hand, then in a loaded
 * world with a real player. Skills fill slots 0 to 3 and items the slots from 4 on. A test changes
 * a skill or item object that it shares with the bar, lets some frames pass and reads the slot's
 * children, because the overlays are redrawn on a tick and not at once. The flag onD holds that
 * redraw back during a menu or a talk. In the world, button presses and number keys go in, and
 * their effect is read from the skills and the stats.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/TrainingCourt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "panels/equipedUIBar.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "support/KeyTap.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/WorldFixture.h"

namespace {

using engine::GameObject;

// Slot children are reached by index: 1 is the content, 2 the cooldown overlay, 3 the countdown
// text and 4 the frame. A new order of the children breaks these helpers. This one gives null for
// a missing slot or frame; the others need the child to be there.
engine::ui::Button* frameButton(GameObject* slot) {
  GameObject* frame = slot ? slot->child(4) : nullptr;
  return frame ? frame->get<engine::ui::Button>() : nullptr;
}
engine::ui::Image* frameImage(GameObject* slot) { return slot->child(4)->get<engine::ui::Image>(); }
bool overlayShown(GameObject* slot) { return slot->child(2)->activeSelf(); }
// The y scale carries the share of the cooldown still left, so 1 second of 4 reads 0.25.
float overlayScale(GameObject* slot) { return slot->child(2)->transform().localScale().y; }
std::string countdown(GameObject* slot) {
  GameObject* text = slot->child(3);
  return text->activeSelf() ? text->get<engine::ui::Text>()->text() : std::string("(hidden)");
}

// The bar on a canvas beside the interface and the central object, with the
// skills and items of each case made by hand.
class equipedUIBarTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    central = scene().createObject("central")->add<everythingDatabase>();
    GameObject* canvasObject = scene().createObject("Canvas");
    canvasObject->add<engine::ui::Canvas>();
    ui = canvasObject->add<canvasManager>();
    dialogs = scene().createObject("dialogs")->add<DialogManagerv2>();
    bar = equipedUIBar::build(*canvasObject);
    bar->init(nullptr, ui);
    ui->itemSelectedSprite = engine::SpriteLibrary::shared().sprite(equipedUIBar::kLitFrameSprite);
    frames(2);

    cooling = std::make_shared<activateSkill>();
    // Half way through: 2 of 4 seconds are left, which makes an overlay of 0.5.
    cooling->coolDown = 4.0f;
    cooling->inCoolDown = true;
    cooling->currentCoolDown = 2.0f;
    ready = std::make_shared<activateSkill>();
    ready->coolDown = 3.0f;
    toggled = std::make_shared<sequenceSkill>();
    toggled->activating = true;
    pill = std::make_shared<UseableItem>();
    pill->amount = 7;
    pill->setCoolDown(2.0f);
    // 1.25 needs two decimals, which tells the number format of items from the one-decimal format
    // of skills. The overlay is 1.25 / 2 = 0.625.
    pill->currentCoolDown = 1.25f;
    pill->isInCoolDown = true;
  }
  void fill() {
    // Slot 0 gets the passive, 1 the toggled skill, 2 the ready one, 3 the cooling one and 4 the
    // pill. The other item slots get null.
    bar->resetUIBar({std::make_shared<passiveSkill>(), toggled, ready, cooling}, {pill, nullptr, nullptr, nullptr});
    frames(8);  // past the first tick
  }

  everythingDatabase* central = nullptr;
  canvasManager* ui = nullptr;
  DialogManagerv2* dialogs = nullptr;
  equipedUIBar* bar = nullptr;
  std::shared_ptr<activateSkill> cooling, ready;
  std::shared_ptr<sequenceSkill> toggled;
  std::shared_ptr<UseableItem> pill;
};

TEST_F(equipedUIBarTest, EachSlotShowsWhatItHolds) {
  fill();
  GameObject* passive = bar->slot(0);
  EXPECT_EQ(bar->atk[0], nullptr) << "a passive in a skill slot leaves it empty";
  EXPECT_FALSE(passive->child(1)->activeSelf());
  EXPECT_EQ(frameButton(passive)->onClick.listenerCount(), 0);
  EXPECT_EQ(frameImage(passive)->sprite, bar->dSprite);

  EXPECT_EQ(frameImage(bar->slot(1))->sprite, ui->itemSelectedSprite) << "a toggled skill that is on is lit";
  EXPECT_EQ(frameImage(bar->slot(1))->color, ui->itemSelectedColor);
  EXPECT_EQ(frameImage(bar->slot(2))->sprite, bar->dSprite);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_TRUE(bar->slot(n)->child(1)->activeSelf()) << n;
    // Exactly one listener matters: with two, a single click would switch a toggled skill on and
    // off again.
    EXPECT_EQ(frameButton(bar->slot(n))->onClick.listenerCount(), 1) << n;
  }

  EXPECT_FALSE(overlayShown(bar->slot(1))) << "a skill without a cooldown never shows one";
  EXPECT_FALSE(overlayShown(bar->slot(2))) << "not cooling down";
  ASSERT_TRUE(overlayShown(bar->slot(3)));
  // The cooldown does not run down in this fixture, so the expected scale stays 2 / 4 = 0.5 and
  // the text below can be compared exactly.
  EXPECT_NEAR(overlayScale(bar->slot(3)), cooling->currentCoolDown / 4.0f, 1e-5f);
  EXPECT_EQ(countdown(bar->slot(3)), "2.0") << "one decimal for skills";

  GameObject* item = bar->slot(4);
  EXPECT_EQ(item->child(1)->child(0)->get<engine::ui::Text>()->text(), "7");
  ASSERT_TRUE(overlayShown(item));
  EXPECT_EQ(countdown(item), "1.25") << "the general format for items";
  EXPECT_NEAR(overlayScale(item), 1.25f / 2.0f, 1e-5f);
  EXPECT_FALSE(bar->slot(5)->child(1)->activeSelf());
  EXPECT_EQ(frameButton(bar->slot(5))->onClick.listenerCount(), 0);

  // A cooldown that ends hides the overlay and the text.
  cooling->inCoolDown = false;
  // Six frames are enough for the next tick; right after the change the slot may still show the
  // old state.
  frames(6);
  EXPECT_FALSE(overlayShown(bar->slot(3)));
  EXPECT_EQ(countdown(bar->slot(3)), "(hidden)");
}

TEST_F(equipedUIBarTest, AToggledSkillsFrameFollowsItsState) {
  fill();
  toggled->activating = false;
  // Filling again hands the bar the same objects, so the frame is drawn anew from the changed
  // state.
  fill();
  EXPECT_EQ(frameImage(bar->slot(1))->sprite, bar->dSprite);
  EXPECT_EQ(frameImage(bar->slot(1))->color, bar->cSprite);
}

TEST_F(equipedUIBarTest, WhileAMenuIsOpenTheOverlaysKeepTheirState) {
  fill();
  ui->setUIBOOL(true);
  // The flag is set within the call, with no frame in between.
  EXPECT_TRUE(bar->onD);
  cooling->currentCoolDown = 1.0f;
  pill->isInCoolDown = false;
  // Ten frames are more than the six that bring a change to the screen elsewhere, so unchanged
  // slots mean that the redraw is held back.
  frames(10);
  EXPECT_EQ(countdown(bar->slot(3)), "2.0");
  EXPECT_TRUE(overlayShown(bar->slot(4)));

  // A talk ending while the menu is open does not let them run.
  dialogs->beginDialog();
  dialogs->finishDialog();
  EXPECT_TRUE(bar->onD);
  ui->setUIBOOL(false);
  EXPECT_FALSE(bar->onD);
  frames(6);
  // The values changed behind the menu show up now: the bar reads the live objects and keeps no
  // copy of the time.
  EXPECT_EQ(countdown(bar->slot(3)), "1.0");
  EXPECT_FALSE(overlayShown(bar->slot(4)));
}

TEST_F(equipedUIBarTest, ATalkEndingDuringAMapEventKeepsTheBarStill) {
  dialogs->beginDialog();
  EXPECT_TRUE(bar->onD);
  central->currentGameEvent = 1;
  // The map event begins while the talk is on, so the end of the talk finds it running and must
  // leave onD set.
  dialogs->finishDialog();
  EXPECT_TRUE(bar->onD);
  central->currentGameEvent = 0;
  // The talk is already over and will not report its end again, so the handler is called directly.
  bar->offDialog();
  EXPECT_FALSE(bar->onD);
}

TEST_F(equipedUIBarTest, NoSubscriptionIsMadeTwice) {
  // Other objects may listen to these events too, so the test compares with the counts at the
  // start and not with fixed numbers.
  const size_t before = dialogs->onDialog.count();
  const size_t uiBefore = ui->onUI.count();
  bar->gameObject().setActive(false);
  EXPECT_EQ(dialogs->onDialog.count(), before - 1);
  EXPECT_EQ(ui->offUI.count(), uiBefore - 1);
  bar->gameObject().setActive(true);
  frames(2);
  // A second call on a bar that is already active must not add a listener, or each event would
  // reach the bar twice.
  bar->onEnable();
  frames(2);
  EXPECT_EQ(dialogs->onDialog.count(), before);
  // Compared with the count of onDialog, which works as long as both events have equally many
  // listeners.
  EXPECT_EQ(dialogs->offDialog.count(), before);
  EXPECT_EQ(ui->onUI.count(), uiBefore);
}

// ---- In the world -------------------------------------------------------------------

class SkillBarWorldTest : public world_test::WorldTest {
 protected:
  // Returns the very object the player holds, so that a test can watch its cooldown or state. The
  // database entry is cloned, since a shared definition must not change with one character's use
  // of it.
  std::shared_ptr<atk> teach(int index, int slot) {
    const std::shared_ptr<oneSkill> definition = db->getOneSkill(index);
    EXPECT_NE(definition, nullptr);
    std::shared_ptr<atk> skill = definition->skillOnLevel.front()->clone();
    // A new character may have started with it: then the one it holds goes in the slot.
    if (!player()->addSkill(skill))
      for (const auto& held : player()->stats->skillinv.elements())
        if (held && held->index == skill->index) skill = held;
    const auto& learned = player()->stats->skillinv.elements();
    EXPECT_NE(std::find(learned.begin(), learned.end(), skill), learned.end()) << "skill " << index;
    player()->equipSkill(skill, slot);
    return skill;
  }
  equipedUIBar* bar() const { return db->canvas->skillBar.get(); }
};

TEST_F(SkillBarWorldTest, TheBarShowsTheEquippedSkillsAndAClickFiresTheSlot) {
  enterWorld();
  ASSERT_NE(bar(), nullptr);

  const auto toggled = std::dynamic_pointer_cast<sequenceSkill>(teach(trainingCourtDummy::kCourtToggledSkills[0], 0));
  ASSERT_NE(toggled, nullptr);
  const auto breath = std::dynamic_pointer_cast<activateSkill>(teach(trainingCourtDummy::kCourtSkills[3], 3));
  ASSERT_NE(breath, nullptr);
  frames(2);
  EXPECT_TRUE(bar()->slot(0)->child(1)->activeSelf());
  EXPECT_TRUE(bar()->slot(3)->child(1)->activeSelf());
  EXPECT_EQ(bar()->atk[3], breath);

  // Ki is raised first so that a skill does not fail for want of it.
  player()->getAttachedStats()->setcurrentki(1e6f);
  frameButton(bar()->slot(0))->press();
  // Read with no frame in between: the press reaches the skill at once, while the lit frame needs
  // the frames that follow.
  EXPECT_TRUE(toggled->activating) << "the click fired slot 0";
  frames(2);
  EXPECT_EQ(frameImage(bar()->slot(0))->sprite, db->canvas->itemSelectedSprite) << "lit while on";
  frameButton(bar()->slot(0))->press();
  EXPECT_FALSE(toggled->activating);
  frames(2);
  EXPECT_EQ(frameImage(bar()->slot(0))->sprite, bar()->dSprite);

  frameButton(bar()->slot(3))->press();
  ASSERT_TRUE(breath->inCoolDown) << "the healing breath was used";
  frames(10);
  ASSERT_TRUE(overlayShown(bar()->slot(3)));
  // The cooldown runs on between two ticks of the bar, so the overlay lags a little behind the
  // skill.
  EXPECT_NEAR(overlayScale(bar()->slot(3)), breath->currentCoolDown / breath->coolDown, 0.03f);
  // The exact time is not known here, so only the format is checked: in "3.4" the dot is at 1,
  // which is the size 3 less 2.
  EXPECT_EQ(countdown(bar()->slot(3)).find('.'), countdown(bar()->slot(3)).size() - 2) << countdown(bar()->slot(3));
}

TEST_F(SkillBarWorldTest, OneToFourUseTheQuickItemsUnlessAPanelHoldsTheScreen) {
  enterWorld();
  ASSERT_NE(bar(), nullptr);
  CharacterStats* stats = player()->stats.get();
  std::shared_ptr<Item> pill;
  for (const auto& held : stats->inventory.elements())
    if (const auto* b = dynamic_cast<const bill*>(held.get()); b && b->billT == billType::hp)
      pill = std::static_pointer_cast<Item>(held);
  ASSERT_NE(pill, nullptr) << "a new character carries a blood pill";
  pill->amount = 3;
  player()->equipItem(pill);
  db->canvas->resetSkillBar(stats);
  frames(2);
  const int slot = pill->equipedSlot;
  ASSERT_GE(slot, 0);
  // Relies on the number keys being consecutive in the enum: slot 0 gives alpha1, slot 2 gives the
  // key two after it.
  const engine::Key key = static_cast<engine::Key>(static_cast<int>(engine::Key::alpha1) + slot);
  // With health at 1, any healing shows, and an untouched value proves that no pill was used.
  const auto hurt = [&] {
    stats->setcurrenthp(1.0f);
    frames(1);
  };

  hurt();
  db->canvas->openCharUI(player());
  frames(2);
  testing_support::tapKey(*engine, key);
  EXPECT_EQ(pill->amount, 3) << "the menu's own number keys: no pill";
  db->canvas->closeCharUI();
  frames(2);
  testing_support::tapKey(*engine, key);
  EXPECT_EQ(pill->amount, 2) << "the key used the slot's pill";
  EXPECT_GT(stats->getcurrenthp(), 1.0f);
  // The next slot, going round after the last: slot 3 gives (3 + 1) % 4 = 0.
  const engine::Key empty = static_cast<engine::Key>(static_cast<int>(engine::Key::alpha1) + (slot + 1) % 4);
  hurt();
  testing_support::tapKey(*engine, empty);
  EXPECT_EQ(pill->amount, 2) << "an empty slot does nothing";
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 1.0f);
}

}  // namespace
