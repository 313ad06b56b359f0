// The skill tabs in the real town: the list under its filters, equipping and
// taking off with the skill bar following, spending dao points, and the
// skill and skill-book texts in the English tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStatsObject.h"
#include "model/Things.h"
#include "model/thingIdentity.h"
#include "panels/ShopManager.h"
#include "panels/notification.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/CharMenuFixture.h"
#include "ui/canvasManager.h"
#include "support/EnglishText.h"

namespace {

using testing_support::en;
using testing_support::c;

using Shape = canvasManager::SelectedSpriteType;

// What an entry without a skill shows: three lines, as many as the kind, name and proficiency of a
// filled one.
const std::string kEmptyEntry = "-----\n-----\n-----";

// The tests replace the player's skills of one kind by a known few through keepOnly(), then act
// through the menu and compare with texts built from the same tables and definitions. Nothing
// depends on which skills the database happens to list first.
class skillTabsTest : public testing_support::CharMenuTest {
 protected:
  void SetUp() override {
    CharMenuTest::SetUp();
    if (HasFatalFailure()) return;
    ui->openCharUI(p);
    frames(2);
    // The stats the menu itself works on, taken after it was opened for the player. Changes made
    // through it are what the tabs draw.
    shown = ui->stats;
    ASSERT_NE(shown, nullptr);
  }
  // The definitions of a kind (0 active, 1 passive, 2 basic attack).
  std::vector<std::shared_ptr<oneSkill>> definitions(int type) const {
    // Definitions without any level are left out, so the tests may read skillOnLevel[0] of
    // whatever comes back.
    std::vector<std::shared_ptr<oneSkill>> out;
    for (const auto& d : db->skillDatabase)
      if (d && d->type == type && !d->skillOnLevel.empty()) out.push_back(d);
    return out;
  }
  // Leaves only the skills not of the kind, then learns `count` of it at level `level`.
  std::vector<std::shared_ptr<atk>> keepOnly(int type, int count, int level = 0) {
    // A copy of the list, because the loop removes from the inventory while it runs.
    const std::vector<std::shared_ptr<atk>> held = shown->skillinv.elements();
    for (const auto& s : held)
      if (s && CharacterStats::kindOf(*s) == type) {
        // Taken off before it is removed, or a slot would go on holding a skill that the inventory
        // no longer has.
        if (s->equiped) p->unequipSkill(s);
        shown->skillinv.Remove(s);
      }
    std::vector<std::shared_ptr<atk>> learned;
    const auto kinds = definitions(type);
    // Gives fewer than asked for when the database has fewer of the kind, which is why callers
    // check the size first.
    for (int n = 0; n < count && n < static_cast<int>(kinds.size()); ++n) {
      const auto& levels = kinds[static_cast<size_t>(n)]->skillOnLevel;
      // The level is held to the last one there is: 5 on a skill with three levels gives index 2.
      // The clone keeps the database's own definition untouched by what a test does to the skill.
      auto s = levels[static_cast<size_t>(std::min<int>(level, static_cast<int>(levels.size()) - 1))]->clone();
      // Keeps what Add() returns and not the clone passed in, since the tests compare these
      // pointers with the ones in the slots.
      learned.push_back(shown->Add(s, false));
    }
    return learned;
  }
  std::vector<engine::GameObject*> entries() const {
    std::vector<engine::GameObject*> out;
    engine::GameObject* list = ui->skillInventory.get();
    // A redrawn tab may still have its old entries waiting for destruction; counting them would
    // spoil both the number and the order.
    for (int n = 0; list && n < list->childCount(); ++n)
      if (!list->child(n)->isDestroying()) out.push_back(list->child(n));
    return out;
  }
  static std::string summary(engine::GameObject* entry) { return entry->child(2)->get<engine::ui::Text>()->text(); }
  // Steps a few frames before reading, so the text belongs to the latest selection. One test calls
  // it just for these frames.
  std::string detail() {
    frames(4);
    return ui->currentInfoText->text();
  }
  // Builds the name from the definition in the database and colours it by the required level, as
  // the tabs are expected to do.
  std::string nameOf(const atk& s) const {
    const auto d = db->getOneSkill(s);
    return c(en("skill", d->skillName), StaticTool::getStringLvColor(d->lvReq));
  }

  std::shared_ptr<CharacterStats> shown;
};

// ---- Tab 3 ------------------------------------------------------------------------------

TEST_F(skillTabsTest, ThreePassivesFillThreeOfFifteenEntriesWithKindNameAndProficiency) {
  const auto passives = keepOnly(1, 3);
  ASSERT_EQ(passives.size(), 3u);
  ASSERT_TRUE(std::all_of(passives.begin(), passives.end(), [](const auto& s) { return s != nullptr; }));
  // The middle one is worn on purpose: it can only come first if the sorting moves it there.
  p->equipSkill(passives[1], -1);
  ui->setCharPanel(3, true);
  // Filters and kinds are numbered differently: filter 2 shows the passives, which are kind 1.
  ui->setSkillCate(2);
  frames(3);
  const auto shownEntries = entries();
  ASSERT_EQ(shownEntries.size(), 15u);
  // Fifteen entries less three skills leaves twelve empty ones.
  EXPECT_EQ(std::count_if(shownEntries.begin(), shownEntries.end(),
                          [](engine::GameObject* e) { return summary(e) == kEmptyEntry; }),
            12);
  // The expected order comes from the inventory's own sorting, narrowed to the passives, because
  // the order of learning does not decide it.
  const auto sorted = shown->skillinv.sortedList();
  std::vector<std::shared_ptr<atk>> inOrder;
  for (const auto& s : *sorted)
    if (s && s->type == atkType::passive) inOrder.push_back(s);
  ASSERT_EQ(inOrder.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const atk& s = *inOrder[k];
    EXPECT_EQ(summary(shownEntries[k]), en("stat", "tamphap") + "\n" + nameOf(s) + "\n" +
                                            c(en("stat", "skillpro0"), StaticTool::getStringRankColor(0)));
    engine::GameObject* mark = shownEntries[k]->child(2)->child(0);
    EXPECT_EQ(mark->activeSelf(), s.equiped) << k;
  }
  EXPECT_TRUE(inOrder[0]->equiped) << "the worn one sorts first";
  // The first filled entry is shown.
  EXPECT_EQ(detail().rfind(nameOf(*inOrder[0]) + "\n", 0), 0u);
  // An entry to select again comes after it and wins.
  ui->oldOb = inOrder[2];
  // oldOb is read while the tab is filled, so it has to be set before this call.
  ui->setSkillCate(2);
  EXPECT_EQ(detail().rfind(nameOf(*inOrder[2]) + "\n", 0), 0u);
  EXPECT_EQ(ui->onSpotSkill, inOrder[2]);
  // A filter without skills shows the hint to choose one.
  keepOnly(1, 0);
  // Cleared so that no remembered skill can be chosen again; with the passives gone the hint is
  // all that is left to show.
  ui->oldOb.reset();
  ui->setCharPanel(3, true);
  ui->setSkillCate(2);
  EXPECT_EQ(entries().size(), 15u);
  EXPECT_EQ(detail(), en("UI", "chooseone"));
}

TEST_F(skillTabsTest, TheFilterKeyStepsThroughTheKindsAndTheKeysWalkTheFilledEntries) {
  ui->setCharPanel(3, true);
  EXPECT_EQ(ui->currentSkillPanel, 3);
  std::vector<int> seen;
  // The tab starts on filter 3, so the first step wraps round to 0 and the fourth is back at 3.
  // There the entries are compared with the whole inventory.
  for (int n = 0; n < 4; ++n) {
    ui->nextSkillCate();
    seen.push_back(ui->currentSkillPanel);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  const std::vector<engine::GameObject*> filled = ui->menuEntries();
  ASSERT_EQ(filled.size(), shown->skillinv.elements().size());
  ui->moveMenuSelection(1, 0);
  ui->moveMenuSelection(1, 0);
  ASSERT_GE(filled.size(), 2u);
  // The walk starts at entry 0, so two steps reach index 2. With just two skills it stops at the
  // last, index 1, which the min() allows for.
  EXPECT_EQ(ui->selectedObject.get(), filled[std::min<size_t>(2, filled.size() - 1)]) << "two steps from the first";
}

// ---- Equipping ------------------------------------------------------------------------------

TEST_F(skillTabsTest, EquippingTakesTheFirstFreeSlotOfItsKindAndTheBarFollows) {
  const auto actives = keepOnly(0, 2);
  ASSERT_EQ(actives.size(), 2u);
  ui->setCharPanel(3, true);
  // A running count, so only its growth tells something; the number of redraws for one change is
  // left open.
  const int redraws = ui->skillBarRedraws();
  // The second skill goes first, which shows that slots are filled in the order of equipping: it
  // gets slot 0 and the first skill slot 1.
  ui->onSpotSkill = actives[1];
  ui->tryEquipSkill();
  EXPECT_TRUE(actives[1]->equiped);
  EXPECT_EQ(shown->equipedactiveskill[0], actives[1]) << "the first free active slot";
  EXPECT_GT(ui->skillBarRedraws(), redraws) << "the HUD skill bar follows";
  EXPECT_EQ(ui->onSpotSkill, actives[1]) << "the redrawn tab selects it again";
  frames(3);
  ui->onSpotSkill = actives[0];
  ui->tryEquipSkill();
  EXPECT_EQ(shown->equipedactiveskill[1], actives[0]);

  // A twin of a worn skill (another object of the same definition) is ignored without a note.
  auto twin = actives[1]->clone();
  // Set by hand because the clone is made from a worn skill. Only then does the flag staying false
  // show that the twin was turned away.
  twin->equiped = false;
  ui->onSpotSkill = twin;
  ui->tryEquipSkill();
  EXPECT_FALSE(twin->equiped);
  EXPECT_EQ(shown->equipedactiveskill[0], actives[1]);
  EXPECT_EQ(shown->equipedactiveskill[2], nullptr);
  EXPECT_EQ(openNote(), nullptr);

  // Another filter than the one the tab opened with, so that the check for it staying has
  // something to prove.
  ui->setSkillCate(1);
  ui->onSpotSkill = actives[1];
  ui->tryUnEquipSkill();
  EXPECT_EQ(ui->currentSkillPanel, 1) << "the filter stays";
  EXPECT_EQ(ui->onSpotSkill, actives[1]) << "the skill taken off stays chosen";
  EXPECT_FALSE(actives[1]->equiped);
  EXPECT_EQ(shown->equipedactiveskill[0], nullptr) << "taking off frees the slot";
  // The other skill keeps slot 1; it does not move down into the one that became free.
  EXPECT_EQ(shown->equipedactiveskill[1], actives[0]);
}

TEST_F(skillTabsTest, TheWornTabShowsThreeRowsWithTheirIcons) {
  const auto actives = keepOnly(0, 1);
  ASSERT_EQ(actives.size(), 1u);
  p->equipSkill(actives[0], -1);
  ui->setCharPanel(4, true);
  frames(3);
  // The rows hold two basic attacks, four active skills and eight passives. The slots are there
  // whether or not they are filled; only the icon tells.
  EXPECT_EQ(ui->skillequipednormal->childCount(), 2);
  EXPECT_EQ(ui->skillequipedactive->childCount(), 4);
  EXPECT_EQ(ui->skillequipedpassive->childCount(), 8);
  auto iconShown = [](engine::GameObject* row, int i) { return row->child(i)->child(0)->child(0)->activeSelf(); };
  EXPECT_TRUE(iconShown(ui->skillequipedactive.get(), 0));
  EXPECT_FALSE(iconShown(ui->skillequipedactive.get(), 1));
  EXPECT_EQ(ui->learnPoint->text(), std::to_string(shown->daoPoint));
  // The first basic attack is shown at once; choosing the active skill shows it.
  EXPECT_EQ(ui->onSpotSkill, shown->equipednormalatk[0]);
  // Goes through the button itself, so its connection to the selection is tested as well.
  ui->skillequipedactive->child(0)->get<engine::ui::Button>()->press();
  EXPECT_EQ(ui->onSpotSkill, actives[0]);
  EXPECT_EQ(detail().rfind(nameOf(*actives[0]) + "-", 0), 0u);
}

// ---- Dao points ------------------------------------------------------------------------------

TEST_F(skillTabsTest, DaoPointsFillTheSkillAndALevelUpKeepsTheNewLevelSelected) {
  // Three spends on one worn skill: with no points, with too few for a level, and with more than
  // the level needs. The skill must be worn and chosen in the worn tab first, because
  // addDaoPoint() works on the chosen skill.
  const auto actives = keepOnly(0, 1);
  ASSERT_EQ(actives.size(), 1u);
  std::shared_ptr<atk> skill = actives[0];
  // The last spend needs a second level to rise to.
  ASSERT_GE(db->getOneSkill(*skill)->skillOnLevel.size(), 2u);
  p->equipSkill(skill, -1);
  ui->setCharPanel(4, true);
  frames(2);
  ui->skillequipedactive->child(0)->get<engine::ui::Button>()->press();
  ASSERT_EQ(ui->onSpotSkill, skill);

  // Nothing to spend: the note.
  shown->daoPoint = 0;
  ui->addDaoPoint();
  notification* note = openNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->shownText(), en("UI", "notenoughdao"));
  // Closed before the next spend, so no note is left open over the tab while the bar is being
  // filled.
  note->close();
  frames(2);

  // Short of the level: the bar ends where the spend took it.
  skill->lvupExp = 100;
  skill->exp = 20;
  shown->daoPoint = 50;
  ui->addDaoPoint();
  // The bar takes some frames to get there. 20 and 50 make 70 of 100, so it must end at a scale of
  // 0.7.
  frames(6);
  EXPECT_EQ(shown->daoPoint, 0);
  EXPECT_EQ(skill->exp, 70);
  EXPECT_FLOAT_EQ(ui->learnFill->transform().localScale().x, 0.7f);
  EXPECT_EQ(ui->onSpotSkill, skill);

  // 50 points on 90 of 100: 10 spent, a level up, 40 kept, the new level chosen.
  skill->exp = 90;
  shown->daoPoint = 50;
  // Read before the spend, because the level-up puts another object in this one's place; skill
  // still points to the old level afterwards.
  const int before = skill->proficient;
  ui->addDaoPoint();
  // Both calls come before a frame has passed. If the second one counted too, fewer than 40 points
  // would be left.
  ui->addDaoPoint();  // the second press of the same frame spends nothing
  frames(6);
  EXPECT_EQ(shown->daoPoint, 40);
  ASSERT_NE(ui->onSpotSkill, nullptr);
  EXPECT_NE(ui->onSpotSkill, skill);
  EXPECT_EQ(ui->onSpotSkill->proficient, before + 1);
  EXPECT_EQ(ui->onSpotSkill, shown->equipedactiveskill[0]) << "the upgraded skill is worn in the same slot";
  EXPECT_FLOAT_EQ(ui->learnFill->transform().localScale().x, 1.0f);
  // The mark for a spend in progress must be down again at the end, or later presses would be
  // ignored.
  EXPECT_FALSE(ui->inAddingDao);
}

// ---- Texts ---------------------------------------------------------------------------------

TEST_F(skillTabsTest, ASkillTextHasNameLevelAndProficiencyThenItsDescriptionByKind) {
  const auto active = definitions(0).front();
  const auto passive = definitions(1).front();
  ui->setCharPanel(3, true);
  // The three lines that each skill text begins with, built from the tables. Each case below adds
  // only what its kind of print brings.
  auto head = [this](const atk& s) {
    const auto d = db->getOneSkill(s);
    return nameOf(s) + "\n" + "Level: " +
           c(en("stat", StaticTool::getLvString(d->lvReq)) + "(" + std::to_string(d->lvReq) + ")",
             StaticTool::getStringLvColor(d->lvReq)) +
           "\n" + en("stat", "proficiency") + ": " +
           c(en("stat", "skillpro" + std::to_string(s.proficient)), StaticTool::getStringRankColor(s.proficient)) + "\n";
  };
  // One description text.
  auto single = active->skillOnLevel[0]->clone();
  // The case needs a skill of this print kind. If the first active one were of another, the test
  // would stop here instead of comparing the wrong layout.
  ASSERT_EQ(single->printT, printType::single);
  ASSERT_TRUE(ui->printINFO(single, nullptr, Shape::field, true));
  const auto description = single->printSingle(active->description);
  frames(2);
  EXPECT_EQ(detail(), head(*single) + description.result());
  // A description with stat rows.
  auto rows = passive->skillOnLevel[0]->clone();
  ASSERT_EQ(rows->printT, printType::multiple);
  ASSERT_TRUE(ui->printINFO(rows, nullptr, Shape::field, true));
  const auto texts = rows->printMultiple(passive->description);
  const auto values = rows->printMultipleValue();
  frames(2);
  std::string expected = head(*rows) + texts.front().result();
  // The first text is the heading and has no value, so row i goes with value i - 1: texts 1 and 2
  // take values 0 and 1.
  for (size_t i = 1; i < texts.size(); ++i) expected += texts[i].result() + "+" + values[i - 1] + "\n";
  EXPECT_EQ(detail(), expected);
  // Any other kind of print: the three lines only.
  single->printT = static_cast<printType>(2);
  ASSERT_TRUE(ui->printINFO(single, nullptr, Shape::field, true));
  EXPECT_EQ(detail(), head(*single));
}

TEST_F(skillTabsTest, AWornSkillListsOnlyRowsThatChangeAndTheLastLevelIsFull) {
  const auto actives = keepOnly(0, 1);
  ASSERT_EQ(actives.size(), 1u);
  const auto d = db->getOneSkill(*actives[0]);
  ASSERT_GE(d->skillOnLevel.size(), 2u);
  p->equipSkill(actives[0], -1);
  ui->setCharPanel(4, true);
  frames(2);
  ASSERT_TRUE(ui->printINFO(actives[0], nullptr, Shape::circle, true));
  const std::string text = detail();
  const atk& level = *d->skillOnLevel[0];
  // In the worn tab the name is followed by the present proficiency, and the next line shows the
  // step from this one to the next with an arrow between.
  const std::string first = nameOf(level) + "-" + c(en("stat", "skillpro0"), StaticTool::getStringRankColor(0)) + "\n" +
                            c(en("stat", "skillpro0"), StaticTool::getStringRankColor(0)) +
                            StaticTool::getTextSprite("lvuparrow") +
                            c(en("stat", "skillpro1"), StaticTool::getStringRankColor(1)) + "\n";
  EXPECT_EQ(text.rfind(first, 0), 0u) << text;
  std::shared_ptr<atk> now = d->skillOnLevel[0]->clone();
  const auto rows = now->getUpgradeStats(*d->skillOnLevel[1]);
  // Works in both directions: a row that grows must be in the text, and one whose increase is "0"
  // or "0%" must not be.
  for (const auto& [value, increase] : rows) {
    const bool listed = text.find(value + c(" +" + increase, StaticTool::hpcolor)) != std::string::npos;
    EXPECT_EQ(listed, increase != "0" && increase != "0%") << value << " " << increase;
  }
  EXPECT_TRUE(ui->learnButton->activeSelf());
  EXPECT_EQ(ui->learnProgress->text(), std::to_string(actives[0]->exp) + "/" + std::to_string(level.lvupExp));

  // At the last level: "fulllv", "-/-", a full bar and no learn button.
  auto top = d->skillOnLevel.back()->clone();
  // The top level is printed directly without being learned, since the panel shows whichever skill
  // it is given.
  ASSERT_TRUE(ui->printINFO(top, nullptr, Shape::circle, true));
  const std::string full = detail();
  EXPECT_NE(full.find("\n" + en("UI", "fulllv") + "\n"), std::string::npos) << full;
  EXPECT_FALSE(ui->learnButton->activeSelf());
  EXPECT_EQ(ui->learnProgress->text(), "-/-");
  EXPECT_FLOAT_EQ(ui->learnFill->transform().localScale().x, 1.0f);
}

TEST_F(skillTabsTest, AnotherCharactersMenuNeverShowsTheLearnButton) {
  engine::GameObject* object = engine::GameObject::create("other");
  object->add<CharacterStatsObject>();
  auto* other = object->add<CharacterControllerv1>();
  // Fresh stats of its own, so nothing here comes from the player's skills or points.
  other->SetStats(std::make_shared<CharacterStats>());
  frames(1);
  ui->openCharUI(other);
  // The player's own menu is panel 0; another character's opens as panel 1.
  ASSERT_EQ(ui->getCurrentPanel(), 1);
  ui->setCharPanel(4, true);
  const auto d = definitions(0).front();
  // The skill has a next level, so a missing button is due to whose menu it is and not to a full
  // level.
  ASSERT_GE(d->skillOnLevel.size(), 2u);
  ASSERT_TRUE(ui->printINFO(d->skillOnLevel[0]->clone(), nullptr, Shape::circle, true));
  detail();
  EXPECT_FALSE(ui->learnButton->activeSelf());
  // The progress is still shown as a pair of numbers; only the button is withheld.
  EXPECT_EQ(ui->learnProgress->text().find('/') != std::string::npos, true);
}

TEST_F(skillTabsTest, ABooksFirstTwoLinesShareAColourAndThePriceComesOnlyInTheShop) {
  auto book = std::dynamic_pointer_cast<SkillBook>(make(consumableIdentity(ThingType::consumable, 0, consumableType::skillbook)));
  ASSERT_NE(book, nullptr);
  ASSERT_NE(book->skill, nullptr);
  ui->setCharPanel(2, true);
  ASSERT_TRUE(ui->printINFO(std::static_pointer_cast<Things>(book), nullptr, Shape::square, true));
  const std::string text = detail();
  // One colour, taken from the book's required level, covers the kind and the name together, so
  // both lines stand inside the same colour tag.
  const std::string colour = StaticTool::getStringLvColor(book->reqlv);
  const std::string type = en("UI", book->skill->type == 0 ? "active" : book->skill->type == 1 ? "passive" : "normal");
  const std::string name = en("skill", book->skill->skillName);
  // Used twice: the text in the bag and the one in the shop must both begin with it, and only the
  // shop's may go on to a price.
  const std::string head = c(en("skill", "book+") + ": " + type + "\n" + name, colour) + "\n" + "Level: " +
                           c(en("stat", StaticTool::getLvString(book->reqlv)) + "(" + std::to_string(book->reqlv) + ")", colour) +
                           "\n" + "Read it to learn " + c(name, colour) + ".\n";
  EXPECT_EQ(text.rfind(head, 0), 0u) << text;
  EXPECT_EQ(text.find(en("Item", "buyprice")), std::string::npos);
  EXPECT_EQ(text.find(en("Item", "sellprice")), std::string::npos);

  // In the shop the price line follows the same text.
  engine::GameObject* shopObject = engine::GameObject::create("shop");
  ShopManager* shop = shopObject->add<ShopManager>();
  // Links the shop to the menu and the player, and so comes before the shop is opened.
  shop->setDependecy(canvasManager::kShop, ui, p);
  shop->openDependency({});
  shop->currentShopTab = 0;
  // Opening the shop may already have switched the panel; it is set here only if it has not.
  if (ui->getCurrentPanel() != canvasManager::kShop) ui->setPanelType(canvasManager::kShop);
  book->buyprice = 2500;
  ASSERT_TRUE(ui->printINFO(std::static_pointer_cast<Things>(book), nullptr, Shape::square, false));
  const std::string priced = detail();
  EXPECT_EQ(priced.rfind(head, 0), 0u) << priced;
  // The price of 2500 must come out with a thousands separator, as "2,500", behind the gold
  // picture and in the gold colour.
  EXPECT_NE(priced.find("Price: " + c(StaticTool::getTextSprite("gold") + "x2,500", StaticTool::goldColor)), std::string::npos)
      << priced;
  engine::GameObject::destroy(shopObject);
}

}  // namespace
