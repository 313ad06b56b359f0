/*
 * Checks two pieces of the inventory and shop panels: tabs that show one page out of three, and a
 * shop slot that prices an item and hands it to an action when pressed. Pages and slot parts are
 * built by hand and assigned to the fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "model/Things.h"
#include "panels/InventoryUiManager.h"
#include "panels/itemSlot.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"

namespace {

using engine::GameObject;

class InventoryUiManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* panel = scene().createObject("panel");
    manager = panel->add<InventoryUiManager>();
    GameObject* pages = GameObject::create("pages", panel);
    // Only page 0 starts open, so the first step, tab 0, must change nothing.
    for (int n = 0; n < 3; ++n) GameObject::create("page" + std::to_string(n), pages)->setActive(n == 0);
    manager->panelList = pages;
  }
  std::string shown() const {
    // One digit per page: "001" means that only the last one is open.
    std::string out;
    for (int n = 0; n < 3; ++n) out += manager->panelList->child(n)->activeSelf() ? '1' : '0';
    return out;
  }
  InventoryUiManager* manager = nullptr;
};

TEST_F(InventoryUiManagerTest, ATabShowsItsPageOnly) {
  const struct {
    int tab;
    int current;
    const char* pages;
  } steps[] = {
      {0, 0, "100"},  // already open: nothing
      {2, 2, "001"},
      {1, 1, "010"},
      {3, 3, "010"},   // past the pages: only remembered
      {-1, -1, "010"},
      {1, 1, "010"},   // not open by number, so it opens again
      {0, 0, "100"},
  };
  // The steps build on each other. After -1 the remembered number is no longer 1 although page 1
  // is still visible, so the following 1 counts as a change.
  for (const auto& s : steps) {
    manager->changeTab(s.tab);
    EXPECT_EQ(manager->currentTab, s.current) << s.tab;
    EXPECT_EQ(shown(), s.pages) << s.tab;
  }
  GameObject* button = scene().createObject("tab");
  auto* tab = button->add<tabSwitch>();
  tab->index = 2;
  tab->manager = manager;
  tab->switchTab();
  EXPECT_EQ(shown(), "001");
}

TEST_F(InventoryUiManagerTest, AShopSlotShowsTheItemAndItsPriceInEitherCurrency) {
  GameObject* object = scene().createObject("slot");
  auto* slot = object->add<itemSlot>();
  slot->sprite = engine::ui::createPanel(object, "sprite", engine::Color::white());
  slot->itemN = engine::ui::createText(object, "name", "");
  slot->itemAmount = engine::ui::createText(object, "amount", "");
  slot->itemPrice = engine::ui::createText(object, "price", "");
  slot->but = engine::ui::createButton(object, "buy", "", {80.0f, 30.0f});
  auto pill = std::make_shared<Things>();
  pill->itemName = "hppill";
  // Prices are for the whole stack: 3 * 40000 = 120000 in gold and 3 * 7 = 21 in the other
  // currency.
  pill->amount = 3;
  pill->buyprice = 40000;
  pill->buyDiamondPrice = 7;
  std::shared_ptr<Things> bought;
  slot->setUi(pill, "gold", [&bought](std::shared_ptr<Things> t) { bought = std::move(t); });
  frames(2);
  EXPECT_EQ(slot->itemAmount->text(), "x3");
  EXPECT_EQ(slot->itemPrice->text(), "Price: " + StaticTool::numBeautify(120000.0f, 4) + StaticTool::getTextSprite("gold"));
  // Gives the bare amount with its currency sprite; the word "Price: " is added by the slot.
  EXPECT_EQ(itemSlot::priceText(*pill, "gold1"), "21" + StaticTool::getTextSprite("gold1"));
  slot->but->press();
  EXPECT_EQ(bought, pill);

  // Switches the currency without passing an action, so the listener from the first call must
  // remain, and remain single.
  slot->setUi(pill, "gold1", {});
  frames(2);
  EXPECT_EQ(slot->itemPrice->text(), "Price: 21" + StaticTool::getTextSprite("gold1"));
  EXPECT_EQ(slot->but->onClick.listenerCount(), 1) << "without an action the old one stays";
}

}  // namespace
