// The detail view in the real town: which buttons a selection gets by its
// kind, the panel in front and the tab; the texts of every kind of item in
// the English tables; the shop's price line; and one text at a time when
// selections come quicker than their lookups.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PetStats.h"
#include "characters/PlayerStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "model/CharacterStatsObject.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/PetNet.h"
#include "model/Things.h"
#include "model/characterRecords.h"
#include "panels/ShopManager.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/notification.h"
#include "skills/atk.h"
#include "skills/learningUI.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/CharMenuFixture.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/TaskMission.h"
#include "world/WorldFixture.h"
#include "world/pathFindTarget.h"
#include "support/EnglishText.h"

namespace {

using testing_support::en;
using testing_support::c;

using Shape = canvasManager::SelectedSpriteType;
using Labels = std::array<std::string, 3>;

// Tests start with the player's own menu open on tab 2, the bag, and two frames already run. A
// test then makes a selection through printINFO and reads the outcome back through labels(),
// detailButton() and shown(), which hide the waiting for frames. A test that needs another tab
// writes ui->currentTab directly.
class detailViewTest : public testing_support::CharMenuTest {
 protected:
  void SetUp() override {
    CharMenuTest::SetUp();
    // A fatal assertion in the base SetUp ends just that function, so without this check the lines
    // below would go on with a ui or player that was never set.
    if (HasFatalFailure()) return;
    // The button words come from the English table once, here, so that expected labels compare
    // against the same words the buttons carry.
    equip = en("UI", "equip");
    unequip = en("UI", "unequip");
    use = en("UI", "use");
    ui->openCharUI(p);
    ui->setCharPanel(2, true);
    frames(2);
  }
  void TearDown() override {
    // The shop exists only if the test called openShop(), and it goes before the world it was
    // built on is torn down.
    if (shopObject) engine::GameObject::destroy(shopObject);
    WorldTest::TearDown();
  }

  // A null from make() is passed on to the caller, so a test that dereferences the piece has to be
  // sure it was made.
  std::shared_ptr<Things> gear(equipmentType kind, bool worn) {
    std::shared_ptr<Things> t = make(equipmentIdentity(ThingType::equipment, 0, kind));
    if (t) t->equiped = worn;
    return t;
  }
  // The worn flag is set straight on the item. No slot of the player is filled, which is enough
  // for tests that look at buttons and texts.
  std::shared_ptr<Things> consumable(consumableType kind, bool worn = false) {
    std::shared_ptr<Things> t = make(consumableIdentity(ThingType::consumable, 0, kind), 3);
    if (t) t->equiped = worn;
    return t;
  }
  std::shared_ptr<Things> material() { return make(materialIdentity(ThingType::material, 0, materialType::material), 2); }

  // Reads the three detail places by position. A place that is missing or switched off gives an
  // empty string, so a comparison checks where a button stands as well as its word: a pill in the
  // bag reads {use, "", equip}. The frame run first lets changes from the selection take effect.
  Labels labels() {
    frames(1);
    Labels shown;
    engine::GameObject* row = ui->CurrentAllButton.get();
    for (int slot = 0; slot < 3; ++slot) {
      engine::GameObject* b = row ? row->child(canvasManager::kDetailOffset + slot) : nullptr;
      if (b && b->activeSelf()) shown[static_cast<size_t>(slot)] = b->child(0)->get<engine::ui::Text>()->text();
    }
    return shown;
  }
  // The slot is the place in the row, not the rank among the buttons shown: with {use, "", equip}
  // the Equip button is slot 2. A hidden place gives null. Unlike labels(), this needs
  // CurrentAllButton to be set.
  engine::ui::Button* detailButton(int slot) {
    engine::GameObject* b = ui->CurrentAllButton->child(canvasManager::kDetailOffset + slot);
    return b && b->activeSelf() ? b->get<engine::ui::Button>() : nullptr;
  }
  // The detail text is written over several frames, since its words may wait for lookups, so four
  // frames pass before it is read. Reading straight after printINFO could still give the previous
  // text.
  std::string shown() {
    frames(4);
    return ui->currentInfoText->text();
  }
  // Builds the shop on the first call and reuses it later, so a test may switch between buying
  // (tab 0) and selling (tab 1) freely. Call it before printINFO: buttons and price line are made
  // for the tab that is set when the selection happens.
  ShopManager& openShop(int tab) {
    if (!shopObject) {
      shopObject = engine::GameObject::create("shop");
      ShopManager* shop = shopObject->add<ShopManager>();
      shop->setDependecy(canvasManager::kShop, ui, p);
      shop->openDependency({});
    }
    ShopManager::i->currentShopTab = tab;
    // The panel is switched only when the shop is not in front already, so a second call changes
    // nothing but the tab.
    if (ui->getCurrentPanel() != canvasManager::kShop) ui->setPanelType(canvasManager::kShop);
    return *ShopManager::i;
  }

  // Null until openShop() makes the object; TearDown uses that to know whether there is anything
  // to destroy.
  engine::GameObject* shopObject = nullptr;
  std::string equip, unequip, use;
};

TEST_F(detailViewTest, WithNoPanelNothingShowsAndAMissingObjectIsRefused) {
  ui->closeCharUI();
  ASSERT_EQ(ui->getCurrentPanel(), -1);
  // Known text and a button are put in place first, so the checks can tell the two apart: the
  // refused selection leaves the text alone but ends with no button showing.
  ui->currentInfoText->setText("kept");
  ui->enablePanelButton(0, "equip", [] {}, canvasManager::kDetailOffset);
  std::shared_ptr<Things> sword = gear(equipmentType::Weapon, false);
  EXPECT_FALSE(ui->printINFO(sword, nullptr, Shape::square, true));
  EXPECT_EQ(shown(), "kept");
  EXPECT_EQ(labels(), Labels{});
  // The item is remembered as the selected one even though printINFO returned false.
  EXPECT_EQ(ui->onSpotItem, sword);

  // The menu is opened again so that the refusals below come from the missing object and not from
  // the missing panel.
  ui->openCharUI(p);
  EXPECT_FALSE(ui->printINFO(std::shared_ptr<Things>(), nullptr, Shape::square, true));
  EXPECT_FALSE(ui->printINFO(std::shared_ptr<atk>(), nullptr, Shape::square, true));
  EXPECT_FALSE(ui->printINFO(canvasManager::detailSubject{}, nullptr, Shape::square, true));
  EXPECT_FALSE(ui->printTargetableINFO(nullptr, nullptr, Shape::square, true));
  EXPECT_FALSE(ui->printTargetableINFO(std::make_shared<CharacterStats>(), nullptr, Shape::square, true))
      << "only a pet has a pet sheet";
}

// The expected labels go by place: the first holds Equip, Unequip or Use, the second Read, the
// third the button for the quick slot or the net. A worn sword, armour or pants gets no button,
// while a worn glove, boot or ring can be taken off.
TEST_F(detailViewTest, ItemButtonsFollowTheClassTheWornStateAndTheTab) {
  const std::string none;
  struct buttonCase {
    const char* what;
    std::shared_ptr<Things> item;
    int tab;
    Labels expected;
  };
  // The pill rows show what the tab does: the bag (2) gives Use and the quick slot button, the
  // equipment tab (1) leaves the quick slot button alone, and the pet tab (5) leaves Use alone.
  const std::vector<buttonCase> cases = {
      {"loose sword", gear(equipmentType::Weapon, false), 2, {equip, none, none}},
      {"loose ring", gear(equipmentType::Ring, false), 1, {equip, none, none}},
      {"worn glove", gear(equipmentType::Glove, true), 1, {unequip, none, none}},
      {"worn boot", gear(equipmentType::Boot, true), 2, {unequip, none, none}},
      {"worn ring", gear(equipmentType::Ring, true), 1, {unequip, none, none}},
      {"worn sword", gear(equipmentType::Weapon, true), 1, {}},
      {"worn armour", gear(equipmentType::Armor, true), 1, {}},
      {"worn pants", gear(equipmentType::Pants, true), 2, {}},
      {"skill book", consumable(consumableType::skillbook), 2, {use, en("UI", "read"), none}},
      {"loose net", consumable(consumableType::petnet), 2, {none, none, equip}},
      {"held net", consumable(consumableType::petnet, true), 1, {none, none, unequip}},
      {"pill in the bag", consumable(consumableType::bill), 2, {use, none, equip}},
      {"held pill in the bag", consumable(consumableType::bill, true), 2, {use, none, unequip}},
      {"pill on the equipment tab", consumable(consumableType::bill, true), 1, {none, none, unequip}},
      {"pill on the pet tab", consumable(consumableType::bill), 5, {use, none, none}},
      {"food", consumable(consumableType::food), 2, {use, none, equip}},
      {"material", material(), 2, {}},
      {"gold", items->getGold(), 2, {}},
  };
  for (const buttonCase& b : cases) {
    ASSERT_NE(b.item, nullptr) << b.what;
    ui->currentTab = b.tab;
    // A leftover button goes into the middle place before each selection. Material expects three
    // empty places, so it passes only if the selection clears what stood there before.
    ui->enablePanelButton(1, "equip", [] {}, canvasManager::kDetailOffset);
    EXPECT_TRUE(ui->printINFO(b.item, nullptr, Shape::square, true)) << b.what;
    EXPECT_EQ(labels(), b.expected) << b.what;
    EXPECT_EQ(ui->onSpotItem, b.item) << b.what;
  }
}

// pressDetailButton counts from 0 over the buttons that are showing and skips empty places. With
// {use, "", equip}, index 1 therefore presses the button in place 2, and index 2 finds nothing and
// returns false.
TEST_F(detailViewTest, TheNumberKeysPressTheButtonsInTheOrderShown) {
  // A pill in the bag shows Use and the quick slot's Equip, with the middle place empty.
  std::shared_ptr<Things> pill = p->takeItem(consumable(consumableType::bill));
  ui->currentTab = 2;
  ASSERT_TRUE(ui->printINFO(pill, nullptr, Shape::square, true));
  ASSERT_EQ(labels(), (Labels{use, std::string(), equip}));
  EXPECT_FALSE(ui->pressDetailButton(2)) << "two buttons shown: 3 presses none";
  EXPECT_FALSE(pill->equiped);
  EXPECT_TRUE(ui->pressDetailButton(1)) << "2 is the second button shown";
  EXPECT_TRUE(pill->equiped) << "the pill went to a quick slot";
}

TEST_F(detailViewTest, ReadingABookOpensTheReadingPanelWithOneReadingsPoints) {
  // The book is put in the player's bag first, and the object that takeItem returns is the one
  // selected and later compared with the panel's book.
  std::shared_ptr<Things> book = p->takeItem(consumable(consumableType::skillbook));
  ASSERT_TRUE(ui->printINFO(book, nullptr, Shape::square, true));
  engine::ui::Button* read = detailButton(1);
  ASSERT_NE(read, nullptr);
  read->press();
  frames(1);
  // The reading panel is looked up below the canvas after a frame, once the press has had its
  // effect.
  learningUI* panel = ui->gameObject().getInChildren<learningUI>();
  ASSERT_NE(panel, nullptr);
  // The reading's points count down as the bar fills.
  EXPECT_NEAR(panel->add, learningUI::kPointsPerReading, 1.0f);
  EXPECT_EQ(panel->book, book);
}

TEST_F(detailViewTest, TheShopGivesOnlyBuyOnItsFirstTabAndSellOtherwise) {
  const std::string none;
  // The goods include a worn ring, a pill and a skill book, which have Unequip, Use or Read in the
  // character menu. In the shop none of these may appear, and the last place holds the single
  // trade button.
  const std::vector<std::shared_ptr<Things>> goods = {gear(equipmentType::Weapon, false), gear(equipmentType::Ring, true),
                                                      consumable(consumableType::bill), consumable(consumableType::food),
                                                      consumable(consumableType::skillbook), material()};
  for (const int tab : {0, 1}) {
    openShop(tab);
    for (const auto& item : goods) {
      EXPECT_TRUE(ui->printINFO(item, nullptr, Shape::square, false));
      EXPECT_EQ(labels(), (Labels{none, none, en("UI", tab == 0 ? "buy" : "sell")})) << item->itemName << " tab " << tab;
    }
  }
  // The buttons start the shop's trades.
  openShop(0);
  ui->printINFO(goods[2], nullptr, Shape::square, false);
  detailButton(2)->press();
  notification* note = openNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->spot, goods[2]) << "buying asks how many of the item shown";
  // The buying question has to be closed and a frame run before the sale; otherwise openNote()
  // below could find this one and the check on selling would prove nothing.
  note->close();
  frames(1);
  openShop(1);
  ui->printINFO(goods[2], nullptr, Shape::square, false);
  detailButton(2)->press();
  EXPECT_NE(openNote(), nullptr) << "selling asks first";
}

// Skills use the first place only. A worn basic attack (normal) has no Unequip, though a loose one
// can be equipped on tab 3. Tab 5 and another character's menu give no button at all.
TEST_F(detailViewTest, SkillButtonsFollowTheTabThePanelAndTheBasicAttack) {
  auto skill = [](atkType type, bool worn) {
    auto s = std::make_shared<atk>();
    s->type = type;
    s->equiped = worn;
    s->skillName = "icepetal";
    return s;
  };
  const std::string none;
  struct skillCase {
    atkType type;
    bool worn;
    int tab;
    bool otherCharacter;
    std::string slot0;
  };
  // The rows for the other character stand last because the loop opens that character's menu and
  // never goes back to the player's. A new row for the player belongs above them.
  const std::vector<skillCase> cases = {
      {atkType::active, true, 4, false, unequip},  {atkType::passive, true, 4, false, unequip},
      {atkType::normal, true, 4, false, none},     {atkType::active, false, 3, false, equip},
      {atkType::active, true, 3, false, unequip},  {atkType::normal, true, 3, false, none},
      {atkType::normal, false, 3, false, equip},   {atkType::active, false, 5, false, none},
      {atkType::active, true, 5, false, none},     {atkType::active, true, 4, true, none},
      {atkType::active, false, 3, true, none},
  };
  CharacterControllerv1* other = nullptr;
  for (const skillCase& k : cases) {
    // The other character is built once, at the first row that needs it, and stays for the rows
    // after it.
    if (k.otherCharacter && !other) {
      engine::GameObject* object = engine::GameObject::create("other");
      object->add<CharacterStatsObject>();
      other = object->add<CharacterControllerv1>();
      other->SetStats(std::make_shared<CharacterStats>());
      frames(1);
      ui->openCharUI(other);
      // Panel 1 is another character's menu; the player's own is panel 0.
      ASSERT_EQ(ui->getCurrentPanel(), 1);
    }
    const auto s = skill(k.type, k.worn);
    ui->currentTab = k.tab;
    EXPECT_TRUE(ui->printINFO(s, nullptr, Shape::circle, true));
    EXPECT_EQ(ui->onSpotSkill, s);
    EXPECT_EQ(labels(), (Labels{k.slot0, none, none}))
        << "type " << static_cast<int>(k.type) << " worn " << k.worn << " tab " << k.tab << " other " << k.otherCharacter;
  }
}

// Unlike an item, a relationship does not clear the row: the Equip button put in the last place
// beforehand is still there after the selection, next to the new one in the first place.
TEST_F(detailViewTest, ARelationshipShowsTheWayAndTheMapAndLeavesTheOtherButtons) {
  // The tooltip is built here only when none exists yet, since the selection writes the map's name
  // into it.
  if (!TooltipScreenSpaceUI::i) {
    ui->tooltip = TooltipScreenSpaceUI::build(ui->gameObject());
    ui->tooltip->initToolTip();
  }
  ui->enablePanelButton(2, "equip", [] {}, canvasManager::kDetailOffset);
  auto friendOf = std::make_shared<const relationship>(0, 60, relationshipType::friend_);
  EXPECT_TRUE(ui->printINFO(friendOf, nullptr, Shape::rectangle, true));
  EXPECT_EQ(labels(), (Labels{en("UI", "showway"), "", equip}));
  frames(3);
  const std::shared_ptr<MapObject> here = maps->getMap(p->stats->currentMap);
  ASSERT_NE(here, nullptr);
  ASSERT_NE(TooltipScreenSpaceUI::i, nullptr);
  EXPECT_TRUE(TooltipScreenSpaceUI::i->isShown());
  // "Now in: " and the map; a map of level 0 shows no level.
  ASSERT_EQ(here->level, 0);
  EXPECT_EQ(TooltipScreenSpaceUI::i->getTxt()->text(), en("map", "currentmaptxt") + ": " + en("map", here->mapName));
  detailButton(0)->press();
  ASSERT_TRUE(maps->pathFindTarget.has_value());
  // The relationship was made with 0 as its first value, and that is the index the way is set to,
  // with a character as the kind of target.
  EXPECT_EQ(maps->pathFindTarget->targetType, MyObjectType::character);
  EXPECT_EQ(maps->pathFindTarget->targetIndex, 0);
  // Ends the way-finding the button started, so it is not still running when the world comes down.
  maps->stopFindPath();
}

// The buttons are worked out at the moment of selection, so after the worn flag changes the pet is
// selected again. A worn pet cannot be let go: the middle place is empty until it is taken off.
TEST_F(detailViewTest, APetGetsRenameAndEitherTakeOffOrEquipAndLetGo) {
  auto pet = std::make_shared<PetStats>();
  pet->INIT(petData{});
  EXPECT_TRUE(ui->printTargetableINFO(pet, nullptr, Shape::square, true));
  EXPECT_EQ(ui->targetPet, pet);
  EXPECT_EQ(labels(), (Labels{equip, en("UI", "abandonpet"), en("UI", "rename")}));
  pet->equiped = true;
  EXPECT_TRUE(ui->printTargetableINFO(pet, nullptr, Shape::square, true));
  EXPECT_EQ(labels(), (Labels{unequip, "", en("UI", "rename")}));
  // RenamePet takes no pet; it works on targetPet, which the selection above has set.
  EXPECT_TRUE(ui->RenamePet("Ember"));
  EXPECT_EQ(pet->characterName, "Ember");
  // A refused name leaves the old one in place. "Ember" with 5 characters was accepted, while 0,
  // 13 and 2 characters are turned down here.
  EXPECT_FALSE(ui->RenamePet(""));
  EXPECT_FALSE(ui->RenamePet("thirteen-long"));
  EXPECT_FALSE(ui->RenamePet("Em")) << "two characters are too few";
  EXPECT_EQ(pet->characterName, "Ember");
}

// ---- Texts ---------------------------------------------------------------------------

TEST_F(detailViewTest, ConsumablesShowTheHeaderAndTheirOwnValues) {
  // Level 25 reads as Condensing(25) in green, and rank 2 as Rare. The item's name takes the
  // colour of the level, not of the rank: green here, and the brown of Awakening(0) for the level
  // 0 meal below.
  const std::string realm = c("Condensing(25)", "#00FF00");
  const std::string rare = c("Rare", "#9726df");
  // The cast to the concrete class is needed to set the fields that the sentence below the header
  // is built from.
  auto pill = std::dynamic_pointer_cast<bill>(consumable(consumableType::bill));
  ASSERT_NE(pill, nullptr);
  pill->reqlv = 25;
  pill->rank = 2;
  // The kind of pill picks the sentence, and minor.hp gives the number in it.
  pill->billT = billType::hp;
  pill->minor.hp = 1234;
  ASSERT_TRUE(ui->printINFO(pill, nullptr, Shape::square, true));
  EXPECT_EQ(shown(), c(en("Item", pill->itemName), "#00FF00") + "\nLevel: " + realm + "\nRank: " + rare +
                         "\nRestores " + c("1234", StaticTool::dmgColor) + " health at once.\n");

  auto meal = std::dynamic_pointer_cast<food>(consumable(consumableType::food));
  ASSERT_NE(meal, nullptr);
  meal->reqlv = 0;
  meal->rank = 0;
  meal->minor.hp = 80;
  meal->minor.ki = 45;
  ASSERT_TRUE(ui->printINFO(meal, nullptr, Shape::square, true));
  EXPECT_EQ(shown(), c(en("Item", meal->itemName), "#A59263") + "\nLevel: " + c("Awakening(0)", "#A59263") +
                         "\nRank: " + c("Common", "#A59263") + "\nA hearty meal: restores " +
                         c("80", StaticTool::dmgColor) + " health and " + c("45", StaticTool::dmgColor) +
                         " Ki over time while its effect lasts.\n");

  auto net = std::dynamic_pointer_cast<PetNet>(consumable(consumableType::petnet));
  ASSERT_NE(net, nullptr);
  net->reqlv = 25;
  net->rank = 2;
  net->catchRate = 35.5f;
  // The interval is added to the catch rate for the upper figure: 35.5 + 10 gives "up to 45.5%".
  net->maxInterval = 10.0f;
  ASSERT_TRUE(ui->printINFO(net, nullptr, Shape::square, true));
  const std::string text = shown();
  const std::string red = StaticTool::atkColor;
  EXPECT_EQ(text, c(en("Item", net->itemName), "#00FF00") + "\nLevel: " + realm + "\nRank: " + rare +
                      "\nThrow it at a weakened monster to tame it as a pet.\nCatch chance: " + c("35.5%", red) +
                      ", up to " + c("45.5%", red) + " with luck.\nCatches monsters up to level " + c("40", red) +
                      ", innate grade " + c("Mortal", "#A59263") + " - " + c("Heaven", "#FFED00") + ".\n");

  auto stone = material();
  ASSERT_TRUE(ui->printINFO(stone, nullptr, Shape::square, true));
  // Materials, and gold below, have no level or rank line and no colour on the name, just the name
  // and a fixed description.
  EXPECT_EQ(shown(), en("Item", stone->itemName) + "\n" + en("UI", "materialdes"));

  ASSERT_TRUE(ui->printINFO(items->getGold(), nullptr, Shape::square, true));
  EXPECT_EQ(shown(), "<sprite name=\"gold\">(" + en("UI", "gold") + ")\n" + en("UI", "golddes"));
}

// Builds equipment by hand, so that ranges and rolled values are known numbers the expected text
// can be worked out from.
class equipmentTextTest : public detailViewTest {
 protected:
  // Makes a piece with two ranges, attack 10 to 20 and critical rate 0.05 to 0.1, and no rolled
  // attributes. Until roll() is called on it, the detail view treats it as a template.
  template <class Piece>
  std::shared_ptr<Piece> piece(int rank, int rankCate) {
    auto e = std::make_shared<Piece>();
    // The name is borrowed from a real sword, whatever the class of the piece, so that the lookup
    // in the Item table finds an entry.
    const std::shared_ptr<Things> real = gear(equipmentType::Weapon, false);
    e->itemName = real->itemName;
    e->reqlv = 25;
    e->rank = rank;
    e->rankCate = rankCate;
    e->attributeRange = {EquipmentAttributeRange(10, 20, attributeCate::atk, modifierType::flat),
                         EquipmentAttributeRange(0.05f, 0.1f, attributeCate::critrate, modifierType::per)};
    return e;
  }
  // Critical rate is stored as a fraction and marked as a percentage, so 0.08 is shown as 8%; the
  // other categories are flat numbers. The piece's own source() marks the modifiers as coming from
  // it.
  void roll(Equipment& e, std::vector<std::pair<attributeCate, float>> values) {
    for (const auto& [category, value] : values)
      e.statsModifier.push_back(std::make_shared<attributeModifier>(
          value, category, category == attributeCate::critrate ? modifierType::per : modifierType::flat, e.source()));
  }
  // The green and Condensing(25) are fixed because piece() sets level 25 throughout; the rank's
  // word and colour vary with the piece.
  std::string header(const Equipment& e, const std::string& rankName) {
    return c(en("Item", e.itemName), "#00FF00") + "\nLevel: " + c("Condensing(25)", "#00FF00") + "\nRank: " +
           c(rankName, StaticTool::getStringRankColor(e.rank)) + "\n";
  }
};

TEST_F(equipmentTextTest, ARolledPieceListsItsAttributesWithTheirTiers) {
  auto sword = piece<Weapon>(2, 2);
  // Top of its range, below its minimum, a percent roll, and one no range has.
  roll(*sword, {{attributeCate::atk, 20}, {attributeCate::atk, 5}, {attributeCate::critrate, 0.08f},
                {attributeCate::def, 7}, {attributeCate::atk, 14}});
  ASSERT_TRUE(ui->printINFO(sword, nullptr, Shape::square, true));
  // The tier follows from where a roll lies in its range. Attack 20 of 10 to 20 is the top,
  // Heaven; 8% of 5% to 10% is 60% of the way, Profound; attack 14 is 40%, Earth. Attack 5, below
  // the minimum, and defence, which has no range, both fall to Mortal.
  const std::string heaven = c("(Heaven)", "#FFED00"), mortal = c("(Mortal)", "#A59263"),
                    profound = c("(Profound)", "#9726df"), earth = c("(Earth)", "#5b6ee1");
  // The 5 in "5/7 rolls" counts the attributes on the piece, including the one below its range and
  // the one without a range. Lines keep the order in which they were rolled.
  EXPECT_EQ(shown(), header(*sword, "Rare") + "Grade: " + c("Profound", "#9726df") + "(5/7 rolls)\n Attributes\n" +
                         "Attack+ 20" + heaven + "\nAttack+ 5" + mortal + "\n" + en("stat", "critrate") + "+ 8%" +
                         profound + "\n" + en("stat", "def") + "+ 7" + mortal + "\nAttack+ 14" + earth + "\n");

  // Attack 12 lies 20% of the way from 10 to 20, which is still Mortal.
  auto plain = piece<Weapon>(0, 0);
  roll(*plain, {{attributeCate::atk, 12}});
  ASSERT_TRUE(ui->printINFO(plain, nullptr, Shape::square, true));
  EXPECT_EQ(shown(), header(*plain, "Common") + " Attributes\nAttack+ 12" + mortal + "\n") << "rank 0 has no grade line";
}

// Gender 1 reads Male and 0 Female. The other four classes must not mention it at all.
TEST_F(equipmentTextTest, OnlyArmourAndPantsTellTheirGender) {
  auto armour = piece<Armor>(0, 0);
  armour->gender = 1;
  auto pants = piece<Pants>(0, 0);
  pants->gender = 0;
  struct genderCase {
    std::shared_ptr<Equipment> e;
    std::string line;
  };
  const std::vector<genderCase> cases = {{armour, "Gender: Male\n"},  {pants, "Gender: Female\n"},
                                         {piece<Weapon>(0, 0), ""},    {piece<Glove>(0, 0), ""},
                                         {piece<Boot>(0, 0), ""},      {piece<Ring>(0, 0), ""}};
  for (const genderCase& g : cases) {
    // One rolled attribute keeps the piece from being shown as a template, which has a different
    // layout.
    roll(*g.e, {{attributeCate::atk, 12}});
    ASSERT_TRUE(ui->printINFO(g.e, nullptr, Shape::square, true));
    const std::string text = shown();
    // Where no line is expected, "Gender" must not be found. Otherwise its first appearance has to
    // be the start of the whole expected line, so a stray or wrong one earlier in the text fails.
    EXPECT_EQ(text.find("Gender"), g.line.empty() ? std::string::npos : text.find(g.line)) << text;
    if (!g.line.empty()) {
      // For a rolled piece the gender stands between the header and the attributes.
      EXPECT_NE(text.find(header(*g.e, "Common") + g.line + " Attributes\n"), std::string::npos) << text;
    }
  }
}

TEST_F(equipmentTextTest, ATemplateShowsHowManyItMayRollAndTheRanges) {
  struct templateCase {
    int rank;
    std::string count, rankName;
  };
  // Rank 0 can roll one attribute and shows a plain "1", not a span; rank 3 shows "1-8".
  for (const templateCase& t : {templateCase{0, "1", "Common"}, templateCase{3, "1-8", "Epic"}}) {
    auto sword = piece<Weapon>(t.rank, 0);
    ASSERT_TRUE(sword->isNotSetUp());
    ASSERT_TRUE(ui->printINFO(sword, nullptr, Shape::square, true));
    EXPECT_EQ(shown(), header(*sword, t.rankName) + t.count + " random attributes\nAttack 10-20\n" +
                           en("stat", "critrate") + " 5%-10%\n");
  }
  auto bare = piece<Pants>(1, 0);
  // With no ranges left, the count is followed directly by the gender, which in a template comes
  // at the end. The pants' gender was not set here and reads Female.
  bare->attributeRange.clear();
  ASSERT_TRUE(ui->printINFO(bare, nullptr, Shape::square, true));
  EXPECT_EQ(shown(), header(*bare, "Fine") + "1-4 random attributes\nGender: Female\n");
}

TEST_F(detailViewTest, ThePriceLineComesOnlyInTheShop) {
  std::shared_ptr<Things> pill = consumable(consumableType::bill);
  pill->amount = 3;
  pill->sellprice = 123456;
  pill->buyprice = 1234567;
  ASSERT_TRUE(ui->printINFO(pill, nullptr, Shape::square, true));
  // The text outside the shop serves as the base: in the shop the same text must come back with
  // exactly one line added.
  const std::string outside = shown();
  EXPECT_EQ(outside.find(en("Item", "sellprice")), std::string::npos);
  EXPECT_EQ(outside.find(en("Item", "buyprice")), std::string::npos);

  const std::string gold = "<sprite name=\"gold\">x";
  openShop(1);
  ASSERT_TRUE(ui->printINFO(pill, nullptr, Shape::square, false));
  // The selling price is for the whole stack, 3 x 123456 = 370368, and is shortened by
  // numBeautify. The buying price further down is for one piece, so 1234567 appears unmultiplied
  // and in full despite the amount of 3.
  EXPECT_EQ(shown(), outside + "Sells for: " + c(gold + StaticTool::numBeautify(370368.0f, 4), StaticTool::goldColor) + "\n");
  openShop(0);
  ASSERT_TRUE(ui->printINFO(pill, nullptr, Shape::square, false));
  EXPECT_EQ(shown(), outside + "Price: " + c(gold + "1,234,567", StaticTool::goldColor) + "\n");

  auto sword = std::dynamic_pointer_cast<Equipment>(gear(equipmentType::Weapon, false));
  sword->buyprice = 2500;
  // The shop is still on its buying tab, so equipment gets the Price line too.
  ASSERT_TRUE(ui->printINFO(sword, nullptr, Shape::square, false));
  EXPECT_NE(shown().find("Price: " + c(gold + "2,500", StaticTool::goldColor)), std::string::npos);

  // Material and gold have no price line on either tab. The cast gives both entries the same
  // pointer type, which the braced list needs.
  for (const std::shared_ptr<Things>& plain : {material(), std::static_pointer_cast<Things>(items->getGold())})
    for (const int tab : {0, 1}) {
      openShop(tab);
      ASSERT_TRUE(ui->printINFO(plain, nullptr, Shape::square, false));
      const std::string text = shown();
      EXPECT_EQ(text.find(en("Item", "sellprice")), std::string::npos) << text;
      EXPECT_EQ(text.find(en("Item", "buyprice")), std::string::npos) << text;
    }
}

TEST_F(detailViewTest, TheTooltipShowsTheNameWithTheAmount) {
  if (!TooltipScreenSpaceUI::i) {
    ui->tooltip = TooltipScreenSpaceUI::build(ui->gameObject());
    ui->tooltip->initToolTip();
  }
  std::shared_ptr<Things> pill = consumable(consumableType::bill);
  pill->amount = 4;
  ui->printToolTip(pill, nullptr);
  frames(2);
  ASSERT_NE(TooltipScreenSpaceUI::i, nullptr);
  EXPECT_TRUE(TooltipScreenSpaceUI::i->isShown());
  const std::string text = TooltipScreenSpaceUI::i->getTxt()->text();
  EXPECT_NE(text.find(en("Item", pill->itemName)), std::string::npos) << text;
  // The amount closes the text, so for 4 pieces the last two characters are "x4".
  EXPECT_EQ(text.substr(text.size() - 2), "x4") << text;
}

// ---- One text at a time -------------------------------------------------------------------

TEST_F(detailViewTest, TheLaterOfTwoQuickSelectionsWinsOverSlowerLookups) {
  // Fresh tables: the attribute words wait for their table to be read, so the
  // sword's text comes in frames after the stone's.
  engine::StringTables fresh(engine::ContentFolder::path() / "loc");
  // Puts the earlier tables back however the test ends, also when an assertion returns early. It
  // has to be created before fresh becomes current, to note the right tables, and being declared
  // after fresh it is destroyed first, so the current tables never point at a destroyed object.
  struct keepTables {
    engine::StringTables* kept = engine::StringTables::current();
    ~keepTables() { kept->makeCurrent(); }
  } restore;
  fresh.makeCurrent();
  // Item and UI are loaded at once, which covers the stone's whole text. The table with the
  // attribute words is left out, so the sword's text has to wait.
  fresh.loadNow("Item");
  fresh.loadNow("UI");
  auto sword = std::dynamic_pointer_cast<Equipment>(gear(equipmentType::Weapon, false));
  sword->statsModifier.push_back(std::make_shared<attributeModifier>(12.0f, attributeCate::atk, modifierType::flat, sword->source()));
  std::shared_ptr<Things> stone = material();
  ASSERT_TRUE(ui->printINFO(sword, nullptr, Shape::square, true));
  // No frame runs between the two selections, so the second arrives while the sword's text is
  // still unfinished.
  ASSERT_TRUE(ui->printINFO(stone, nullptr, Shape::square, true));
  // Ten frames give the slower text time to finish if it had not been dropped; the stone's text
  // must still stand afterwards.
  frames(10);
  EXPECT_FALSE(ui->detailTextRunning());
  const std::string expected = en("Item", stone->itemName) + "\n" + en("UI", "materialdes");
  EXPECT_EQ(ui->currentInfoText->text(), expected);
}

TEST_F(detailViewTest, ATextWhoseBoxIsGoneWritesNothing) {
  engine::GameObject* holder = engine::GameObject::create("spareBox", ui->charInfoPanel.get());
  engine::ui::Text* box = engine::ui::createText(holder, "spare", "");
  const engine::Handle<engine::ui::Text> previous = ui->currentInfoText;
  // The detail text is sent to a spare box, which is destroyed after the selection and before a
  // frame has run, so the writing finds its target gone.
  ui->currentInfoText = box;
  auto sword = std::dynamic_pointer_cast<Equipment>(gear(equipmentType::Weapon, false));
  ASSERT_TRUE(ui->printINFO(sword, nullptr, Shape::square, true));
  engine::GameObject::destroy(holder);
  frames(6);
  EXPECT_FALSE(ui->detailTextRunning());
  // The handle reads as empty once its object is destroyed, instead of pointing at freed memory.
  EXPECT_FALSE(ui->currentInfoText);
  // The real box has to be put back, or shown() below would read through the empty handle.
  ui->currentInfoText = previous;
  // A new selection after it writes as usual.
  std::shared_ptr<Things> stone = material();
  ASSERT_TRUE(ui->printINFO(stone, nullptr, Shape::square, true));
  EXPECT_EQ(shown(), en("Item", stone->itemName) + "\n" + en("UI", "materialdes"));
}

// A hunt under way in the character menu's mission tab shows the way to
// its monsters; a finished one the way to the one who takes it back.
TEST_F(detailViewTest, AMissionUnderWayShowsTheWayToItsTarget) {
  const std::shared_ptr<MapObject> wild = db->map->getMap(0);
  ASSERT_NE(wild, nullptr);
  // The hunt's target is taken from this map's own enemies, so the list must hold at least one for
  // front() to be valid.
  ASSERT_FALSE(wild->getEnemyList().empty());
  auto hunt = std::make_shared<TaskMission>();
  hunt->mType = MissionType::killpick;
  killpickSubMission kill;
  kill.subMType = killpickSubType::killEnemy;
  kill.targetIndex = wild->getEnemyList().front().index;
  // None of the 3 has been counted yet, so the hunt is under way.
  kill.targetAmount = 3;
  hunt->kpSetting.subMission.push_back(kill);
  ASSERT_EQ(ui->getCurrentPanel(), 0);
  EXPECT_TRUE(ui->printINFO(hunt, nullptr, Shape::square, true));
  // A mission has its way button in the middle place, whereas a relationship has it in the first.
  EXPECT_EQ(labels(), (Labels{"", en("UI", "showway"), ""}));
  engine::ui::Button* way = detailButton(1);
  ASSERT_NE(way, nullptr);
  way->press();
  frames(2);
  ASSERT_TRUE(db->map->pathFindTarget);
  EXPECT_EQ(db->map->pathFindTarget->targetType, MyObjectType::enemy);
  EXPECT_EQ(db->map->pathFindTarget->targetIndex, kill.targetIndex);
  EXPECT_NE(db->map->currentArrow.get(), nullptr) << "the way out of town is shown";

  // With 3 of 3 the hunt counts as finished. The button's place and word stay the same, and the
  // mission is selected again so that the row is worked out anew.
  hunt->kpSetting.subMission.front().currentAmount = 3;
  EXPECT_TRUE(ui->printINFO(hunt, nullptr, Shape::square, true));
  EXPECT_EQ(labels(), (Labels{"", en("UI", "showway"), ""}))
      << "a finished mission shows the way to the one who takes it back";
}

}  // namespace
