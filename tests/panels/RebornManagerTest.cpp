// The rebirth panel in the real town: the summary's budget (own merit and
// the life's tally), the trait shop in rank order, buying at the price of a
// rank (19,999 merit is short of a rank-0 trait, 20,000 buys it), a bought
// trait ignoring clicks, a second choice clearing the first, and the way
// into creation with the traits bought, in buying order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/SaveLoadSystem.h"
#include "model/PlayerMerit.h"
#include "panels/InnateUI.h"
#include "panels/RebornManager.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/newCharManager.h"
#include "panels/rebornShopSlotUI.h"
#include "toolbox/StaticToolFormulas.h"
#include "ui/CharMenuFixture.h"

namespace {

// Opens the panel through the game's own entry into rebirth and then uses its calls directly.
// Where a budget matters, the tests write it into the panel's data after opening, because opening
// computes it from the character.
class RebornManagerTest : public testing_support::CharMenuTest {
 protected:
  RebornManager* open() {
    db->enterReincarnation();
    frames(3);
    // A panel that is being destroyed is passed over, so a test that opens the panel twice does
    // not get the old one back.
    engine::GameObject* panel = ui->gameObject().findInTree(
        [](engine::GameObject& o) { return o.name == RebornManager::kName && !o.isDestroying(); });
    return panel ? panel->get<RebornManager>() : nullptr;
  }
  // The first slot of a trait of the rank, or null.
  rebornShopSlotUI* slotOfRank(RebornManager& m, int rank, int skip = 0) {
    // Slots without a trait or of another rank are passed over before skip is touched, so it
    // counts matching slots only: 0 gives the first of the rank, 1 the second.
    for (rebornShopSlotUI* s : m.slots())
      if (s->d && s->d->rank == rank && skip-- == 0) return s;
    return nullptr;
  }
};

TEST_F(RebornManagerTest, TheBudgetIsTheOwnMeritAndTheLifesTally) {
  p->stats->ownmerit = 5000;
  // Read before the panel opens, so the expected sum does not depend on anything that opening may
  // change.
  const std::int64_t tally = p->stats->Merit->getTotalMerit(p->stats->properties);
  RebornManager* m = open();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->rData.merittotal, 5000 + tally);
  EXPECT_EQ(m->rData.reincarnationKi, db->currentYear());
  EXPECT_TRUE(ui->getUIOn());
  frames(2);
  EXPECT_NE(m->shownText().find(p->stats->characterName), std::string::npos) << m->shownText();
}

TEST_F(RebornManagerTest, TheShopListsEveryTraitHighestRankFirstTiesInListOrder) {
  RebornManager* m = open();
  ASSERT_NE(m, nullptr);
  m->enterRebornShop();
  frames(3);
  const std::vector<innateTrait>& all = db->innateTemplates();
  const std::vector<rebornShopSlotUI*> slots = m->slots();
  ASSERT_EQ(slots.size(), all.size());
  std::vector<int> expected;
  // One pass over the templates per rank, from 4 down to 0. Each pass keeps the list's own order,
  // which is what settles ties.
  for (int rank = 4; rank >= 0; --rank)
    for (const innateTrait& t : all)
      if (t.rank == rank) expected.push_back(t.index);
  for (size_t n = 0; n < slots.size(); ++n) {
    ASSERT_TRUE(slots[n]->d);
    EXPECT_EQ(slots[n]->d->index, expected[n]) << n;
    EXPECT_EQ(slots[n]->price, StaticTool::meritPrice(slots[n]->d->rank));
  }
  EXPECT_NE(slots.front()->label().find("\nPrice: "), std::string::npos) << slots.front()->label();
  EXPECT_NE(slots.front()->label().find("Merit"), std::string::npos) << slots.front()->label();
}

TEST_F(RebornManagerTest, AShortBudgetCannotBuyAndTheExactPriceBuysOnce) {
  // Pins the price on which the figures below rest, so a changed formula fails here and not in the
  // middle of the test.
  ASSERT_EQ(StaticTool::meritPrice(0), 20000);
  RebornManager* m = open();
  ASSERT_NE(m, nullptr);
  m->enterRebornShop();
  frames(2);
  rebornShopSlotUI* cheap = slotOfRank(*m, 0);
  ASSERT_NE(cheap, nullptr);
  m->rData.merittotal = 19999;
  cheap->press();
  EXPECT_TRUE(cheap->isSelected);
  ASSERT_TRUE(m->buyButton->gameObject().activeSelf()) << "the buy button shows for a chosen trait";
  EXPECT_FALSE(m->buy(1));
  notification* told = openNote();
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->shownText(), "Not enough merit");
  told->close();
  // A refused purchase must take no merit and leave the trait unbought.
  EXPECT_EQ(m->rData.merittotal, 19999);
  EXPECT_FALSE(cheap->bought());

  m->rData.merittotal = 20000;
  // The refusal left the trait chosen, so this purchase goes through without another click.
  EXPECT_TRUE(m->buy(1));
  EXPECT_EQ(m->rData.merittotal, 0);
  EXPECT_TRUE(cheap->bought());
  ASSERT_EQ(m->bougth.size(), 1u);
  EXPECT_EQ(m->bougth[0].index, cheap->d->index);
  EXPECT_FALSE(m->chosen) << "the choice is cleared";
  EXPECT_FALSE(m->buyButton->gameObject().activeSelf());
  frames(2);
  EXPECT_NE(m->meritShown().find("Merit: 0"), std::string::npos) << m->meritShown();

  // A bought trait ignores clicks.
  cheap->press();
  EXPECT_FALSE(cheap->isSelected);
  EXPECT_FALSE(m->chosen);
}

TEST_F(RebornManagerTest, ASecondChoiceClearsTheFirst) {
  RebornManager* m = open();
  ASSERT_NE(m, nullptr);
  m->enterRebornShop();
  frames(2);
  rebornShopSlotUI* first = slotOfRank(*m, 0);
  rebornShopSlotUI* second = slotOfRank(*m, 0, 1);
  ASSERT_TRUE(first && second);
  first->press();
  second->press();
  EXPECT_FALSE(first->isSelected);
  EXPECT_TRUE(second->isSelected);
  EXPECT_EQ(m->chosenUi.get(), second);
  // Pressing the chosen slot again takes the choice back, and with it the buy button.
  second->press();
  EXPECT_FALSE(second->isSelected);
  EXPECT_FALSE(m->buyButton->gameObject().activeSelf()) << "an unselected choice hides the buy button";
}

// Runs once without a purchase and once with three, since creation has to open either way. The
// list of traits and the merit left over must both reach it.
TEST_F(RebornManagerTest, DoneOpensCreationWithTheTraitsInBuyingOrder) {
  for (const bool buying : {false, true}) {
    SCOPED_TRACE(buying);
    RebornManager* m = open();
    ASSERT_NE(m, nullptr);
    m->enterRebornShop();
    frames(2);
    std::vector<int> order;
    if (buying) {
      // Set high so that the budget does not stand in the way of the three purchases.
      m->rData.merittotal = 10'000'000;
      // Deliberately not the shop's order, which would put the rank 1 trait first: the second
      // trait of rank 0, then one of rank 1, then the first of rank 0. Only a list kept in buying
      // order can match.
      for (rebornShopSlotUI* s : {slotOfRank(*m, 0, 1), slotOfRank(*m, 1), slotOfRank(*m, 0)}) {
        ASSERT_NE(s, nullptr);
        s->press();
        ASSERT_TRUE(m->buy(1));
        order.push_back(s->d->index);
      }
    }
    m->reborn();
    frames(2);
    newCharManager* creation = m->creationPanel.get();
    ASSERT_NE(creation, nullptr);
    EXPECT_TRUE(creation->gameObject().activeInHierarchy());
    EXPECT_FALSE(m->shopGroup->activeSelf());
    // Creation opened from here belongs to the running game, so it must carry the current save and
    // not behave as if it came from the main menu.
    EXPECT_FALSE(creation->isFromMainMenu);
    EXPECT_EQ(creation->currentSaveString, db->saveLoad->currentSave);
    ASSERT_EQ(creation->bougth.size(), order.size());
    for (size_t n = 0; n < order.size(); ++n) EXPECT_EQ(creation->bougth[n].index, order[n]);
    EXPECT_EQ(creation->cacheRebornData.merittotal, m->rData.merittotal);
    EXPECT_EQ(creation->rebornCurrentInnateContent->childCount(), static_cast<int>(order.size()));
    // Back to the shop and on again keeps what was bought.
    m->getBackToShop();
    EXPECT_TRUE(m->shopGroup->activeSelf());
    EXPECT_FALSE(creation->gameObject().activeSelf());
    // Takes the panel down and releases the screen by hand, because the second pass opens a new
    // panel in the same world.
    engine::GameObject::destroy(&m->gameObject());
    ui->setUIBOOL(false);
    frames(2);
  }
}

TEST_F(RebornManagerTest, TheNewLifeBeginsFromCreationWithTheBoughtTraits) {
  // Any level above 1 would do; it makes the fall back to 1 visible.
  p->stats->lv = 45;
  RebornManager* m = open();
  ASSERT_NE(m, nullptr);
  m->enterRebornShop();
  frames(2);
  m->rData.merittotal = 20000;
  rebornShopSlotUI* cheap = slotOfRank(*m, 0);
  ASSERT_NE(cheap, nullptr);
  cheap->press();
  ASSERT_TRUE(m->buy(1));
  // Copied now, because the slot goes away with the panel once the new life begins.
  const int boughtIndex = cheap->d->index;
  m->reborn();
  frames(2);
  newCharManager* creation = m->creationPanel.get();
  ASSERT_NE(creation, nullptr);
  creation->nameInputField->setText("Lin Mei");
  creation->teamInputField->setText("Jade Hall");
  // Three different traits: the offer may hold one twice.
  std::vector<int> traits;
  // Stops at the third pick or when the tiles run out. Tiles without a trait, or with one already
  // picked, are passed over.
  for (int tile = 0; tile < newCharManager::kOfferedTiles && traits.size() < 3; ++tile)
    if (InnateUI* t = creation->tile(tile); t && t->d && std::find(traits.begin(), traits.end(), t->d->index) == traits.end()) {
      traits.push_back(t->d->index);
      creation->innateOnclick(tile);
    }
  // Read before the new life starts, as the count is expected to go up by exactly one.
  const int rebirths = p->stats->rebornNum;
  creation->evaluateNewGame();
  EXPECT_EQ(creation->lastFault(), "");
  EXPECT_EQ(p->stats->lv, 1);
  EXPECT_EQ(p->stats->rebornNum, rebirths + 1);
  EXPECT_EQ(p->stats->characterName, "Lin Mei");
  bool carried = false;
  for (const auto& t : p->stats->innateTraits.elements()) carried = carried || (t && t->index == boughtIndex);
  EXPECT_TRUE(carried) << "the bought trait is the new life's";
  frames(2);
  EXPECT_EQ(ui->gameObject().findInTree([](engine::GameObject& o) { return o.name == RebornManager::kName && !o.isDestroying(); }),
            nullptr)
      << "the whole panel closes";
  // Starting the new life sets off a map load, which is waited for so that the test does not end
  // in the middle of it.
  ASSERT_TRUE(untilLoaded());
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0
// with width 10 and one from 10 fail at 10 < 10.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool within(const engine::Rect& inner, const engine::Rect& outer) {
  // A small tolerance for float rounding, so a tooltip lying flush with the edge of the list still
  // counts as inside.
  constexpr float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
         inner.y + inner.h <= outer.y + outer.h + e;
}

// Walking the whole shop by keys and choosing each trait in turn, the
// tooltip of the chosen trait stands over or under it inside the list: it
// covers neither the trait, nor the shop's heading and merit line, nor the
// HUD's health and Ki bars and level label around the shop.
TEST_F(RebornManagerTest, AChosenTraitsTooltipStaysInsideTheListClearOfItAndOfTheHud) {
  RebornManager* m = open();
  ASSERT_NE(m, nullptr);
  m->enterRebornShop();
  frames(3);
  TooltipScreenSpaceUI* tip = TooltipScreenSpaceUI::i;
  ASSERT_NE(tip, nullptr);
  engine::GameObject* viewport = m->slotParent->parent();
  ASSERT_NE(viewport, nullptr);
  // These rectangles are read once, before the walk. Those of the tooltip and the slot are read
  // anew for every trait, because they change as the walk goes on.
  std::vector<engine::Rect> keptClear;
  for (const char* name : {"HPBAR", "PlayerMpHolder", "ExpHolder"}) {
    engine::GameObject* bar = ui->gameObject().findInTree([name](engine::GameObject& o) { return o.name == name; });
    ASSERT_NE(bar, nullptr) << name;
    keptClear.push_back(engine::ui::rectOf(*bar).canvasRect());
  }
  keptClear.push_back(engine::ui::rectOf(m->meritTxt->gameObject()).canvasRect());
  const std::vector<rebornShopSlotUI*> all = m->slots();
  // Guards against a nearly empty shop, with which the loop would pass while checking next to
  // nothing.
  ASSERT_GT(all.size(), 20u);
  for (size_t n = 0; n < all.size(); ++n) {
    SCOPED_TRACE(n);
    // The focus has to keep step with the loop, otherwise pressFocused would choose another trait
    // than the one measured.
    ASSERT_EQ(m->focused(), static_cast<int>(n));
    rebornShopSlotUI* slot = all[n];
    m->pressFocused();
    ASSERT_TRUE(slot->isSelected);
    // The tooltip may need some frames to get its text, so up to 30 are allowed. Two more pass
    // before its place is read.
    for (int f = 0; f < 30 && !(tip->isShown() && !slot->tooltipText().empty()); ++f) frames(1);
    frames(2);
    ASSERT_TRUE(tip->isShown());
    // Shows that the tooltip belongs to this slot and was not left over from the one before.
    ASSERT_EQ(tip->getTxt()->text(), slot->tooltipText());
    const engine::Rect box = engine::ui::rectOf(tip->gameObject()).canvasRect();
    const engine::Rect list = engine::ui::rectOf(*viewport).canvasRect();
    EXPECT_TRUE(within(box, list)) << "the tooltip inside the list";
    EXPECT_FALSE(overlaps(box, engine::ui::rectOf(slot->gameObject()).canvasRect())) << "the trait stays in sight";
    for (const engine::Rect& clear : keptClear) EXPECT_FALSE(overlaps(box, clear));
    // Unselects the slot and clears the panel's choice before the focus moves on, so the next
    // trait starts with nothing chosen.
    slot->disableSelect();
    m->chooseNull();
    m->moveFocus(1, 0);
  }
}

}  // namespace
