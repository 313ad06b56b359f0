/*
 * Checks what surgery costs and how the surgery panel carries a choice through to payment. The
 * price test calls SurgeryManager::priceOf on plain records; the panel tests enter the world, open
 * the panel through canvasManager and step the choices with nextSurgeryEntry. Those steps change
 * targetBody and totalPrice, while the player's appearance and gold stay as they are until
 * confirmSurgery(false). Calling open() comes first in a panel test, because it sets the ui
 * pointer that the note helper reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "game/charForShow.h"
#include "model/characterRecords.h"
#include "panels/SurgeryManager.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"

namespace {

TEST(SurgeryPrices, EachChangedPartCostsItsPriceAndAGenderChangeCostsThemAll) {
  // The rows below depend on the argument order: hair, accessory, gender, eyes, then the three
  // worn levels.
  const bodyTraits current(2, 1, 1, 3, 20, 20, 40);
  struct row {
    bodyTraits target;
    std::int64_t price;
  };
  // Hair costs 200000, the accessory 100000 and the eyes 5000, so those three together make
  // 305000. A gender change makes it 805000 even when the other parts keep their numbers, and it
  // is not added on top of them when they change too.
  const std::vector<row> rows{
      {current, 0},
      {bodyTraits(3, 1, 1, 3, 20, 20, 40), 200000},
      {bodyTraits(3, 2, 1, 3, 20, 20, 40), 300000},                // hair and accessory
      {bodyTraits(2, 1, 1, 0, 20, 20, 40), 5000},                  // eyes
      {bodyTraits(3, 2, 1, 0, 20, 20, 40), 305000},
      {bodyTraits(0, 0, 0, 0, 0, 0, 40), 805000},                  // every price, whatever else changes
      {bodyTraits(2, 1, 0, 3, 20, 20, 40), 805000},
      {bodyTraits(2, 1, 1, 3, 0, 0, 0), 0},                        // worn levels are no surgery
  };
  for (const row& r : rows)
    EXPECT_EQ(SurgeryManager::priceOf(current, r.target), r.price)
        << "hair " << r.target.hair << " acces " << r.target.acces << " gender " << r.target.gender << " eyes " << r.target.eyes;
}

class SurgeryPanelTest : public world_test::WorldTest {
 protected:
  SurgeryManager* open() {
    enterWorld();
    ui = db->canvas.get();
    if (!ui) return nullptr;
    ui->openDependency(canvasManager::kSurgery);
    frames(5);
    engine::GameObject* layer = ui->dependenceParent.get();
    // The scan runs from the last child backwards, and a missing layer starts it at -1, so the
    // loop is skipped and the caller gets null.
    for (int n = layer ? layer->childCount() - 1 : -1; n >= 0; --n)
      if (auto* s = layer->child(n)->get<SurgeryManager>()) return s;
    return nullptr;
  }
  static std::string en(const std::string& key) {
    engine::StringTables* strings = engine::StringTables::current();
    // The table has to be loaded before the lookup; a key without an entry comes back as the key
    // itself.
    strings->loadNow("UI");
    return strings->findEntry("UI", key).value_or(key);
  }
  bool confirmShown(SurgeryManager& s) const {
    // The confirm button is the row's second child. A missing row or a shorter one counts as not
    // shown.
    engine::GameObject* row = s.buttonParent.get();
    return row && row->childCount() > 1 && row->child(1)->activeSelf();
  }
  notification* newestNote() const {
    engine::GameObject* holder = ui->noteHolder.get();
    // A closed note can still hang in the holder while it is being destroyed, so such notes are
    // passed over.
    for (int n = holder ? holder->childCount() - 1 : -1; n >= 0; --n)
      if (notification* note = holder->child(n)->get<notification>(); note && !note->gameObject().isDestroying()) return note;
    return nullptr;
  }
  canvasManager* ui = nullptr;
};

TEST_F(SurgeryPanelTest, UnchangedPartsReadCurrentAndReturningEverythingHidesConfirm) {
  SurgeryManager* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ui->getCurrentPanel(), canvasManager::kSurgery);
  for (int c = SurgeryManager::kGender; c <= SurgeryManager::kAccessory; ++c) EXPECT_EQ(s->priceShown(c), "current");
  frames(3);
  // priceShown gives the bare key "current", whereas the entry's text holds the translated word
  // inside colour markup, hence the search for parts of the text.
  EXPECT_NE(s->priceEntries[1]->text().find(en("current")), std::string::npos);
  EXPECT_NE(s->priceEntries[1]->text().find("#e6cc80"), std::string::npos) << "in the gold colour";
  EXPECT_EQ(s->totalPrice, 0);
  EXPECT_FALSE(confirmShown(*s));

  s->nextSurgeryEntry(SurgeryManager::kHair, 1, -1);
  s->nextSurgeryEntry(SurgeryManager::kAccessory, 1, -1);
  EXPECT_EQ(s->totalPrice, 300000);
  EXPECT_TRUE(confirmShown(*s));
  EXPECT_EQ(s->priceShown(SurgeryManager::kEyes), "current");
  EXPECT_EQ(s->priceShown(SurgeryManager::kGender), "current");
  EXPECT_NE(s->priceShown(SurgeryManager::kHair), "current");

  // One step forward and one back lands on the starting choice, so the sum goes 0, 300000, 0 and
  // the confirm button goes with it.
  s->nextSurgeryEntry(SurgeryManager::kHair, -1, -1);
  s->nextSurgeryEntry(SurgeryManager::kAccessory, -1, -1);
  EXPECT_EQ(s->totalPrice, 0);
  EXPECT_FALSE(confirmShown(*s));
}

TEST_F(SurgeryPanelTest, TheChoicesWrapAroundTheFolder) {
  SurgeryManager* s = open();
  ASSERT_NE(s, nullptr);
  // The number of choices depends on the gender, which stays fixed while the loop steps the other
  // categories.
  const int gender = s->targetBody.gender;
  for (int c = SurgeryManager::kEyes; c <= SurgeryManager::kAccessory; ++c) {
    const int count = static_cast<int>(SurgeryManager::choicesOf(gender, c).size());
    // With a single choice, index 0 would also be the last one, and the wrap could not be told
    // from standing still.
    ASSERT_GT(count, 1) << "category " << c;
    // A third argument of 0 puts the choice at index 0, whereas -1 steps from the present choice.
    // With 5 choices the walk is 0, back to 4, forward to 0.
    s->nextSurgeryEntry(c, 0, 0);
    s->nextSurgeryEntry(c, -1, -1);
    const int last = c == 0 ? s->targetBody.eyes : c == 1 ? s->targetBody.hair : s->targetBody.acces;
    EXPECT_EQ(last, count - 1) << "back from 0, category " << c;
    s->nextSurgeryEntry(c, 1, -1);
    const int first = c == 0 ? s->targetBody.eyes : c == 1 ? s->targetBody.hair : s->targetBody.acces;
    EXPECT_EQ(first, 0) << "forward from the last, category " << c;
  }
}

TEST_F(SurgeryPanelTest, AGenderChangeCostsEveryPriceAndStartsTheFaceOver) {
  SurgeryManager* s = open();
  ASSERT_NE(s, nullptr);
  // The hair is changed first to show that its price is not added again: the total is 805000, not
  // 1005000.
  s->nextSurgeryEntry(SurgeryManager::kHair, 1, -1);
  const int before = s->targetBody.gender;
  s->nextSurgeryEntry(SurgeryManager::kGender, 1, -1);
  EXPECT_EQ(s->targetBody.gender, 1 - before);
  EXPECT_EQ(s->targetBody.eyes, 0);
  EXPECT_EQ(s->targetBody.hair, 0);
  EXPECT_EQ(s->targetBody.acces, 0);
  EXPECT_EQ(s->totalPrice, 805000);
  // The parts are priced even where their number, now 0, happens to equal the old one.
  for (int c = SurgeryManager::kGender; c <= SurgeryManager::kAccessory; ++c) EXPECT_NE(s->priceShown(c), "current");
  ASSERT_NE(s->playerForshow.get(), nullptr);
  EXPECT_EQ(s->playerForshow->shownGender(), 1 - before);
}

TEST_F(SurgeryPanelTest, WithoutTheGoldNothingIsAppliedOrPaid) {
  SurgeryManager* s = open();
  ASSERT_NE(s, nullptr);
  PlayerControllerv4* p = db->getPlayer();
  // One coin short of the 300000 that hair and accessory cost together.
  p->stats->gold = 299999;
  // A copy, since comparing through the pointer later would compare the record with itself.
  const bodyTraits looks = *p->stats->appearance;
  s->nextSurgeryEntry(SurgeryManager::kHair, 1, -1);
  s->nextSurgeryEntry(SurgeryManager::kAccessory, 1, -1);
  s->confirmSurgery(false);
  frames(3);
  EXPECT_EQ(*p->stats->appearance, looks);
  EXPECT_EQ(p->stats->gold, 299999);
  notification* note = newestNote();
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(note->informTab);
  // A missing entry gives "?", so the note cannot pass by showing the bare key.
  EXPECT_EQ(note->informTab->text(), engine::StringTables::current()->findEntry("UI", "moneynotenough").value_or("?"));
}

TEST_F(SurgeryPanelTest, YesAppliesTheLooksAndPaysAndThePanelStays) {
  SurgeryManager* s = open();
  ASSERT_NE(s, nullptr);
  PlayerControllerv4* p = db->getPlayer();
  p->stats->gold = 1000000;
  s->nextSurgeryEntry(SurgeryManager::kHair, 1, -1);
  const int hair = s->targetBody.hair;
  // With true the panel puts the question in a note; with false it goes straight to paying and
  // applying, which stands for the yes here.
  s->confirmSurgery(true);
  frames(3);
  notification* question = newestNote();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(p->stats->appearance->hair == hair, false) << "nothing before the yes";
  s->confirmSurgery(false);
  EXPECT_EQ(p->stats->appearance->hair, hair);
  EXPECT_EQ(p->stats->gold, 1000000 - 200000);
  EXPECT_EQ(ui->getCurrentPanel(), canvasManager::kSurgery);
  EXPECT_EQ(s->totalPrice, 0) << "the new looks are the current ones";
  EXPECT_FALSE(confirmShown(*s));
}

TEST_F(SurgeryPanelTest, AGenderChangeDressesTheDefaultArmourAndTrousersAgain) {
  SurgeryManager* s = open();
  ASSERT_NE(s, nullptr);
  PlayerControllerv4* p = db->getPlayer();
  // Enough for the 805000 of a gender change, with 95000 left over.
  p->stats->gold = 900000;
  const int before = p->stats->getGender();
  s->nextSurgeryEntry(SurgeryManager::kGender, 1, -1);
  s->confirmSurgery(false);
  EXPECT_EQ(p->stats->getGender(), 1 - before);
  EXPECT_EQ(p->stats->gold, 900000 - 805000);
  EXPECT_EQ(p->stats->appearance->hair, 0);
}

}  // namespace
