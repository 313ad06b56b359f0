// The character menu in the real town: opening it for the player, a team
// member and anyone else, the tab strip and the stepping, the router, the
// selection borders, the bag's grid and money, equipping and using items,
// the shop's sell selection, a chest's prize chances and the keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PetStats.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "model/CharacterStatsObject.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "npc/Team.h"
#include "panels/chestItem.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "support/KeyTap.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/CharMenuFixture.h"
#include "ui/quitQuestion.h"
#include "world/WorldFixture.h"

namespace {

using Shape = canvasManager::SelectedSpriteType;

// Exercises the menu in a running game, by calling canvasManager directly or by tapping keys, then
// checks the panel state, the lit entries and the player's real stats and bag. Most item tests
// follow one path: give puts an item in the bag, onSpotItem is pointed at it, and tryEquip, tryUse
// or their opposites act on whatever onSpotItem holds. Refusals and questions appear as a
// notification that openNote returns, and a test closes it before going on so that the next lookup
// does not find the old one.
class charMenuTest : public testing_support::CharMenuTest {
 protected:

  PlayerStats& stats() { return *p->stats; }

  // Loads the table before looking, so expected texts come from the same strings the menu uses. A
  // missing key comes back in brackets, "<equip>" for "equip", which shows up plainly in a failed
  // comparison.
  static std::string en(const std::string& key) {
    engine::StringTables* strings = engine::StringTables::current();
    strings->loadNow("UI");
    return strings->findEntry("UI", key).value_or("<" + key + ">");
  }

  std::shared_ptr<Things> weapon(int index) {
    return make(equipmentIdentity(ThingType::equipment, index, equipmentType::Weapon));
  }
  std::shared_ptr<Things> consumable(consumableType kind, int index, std::int64_t amount) {
    return make(consumableIdentity(ThingType::consumable, index, kind), amount);
  }
  // Tests go on with the returned object and not with the one handed in, since a stackable item
  // may join a stack the bag already holds.
  std::shared_ptr<Things> give(std::shared_ptr<Things> t) { return p->takeItem(std::move(t)); }

  // Another character standing in the town, not in the player's team.
  CharacterControllerv1* stranger(const std::string& name) {
    engine::GameObject* object = engine::GameObject::create(name);
    object->add<CharacterStatsObject>();
    auto* c = object->add<CharacterControllerv1>();
    auto s = std::make_shared<CharacterStats>();
    s->characterName = name;
    c->SetStats(s);
    frames(1);
    return c;
  }

  // Tabs marked for destruction may remain children for a while, so they are skipped; that lets a
  // test read the strip straight after closing the menu. Without a strip the list is empty.
  std::vector<std::string> tabNames() const {
    std::vector<std::string> names;
    engine::GameObject* strip = ui->charButtonHeader.get();
    for (int n = 0; strip && n < strip->childCount(); ++n)
      if (!strip->child(n)->isDestroying()) names.push_back(strip->child(n)->name);
    return names;
  }
  // Returns filled and empty slots alike, in grid order. In each slot child 0 is the entry that
  // can be selected and lit, child 1 holds the background image, and child 2 is hidden when the
  // slot is empty.
  std::vector<engine::GameObject*> slots() const {
    std::vector<engine::GameObject*> out;
    engine::GameObject* grid = ui->inventory.get();
    for (int n = 0; grid && n < grid->childCount(); ++n) out.push_back(grid->child(n));
    return out;
  }
  // The detail button at slot 0..2 when shown, with its label key's text.
  std::string detailLabel(int slot) const {
    engine::GameObject* row = ui->CurrentAllButton.get();
    // The detail buttons share their row with others and begin at kDetailOffset. A missing row, a
    // missing button and a hidden one all read as "", so an empty label means that nothing is
    // offered there.
    engine::GameObject* b = row ? row->child(canvasManager::kDetailOffset + slot) : nullptr;
    if (!b || !b->activeSelf()) return "";
    return b->child(0)->get<engine::ui::Text>()->text();
  }
  void tap(engine::Key key) { testing_support::tapKey(*engine, key); }

};

TEST_F(charMenuTest, ThePlayersMenuOpensOnTabZeroWithThirteenTabsAndClosesOnce) {
  ui->openCharUI(p);
  EXPECT_EQ(ui->getCurrentPanel(), 0);
  EXPECT_FALSE(ui->managingTeamMem);
  EXPECT_EQ(tabNames().size(), 13u);
  EXPECT_EQ(ui->currentTab, 0);
  ASSERT_TRUE(ui->selectedButton);
  EXPECT_EQ(ui->selectedButton->gameObject().name, "tab0");
  EXPECT_TRUE(ui->charProfileUI->activeSelf());
  ui->closeCharUI();
  // A panel of -1 means that the menu is closed, and currentTab goes to -1 with it.
  EXPECT_EQ(ui->getCurrentPanel(), -1);
  EXPECT_EQ(ui->currentTab, -1);
  EXPECT_FALSE(ui->charProfileUI->activeSelf());
  EXPECT_TRUE(tabNames().empty());
}

TEST_F(charMenuTest, OthersGetTheShortStripWithTheirTabNumbersKept) {
  // The names keep the player's numbering, so "tab9" follows "tab4" directly. Renumbering the
  // short strip would make a button open the wrong page.
  const std::vector<std::string> shortStrip = {"tab0", "tab1", "tab2", "tab3", "tab4", "tab9", "tab10"};
  CharacterControllerv1* member = stranger("member");
  auto team = Team::create(*member, 0);
  ASSERT_NE(team, nullptr);
  // The player is not added to this team; the flag and the member's team pointer are what make the
  // menu treat the character as a team mate.
  team->havePlayer = true;
  member->team = team;
  ui->openCharUI(member);
  EXPECT_EQ(ui->getCurrentPanel(), 0);
  EXPECT_TRUE(ui->managingTeamMem);
  EXPECT_EQ(tabNames(), shortStrip);
  ui->closeCharUI();

  CharacterControllerv1* other = stranger("other");
  ui->openCharUI(other);
  // Someone outside the team opens as panel 1 instead of 0, though the strip is the same as for a
  // member.
  EXPECT_EQ(ui->getCurrentPanel(), 1);
  EXPECT_FALSE(ui->managingTeamMem);
  EXPECT_EQ(tabNames(), shortStrip);
  // Compares addresses: the menu works on the character's own stats object and not on a copy.
  EXPECT_EQ(ui->stats.get(), other->getAttachedStats());
  ui->closeCharUI();
  EXPECT_EQ(ui->getCurrentPanel(), -1);
}

TEST_F(charMenuTest, SteppingCyclesByThePanelAndNothingMovesUnderAnother) {
  ui->openCharUI(stranger("other"));
  // Stepping through another character's menu covers tabs 0 to 5. Tab 6 can be set directly, but
  // the next step from it wraps to 0, and a step back from 0 lands on 5.
  ui->setCharPanel(6, true);
  ui->nextTab();
  EXPECT_EQ(ui->currentTab, 0);
  ui->previousTab();
  EXPECT_EQ(ui->currentTab, 5);
  ui->closeCharUI();

  ui->openCharUI(p);
  // The player's keys reach every tab with a page, the merit tab last.
  ASSERT_EQ(ui->maxTab, 12);
  // The limit of 12 is exclusive, so tab 11 is the last one the steps reach: forward from 11 gives
  // 0, back from 0 gives 11. Tab 12 has a button in the strip but lies outside the cycle.
  ui->setCharPanel(11, true);
  ui->nextTab();
  EXPECT_EQ(ui->currentTab, 0);
  ui->previousTab();
  EXPECT_EQ(ui->currentTab, 11);
  // While the shop panel is set, both steps must leave the current tab at 11.
  ui->setPanelType(canvasManager::kShop);
  ui->nextTab();
  ui->previousTab();
  EXPECT_EQ(ui->currentTab, 11);
  ui->setPanelType(-1);
  ui->closeCharUI();
}

TEST_F(charMenuTest, OpeningATabSavesAutomationHidesDetailButtonsAndSetsTheTitle) {
  ui->openCharUI(p);
  ui->setCharPanel(6, true);
  // The counter is compared with its value at this point, so saves made earlier do not matter.
  const int saves = ui->automationSaves();
  ui->setCharPanel(1, true);
  EXPECT_EQ(ui->automationSaves(), saves + 1);
  ui->setCharPanel(2, true);
  EXPECT_EQ(ui->automationSaves(), saves + 1) << "only leaving tab 6 saves";

  // Sets up what a tab change has to clear: a visible detail button and two lit borders of
  // different shapes.
  ui->enablePanelButton(0, "equip", [] {}, canvasManager::kDetailOffset);
  ui->setSelectBorder(slots()[0]->child(0), true, Shape::square);
  ui->setSelectBorder(slots()[1]->child(0), true, Shape::circle);
  ui->setCharPanel(1, true);
  EXPECT_EQ(detailLabel(0), "");
  for (const auto& lit : ui->selectedDict) EXPECT_NE(lit.entry.get(), slots()[0]->child(0));
  // Child n of the info panel is the page of tab n, and only the page just opened may be showing.
  EXPECT_TRUE(ui->charInfoPanel->child(1)->activeSelf());
  EXPECT_FALSE(ui->charInfoPanel->child(2)->activeSelf());

  struct titled {
    int tab;
    std::string text;
  };
  // Tabs without a title must show an empty one, not the title left by the tab before. The values
  // 13 and -1 lie just outside the strip's 0 to 12 and must be taken without failing.
  for (const titled& t : {titled{1, en("equipment")}, titled{2, en("inventory")}, titled{5, ""}, titled{13, ""},
                          titled{-1, ""}, titled{12, en("settings")}}) {
    ui->setCharPanel(t.tab, true);
    frames(1);
    EXPECT_EQ(ui->tabHeaderTxt->text(), t.text) << "tab " << t.tab;
  }
  ui->closeCharUI();
}

TEST_F(charMenuTest, BordersFollowTheShapeTableAndAllGoOutWithTheirOwnLook) {
  ui->openCharUI(p);
  ui->setCharPanel(2, true);
  struct look {
    Shape shape;
    engine::Color normal, lit;
  };
  // Some shapes share a colour: square and diamond light up alike but rest differently, and
  // rectangle and field agree in both. So the resting colour cannot be told from the lit one, and
  // resetting has to know the shape of each entry.
  const std::vector<look> table = {{Shape::square, ui->itemNormalColor, ui->itemSelectedColor},
                                   {Shape::diamond, ui->diamondItemNormalColor, ui->itemSelectedColor},
                                   {Shape::circle, ui->equipDefaultSkillColor, ui->equipSelectSkillColor},
                                   {Shape::rectangle, ui->InfNormalColor, ui->InfSelectedColor},
                                   {Shape::field, ui->InfNormalColor, ui->InfSelectedColor}};
  // Each shape gets a slot of its own, so all five are lit at the same time when the reset comes.
  for (size_t n = 0; n < table.size(); ++n) {
    engine::GameObject* entry = slots()[n]->child(0);
    ui->setSelectBorder(entry, true, table[n].shape);
    EXPECT_EQ(entry->get<engine::ui::Image>()->color, table[n].lit) << n;
  }
  EXPECT_EQ(ui->selectedDict.size(), table.size());
  ui->resetSelectedDict();
  EXPECT_TRUE(ui->selectedDict.empty());
  for (size_t n = 0; n < table.size(); ++n)
    EXPECT_EQ(slots()[n]->child(0)->get<engine::ui::Image>()->color, table[n].normal) << n;
  ui->closeCharUI();
}

TEST_F(charMenuTest, TheGridHasRoomForFiveMoreThanTheBagAndShowsMoney) {
  // Starts from an empty bag, because the slot and capacity figures below count every item.
  stats().inventory = sortableList<Things>();
  // The indices repeat after four, yet each weapon takes its own slot: ten pieces read as 10/60.
  for (int n = 0; n < 10; ++n) give(weapon(n % 4));
  stats().gold = 123456;
  stats().gold1 = 1234567;
  ui->openCharUI(p);
  ui->setCharPanel(2, true);
  frames(1);
  // Ten items with five spare would need only 15 slots, so the minimum of 50 applies. With 47
  // items further down, 47 + 5 = 52 is above it and the grid grows.
  EXPECT_EQ(slots().size(), 50u);
  // The two currencies are written differently: gold goes through the shortening number format,
  // gold1 is written out in full with separators.
  EXPECT_EQ(ui->goldTxt->text(), StaticTool::getTextSprite("gold") + "x" + StaticTool::numBeautify(123456.0f, 4));
  EXPECT_EQ(ui->gold1Txt->text(), StaticTool::getTextSprite("gold1") + "x1,234,567");
  EXPECT_NE(ui->invFull->text().find("10/60"), std::string::npos) << ui->invFull->text();
  // The first filled slot is shown; empty ones are faint white.
  EXPECT_EQ(ui->selectedObject.get(), slots()[0]->child(0));
  // Ten items fill slots 0 to 9, so slot 30 is certainly empty.
  auto* back = slots()[30]->child(1)->get<engine::ui::Image>();
  EXPECT_FLOAT_EQ(back->color.a, canvasManager::kEmptySlotAlpha);
  EXPECT_FLOAT_EQ(back->color.r, 1.0f);
  EXPECT_FALSE(slots()[30]->child(2)->activeSelf());

  for (int n = 10; n < 47; ++n) give(weapon(n % 8));
  const auto sorted = stats().inventory.sortedList();
  ASSERT_EQ(sorted->size(), 47u);
  // A remembered object is shown after the first and wins.
  ui->oldOb = (*sorted)[7];
  // The grid follows the sorted list, so the remembered item at position 7 must end up selected in
  // slot 7 and be the item the buttons act on.
  ui->setCharPanel(2, false);
  EXPECT_EQ(slots().size(), 52u);
  EXPECT_EQ(ui->selectedObject.get(), slots()[7]->child(0));
  EXPECT_EQ(ui->onSpotItem, (*sorted)[7]);
  ui->closeCharUI();
}

TEST_F(charMenuTest, EquippingChecksLevelAndGenderThenFillsTheSlot) {
  ui->openCharUI(p);
  ui->setCharPanel(2, true);
  // Level 20 gear on a level 1 cultivator.
  std::shared_ptr<Things> heavy = give(weapon(4));
  // The refusal below means something only if the piece really asks for a higher level than the
  // player has.
  ASSERT_GT(heavy->reqlv, stats().lv);
  ui->onSpotItem = heavy;
  ui->tryEquip();
  notification* note = openNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->shownText(), en("notenoughlv"));
  EXPECT_FALSE(heavy->equiped);
  note->close();
  frames(1);

  struct genderCase {
    int wearer, piece;
    const char* key;
  };
  // Each wearer tries a piece made for the other gender, and each direction has its own message.
  for (const genderCase g : {genderCase{1, 0, "notyourgenderfemale"}, genderCase{0, 1, "notyourgendermale"}}) {
    stats().appearance->gender = g.wearer;
    auto armour = std::dynamic_pointer_cast<Armor>(give(make(equipmentIdentity(ThingType::equipment, g.piece * 20, equipmentType::Armor))));
    ASSERT_NE(armour, nullptr);
    // Armour indices 0 and 20 are expected to be pieces for gender 0 and 1; this confirms it
    // before the pairing is relied on.
    ASSERT_EQ(armour->gender, g.piece);
    // Whatever is in the armour slot is remembered, since a refused piece must leave it as it was.
    const std::shared_ptr<Equipment> worn = stats().equipment[1];
    ui->onSpotItem = armour;
    ui->tryEquip();
    note = openNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->shownText(), en(g.key));
    EXPECT_EQ(stats().equipment[1], worn) << "nothing changes";
    note->close();
    frames(1);
  }

  auto sword = std::dynamic_pointer_cast<Equipment>(give(weapon(1)));
  ui->onSpotItem = sword;
  ui->tryEquip();
  EXPECT_EQ(stats().equipment[0], sword);
  EXPECT_TRUE(sword->equiped);
  // Joining the two labels gives "" only when both buttons are hidden.
  EXPECT_EQ(detailLabel(0) + detailLabel(2), "") << "a worn weapon is only swapped";
  auto ring = std::dynamic_pointer_cast<Equipment>(give(make(equipmentIdentity(ThingType::equipment, 0, equipmentType::Ring))));
  ASSERT_NE(ring, nullptr);
  ui->onSpotItem = ring;
  ui->tryEquip();
  // Slots are fixed by kind: the weapon sits in 0, armour in 1 and the ring in 5. Unlike the
  // weapon, a worn ring offers to be taken off.
  EXPECT_EQ(stats().equipment[5], ring);
  EXPECT_EQ(detailLabel(2), en("unequip"));
  ui->tryUnequipEquipment();
  EXPECT_EQ(stats().equipment[5], nullptr);
  EXPECT_FALSE(ring->equiped);
  // Read after the ring is off and while the sword is still worn, so the drop that follows comes
  // from the sword alone.
  const float attack = stats().allStats.getAttribute(attributeCate::atk);
  ui->onSpotItem = sword;
  // The menu shows no button for this on a weapon, but the method itself still takes it off.
  ui->tryUnequipEquipment();
  EXPECT_EQ(stats().equipment[0], nullptr);
  EXPECT_FALSE(sword->equiped);
  EXPECT_LT(stats().allStats.getAttribute(attributeCate::atk), attack) << "its modifiers leave with it";
  ui->closeCharUI();
}

TEST_F(charMenuTest, AFifthQuickItemReplacesSlotZeroAndTheSkillBarIsRebuilt) {
  // Empties the quick slots first, so the order in which they fill is known.
  stats().equipedItem = {};
  ui->openCharUI(p);
  ui->setCharPanel(1, true);
  std::vector<std::shared_ptr<Things>> pills;
  // Five different pills, so that they do not merge into one stack and each asks for a slot of its
  // own.
  for (int n = 0; n < 5; ++n) pills.push_back(give(consumable(consumableType::bill, n, 2)));
  const int redraws = ui->skillBarRedraws();
  for (const auto& pill : pills) {
    ui->onSpotItem = pill;
    ui->tryEquipItem();
  }
  EXPECT_EQ(ui->skillBarRedraws(), redraws + 5);
  // The first four pills take slots 0 to 3. The fifth finds none free and goes into slot 0, and
  // the pill it pushes out must lose its equipped mark.
  EXPECT_EQ(stats().equipedItem[0], pills[4]);
  EXPECT_FALSE(pills[0]->equiped);
  for (int n = 1; n < 4; ++n) EXPECT_EQ(stats().equipedItem[static_cast<size_t>(n)], pills[static_cast<size_t>(n)]);
  ui->onSpotItem = pills[2];
  ui->tryUnequipItem();
  EXPECT_EQ(stats().equipedItem[2], nullptr);
  // Taking an item off rebuilds the bar as well, the sixth time after five equips.
  EXPECT_EQ(ui->skillBarRedraws(), redraws + 6);
  ui->closeCharUI();
}

TEST_F(charMenuTest, UsingGoesByTheKindOfTheItem) {
  ui->openCharUI(p);
  ui->setCharPanel(2, true);
  // A pill asks how many, from one to what is held.
  std::shared_ptr<Things> pill = give(consumable(consumableType::bill, 0, 7));
  // The starting bag may hold the same pill: the stack counts seven.
  if (pill && pill->amount > 7) p->removeItem(pill, pill->amount - 7, false);
  ui->onSpotItem = pill;
  ui->tryUse();
  notification* note = openNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->minAmount, 1);
  EXPECT_EQ(note->maxAmount, 7);
  EXPECT_EQ(note->spot, pill);
  // The item is remembered so that the grid can select it again when redrawn. The cast is there
  // because oldOb holds an untyped pointer.
  EXPECT_EQ(ui->oldOb, std::static_pointer_cast<void>(pill));
  ASSERT_TRUE(note->yes);
  // Answers the question by calling its handler with the chosen amount, here 3 of 7, which leaves
  // 4.
  EXPECT_TRUE(note->yes(3));
  EXPECT_EQ(pill->amount, 4);
  note->close();
  frames(1);

  // A food with no food buff on is eaten at once; a second asks to replace it.
  std::shared_ptr<Things> meal = give(consumable(consumableType::food, 0, 3));
  // The starting bag may already hold this food, so the later checks count down from the real
  // amount and not from 3.
  const std::int64_t meals = meal->amount;
  ui->onSpotItem = meal;
  ui->tryUse();
  EXPECT_EQ(meal->amount, meals - 1);
  EXPECT_EQ(openNote(), nullptr);
  // The first meal has left its buff on, so the same call now has to ask.
  ui->onSpotItem = meal;
  ui->tryUse();
  note = openNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(meal->amount, meals - 1) << "nothing is eaten before the answer";
  ASSERT_TRUE(note->yes);
  EXPECT_TRUE(note->yes(1));
  EXPECT_EQ(meal->amount, meals - 2);
  note->close();
  frames(1);

  // A book of a known skill.
  auto book = std::dynamic_pointer_cast<SkillBook>(give(consumable(consumableType::skillbook, 0, 1)));
  ASSERT_NE(book, nullptr);
  ui->onSpotItem = book;
  ui->tryUse();
  frames(1);
  // The first copy taught the skill when it was used, so a second copy of the same book must be
  // refused.
  ui->onSpotItem = give(consumable(consumableType::skillbook, 0, 1));
  ui->tryUse();
  note = openNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->shownText(), en("alreadylearned"));
  note->close();
  frames(1);

  // Talismans and pet nets do nothing here.
  for (consumableType kind : {consumableType::talisma, consumableType::petnet}) {
    std::shared_ptr<Things> held = give(consumable(kind, 0, 2));
    ASSERT_NE(held, nullptr);
    ui->onSpotItem = held;
    ui->tryUse();
    EXPECT_EQ(held->amount, 2);
    EXPECT_EQ(openNote(), nullptr);
  }

  // On the pet tab the pill goes to the pet.
  auto pet = std::make_shared<PetStats>();
  // A default pet is enough here, but it has to be the target before the item is used on the pet
  // tab.
  pet->INIT(petData{});
  ui->targetPet = pet;
  ui->setCharPanel(5, true);
  ui->onSpotItem = pill;
  EXPECT_TRUE(ui->use(2));
  // Four pills were left after the first use, and the two given to the pet leave 2.
  EXPECT_EQ(pill->amount, 2);
  ui->closeCharUI();
}

// The result of shopSelect tells whether the item is in the selection after the call: false for a
// worn item, which is not added, true for the first choice, and false again when the same item is
// chosen a second time and drops out.
TEST_F(charMenuTest, TheSellSelectionSkipsWornItemsAndTogglesEntries) {
  ui->openCharUI(p);
  ui->setCharPanel(2, true);
  std::shared_ptr<Things> worn = stats().equipment[0];
  ASSERT_NE(worn, nullptr);
  std::shared_ptr<Things> spare = give(weapon(2));
  // Serves only as the box to be lit; the item that happens to lie in slot 3 plays no part.
  engine::GameObject* entry = slots()[3]->child(0);
  EXPECT_FALSE(ui->shopSelect(worn, entry, Shape::square, false));
  EXPECT_TRUE(ui->sellObjectList.empty());
  EXPECT_TRUE(ui->shopSelect(spare, entry, Shape::square, false));
  ASSERT_EQ(ui->sellObjectList.size(), 1u);
  EXPECT_EQ(entry->get<engine::ui::Image>()->color, ui->itemSelectedColor);
  EXPECT_FALSE(ui->shopSelect(spare, entry, Shape::square, false));
  EXPECT_TRUE(ui->sellObjectList.empty());
  EXPECT_EQ(entry->get<engine::ui::Image>()->color, ui->itemNormalColor);
  frames(1);
  // With the last item taken out of the selection, the info text asks the player to choose again.
  EXPECT_EQ(ui->invInfoText->text(), en("selectmultipleforsell"));
  ui->closeCharUI();
}

TEST_F(charMenuTest, AChestShowsTheChancesItsDrawGives) {
  ui->openCharUI(p);
  ui->setCharPanel(2, true);
  // The prizes get a list of their own, so its child count is exactly the number of rows drawn.
  engine::GameObject* list = engine::GameObject::create("prizes", ui->charInfoPanel->child(2));
  ui->currentContainer = list;
  // Builds one prize row. The chance text must come second, because the reading below takes it
  // from child 1.
  const canvasManager::entryTemplate row = [this](engine::GameObject* parent) {
    engine::GameObject* made = engine::GameObject::create("row", parent);
    ui->itemPre(made);
    engine::ui::createText(made, "chance", "");
    return made;
  };
  auto equipmentPrize = [this](std::vector<float> rates) {
    chestItem c;
    c.item = c.itemValue = items->getItemRef(equipmentIdentity(ThingType::equipment, 0, equipmentType::Weapon));
    c.rankRate = std::move(rates);
    return c;
  };
  chestItem gold;
  gold.item = gold.itemValue = items->getGold();
  chestItem pill;
  pill.item = pill.itemValue = items->getItemRef(consumableIdentity(ThingType::consumable, 0, consumableType::bill));
  struct chestCase {
    std::vector<chestItem> prize;
    std::vector<std::string> shown;  // by rank, highest first
  };
  // Chances follow the draw over rolls 0 to 99, counted from the highest rank. For 60, 30, 10 the
  // rolls 0 to 10 give the top rank (11), 11 to 30 the middle (20) and 31 to 99 the lowest (69). A
  // second prize halves them all: 5.50, 10.00, 34.50 and 50.00 for the gold. A rate of -1 is
  // passed over, and if every rate is -1 the last rank takes the whole share.
  const std::vector<chestCase> cases = {
      {{equipmentPrize({60, 30, 10})}, {"11.00%", "20.00%", "69.00%"}},
      {{equipmentPrize({60, 30, 10}), gold}, {"5.50%", "10.00%", "34.50%", "50.00%"}},
      {{equipmentPrize({50, -1})}, {"100.00%"}},
      {{equipmentPrize({-1, -1}), pill}, {"50.00%", "50.00%"}},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    // Each call replaces the rows of the case before, so the container needs no clearing in
    // between.
    ui->setChestAndDetail(cases[n].prize, row);
    std::vector<std::string> shown;
    for (int r = 0; r < list->childCount(); ++r) shown.push_back(list->child(r)->child(1)->get<engine::ui::Text>()->text());
    EXPECT_EQ(shown, cases[n].shown) << "case " << n;
  }
  // The gold entry shows the gold itself.
  ui->setChestAndDetail({gold}, row);
  ASSERT_EQ(list->childCount(), 1);
  EXPECT_EQ(ui->onSpotItem, gold.itemValue);
  // Every roll goes somewhere, by the draw's rule.
  EXPECT_EQ(equipmentPrize({60, 30, 10}).stepForRoll(10), 2);
  EXPECT_EQ(equipmentPrize({60, 30, 10}).stepForRoll(11), 1);
  EXPECT_EQ(equipmentPrize({60, 30, 10}).stepForRoll(99), 0);
  EXPECT_EQ(equipmentPrize({-1, -1}).stepForRoll(0), 1);
  ui->closeCharUI();
}

TEST_F(charMenuTest, RemovingFromTheBagTakesTheAmountOrTheWholeStack) {
  struct removal {
    // A removed amount of -1 stands for the whole stack, whatever its size.
    std::int64_t held, removed, left;
  };
  for (const removal r : {removal{3, -1, 0}, removal{1, -1, 0}, removal{3, 1, 2}, removal{3, 3, 0}}) {
    std::shared_ptr<Things> book = give(consumable(consumableType::skillbook, 1, r.held));
    ui->removeItemInv(book, r.removed);
    EXPECT_EQ(stats().findStack(*book) != nullptr, r.left > 0) << r.held << " less " << r.removed;
    if (r.left > 0) {
      EXPECT_EQ(book->amount, r.left);
      // The rest is taken out so that the next round starts afresh. Otherwise the 2 left from the
      // third row would join the 3 of the fourth, and taking 3 away would leave 2 instead of none.
      stats().Remove(book, book->amount);
    }
  }
}

TEST_F(charMenuTest, TheKeyboardOpensTheMenuStepsTabsAndEquipsAFoundSword) {
  ASSERT_TRUE(ui->hpbutton);
  // Given before the menu opens, so the grid already shows it when the walk begins.
  std::shared_ptr<Things> found = give(weapon(2));
  tap(engine::Key::tab);
  ASSERT_EQ(ui->getCurrentPanel(), 0);
  EXPECT_EQ(ui->currentTab, 0);
  tap(engine::Key::e);
  tap(engine::Key::e);
  ASSERT_EQ(ui->currentTab, 2);
  EXPECT_EQ(ui->selectedButton->gameObject().name, "tab2");
  // Walk the grid to the found sword and equip it.
  const auto sorted = stats().inventory.sortedList();
  const auto at = std::find(sorted->begin(), sorted->end(), found);
  ASSERT_NE(at, sorted->end());
  // Puts the walk at the first entry, from where the number of steps to the right equals the
  // sword's position: at position 3 it takes three.
  tap(engine::Key::left);
  for (auto n = sorted->begin(); n != at; ++n) tap(engine::Key::right);
  ASSERT_EQ(ui->onSpotItem, found);
  tap(engine::Key::enter);
  EXPECT_EQ(stats().equipment[0], found);
  tap(engine::Key::q);
  EXPECT_EQ(ui->currentTab, 1);
  tap(engine::Key::tab);
  EXPECT_EQ(ui->getCurrentPanel(), -1);
  // Closing must also release the screen, or the rest of the game would still count as being under
  // a menu.
  EXPECT_FALSE(ui->getUIOn());
}

TEST_F(charMenuTest, WhileANoteIsOpenEnterConfirmsItAndTheMenusKeysWait) {
  tap(engine::Key::tab);
  tap(engine::Key::e);
  tap(engine::Key::e);
  ASSERT_EQ(ui->currentTab, 2);
  std::shared_ptr<Things> pill = give(consumable(consumableType::bill, 1, 4));
  // Read from the stack itself, which may be larger than the 4 just given.
  const std::int64_t held = pill->amount;
  ui->onSpotItem = pill;
  ui->tryUse();
  ASSERT_NE(openNote(), nullptr);
  // These keys would close the menu and step to the next tab if they got past the note.
  tap(engine::Key::tab);
  tap(engine::Key::e);
  EXPECT_EQ(ui->getCurrentPanel(), 0) << "the menu stays behind the note";
  EXPECT_EQ(ui->currentTab, 2);
  tap(engine::Key::enter);
  frames(2);
  // Enter accepts the amount the note proposes, which is one pill.
  EXPECT_EQ(pill->amount, held - 1);
  EXPECT_EQ(openNote(), nullptr);
  // The same key that was held back before now closes the menu, so the note has given the keyboard
  // back.
  tap(engine::Key::tab);
  EXPECT_EQ(ui->getCurrentPanel(), -1);
}

// One key serves two listeners, the menu and the question whether to leave. A single press must
// reach only one of them: the first closes the menu, and only the second brings up the question.
TEST_F(charMenuTest, EscapeClosesTheMenuWithoutAskingToLeave) {
  // Keeps the number of the installed hook, which is needed to take it off the engine at the end.
  const int asks = quitQuestion::install(*engine);
  tap(engine::Key::tab);
  ASSERT_EQ(ui->getCurrentPanel(), 0);
  tap(engine::Key::escape);
  EXPECT_EQ(ui->getCurrentPanel(), -1);
  EXPECT_FALSE(ui->getUIOn());
  EXPECT_EQ(openNote(), nullptr) << "no question whether to leave comes up behind the closed menu";
  tap(engine::Key::escape);
  EXPECT_NE(openNote(), nullptr) << "with the menu closed, Escape asks whether to leave";
  engine->removeHook(asks);
}

}  // namespace
