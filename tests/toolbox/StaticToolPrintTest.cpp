/*
 * These tests check the functions that turn items, attributes, characters and dialogue into rich
 * text. Item names need string table lookups, so their printers hand the text to a callback
 * instead of returning it. The fixture loads small tables up front, which makes the callback run
 * inside the call. Attribute and character texts are returned, written into an argument map or set
 * on a text element, and the typewriter adds one character at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Stats.h"
#include "model/Things.h"
#include "model/attribute.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "support/TestSupport.h"
#include "support/TextSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"

namespace {

using testing_support::ShownText;

// String tables from a temp folder, loaded before each test so that lookups
// answer at once.
class StaticToolPrintTest : public testing_support::EngineTest {
 protected:
  // The engine comes up first and goes down last, so the tables never exist without it. The keys
  // "0" and "1" are rank words and "t2" is a rank category.
  void SetUp() override {
    EngineTest::SetUp();
    strings = testing_support::englishStringTables(
        folder.path(), {{"Item", R"({"bread": "Bread", "ironsword": "Iron Sword"})"},
                        {"stat", R"({"0": "Common", "1": "Fine", "t2": "Profound", "emopoint": "Affinity",
                                     "critrate": "Critical Rate", "atk": "Attack"})"},
                        {"skill", R"({"book+": "Manual:", "flameseal": "Flame Seal"})"}});
    for (const char* table : {"Item", "stat", "skill"}) strings->loadNow(table);
  }
  void TearDown() override {
    strings.reset();
    EngineTest::TearDown();
  }

  // The text a printer delivers, or "(none)".
  template <class Print>
  std::string printed(Print print) {
    // The callback refers to this local variable, so it has to run before print returns. A printer
    // that answered a frame later would write to a dead variable, which is why the tables must
    // already be loaded.
    std::string out = "(none)";
    print([&](const std::string& text) { out = text; });
    return out;
  }

  // Level 20 gives the green of the second realm and rank 0 the word Common, with an amount of its
  // own to tell apart from the code.
  static std::shared_ptr<food> bread() {
    auto f = std::make_shared<food>();
    f->itemName = "bread";
    f->rank = 0;
    f->reqlv = 20;
    f->amount = 3;
    return f;
  }

  testing_support::TempFolder folder;
  std::unique_ptr<engine::StringTables> strings;
};

TEST_F(StaticToolPrintTest, ItemNamesWithLevelRankWordAndAmountCode) {
  const auto item = bread();
  const std::string name = "<color=#00FF00>Lv 20 Bread(<color=#A59263>Common</color>)</color>";
  struct Case {
    std::int64_t code;
    std::string expected;
  };
  // The code decides the amount: -1 takes the item's own, -2 leaves it out, and any other number
  // is printed itself without its sign, so -9 shows x9.
  const Case cases[] = {{-1, name + "x3"}, {-2, name}, {7, name + "x7"}, {-9, name + "x9"}};
  for (const Case& c : cases)
    EXPECT_EQ(printed([&](auto cb) { StaticTool::printThingsName(*item, cb, c.code); }), c.expected) << c.code;
  // The item's own amount loses its sign too, and leaving the code out works like -1.
  item->amount = -4;
  EXPECT_EQ(printed([&](auto cb) { StaticTool::printThingsName(*item, cb); }), name + "x4");
}

TEST_F(StaticToolPrintTest, EquipmentShowsItsRankWordAndNeverAnAmount) {
  Weapon sword;
  sword.itemName = "ironsword";
  sword.rank = 1;
  sword.reqlv = 40;
  // An amount above 1 makes sure that its absence from the text is a rule and not a result of the
  // data.
  sword.amount = 4;
  sword.rankCate = 2;
  const std::string level = "<color=#4169E1>Lv 40 Iron Sword</color>";
  for (std::int64_t code : {-1, -2, 5})
    EXPECT_EQ(printed([&](auto cb) { StaticTool::printThingsName(sword, cb, code); }),
              level + "(<color=#5b6ee1>Fine</color>)");
  // The second layout shows the rank category instead.
  auto done = std::make_shared<refBool>();
  // This overload also sets the flag once the text has been delivered, so a waiting caller can
  // tell that it is done.
  EXPECT_EQ(printed([&](auto cb) { StaticTool::printThingsName(sword, cb, done, -1); }),
            level + "(<color=#9726df>Profound</color>)");
  EXPECT_TRUE(done->b);
}

TEST_F(StaticToolPrintTest, SecondLayoutPrintsTheAmountGivenAndNoRankWord) {
  const auto item = bread();
  auto done = std::make_shared<refBool>();
  // In this layout -2 is no special code: its size is printed as x2, where the first layout would
  // hide the amount.
  EXPECT_EQ(printed([&](auto cb) { StaticTool::printThingsName(*item, cb, done, -2); }),
            "<color=#00FF00>Lv 20 Bread</color>x2");
  EXPECT_TRUE(done->b);
}

TEST_F(StaticToolPrintTest, SkillBookNamesItsSkillOnALineOfItsOwn) {
  // The name is made of the "book+" word and the name of the skill's first level, so the book
  // needs no item name but does need a skill with at least one level. Neither the amount nor the
  // code shows up, and the text ends with a line break.
  SkillBook book;
  book.reqlv = 0;
  book.amount = 2;
  book.skill = std::make_shared<oneSkill>();
  auto first = std::make_shared<atk>();
  first->skillName = "flameseal";
  book.skill->skillOnLevel.push_back(first);
  const std::string expected = "<color=#A59263>Lv 0 Manual: Flame Seal</color>\n";
  EXPECT_EQ(printed([&](auto cb) { StaticTool::printThingsName(book, cb, -1); }), expected);
  auto done = std::make_shared<refBool>();
  EXPECT_EQ(printed([&](auto cb) { StaticTool::printThingsName(book, cb, done, 3); }), expected);
  EXPECT_TRUE(done->b);
}

TEST_F(StaticToolPrintTest, AnIdentityWithoutADatabasePrintsNothing) {
  engine::LogCapture log;
  // The callback never runs when no database can be found, so a caller that waits for the text
  // gets nothing. The failure is logged once as an error.
  EXPECT_EQ(printed([&](auto cb) {
              StaticTool::printThingsName(equipmentIdentity(ThingType::equipment, 2, equipmentType::Ring), cb, -1);
            }),
            "(none)");
  EXPECT_EQ(log.lines(engine::LogLevel::error).size(), 1u);
}

TEST_F(StaticToolPrintTest, AnIdentityPrintsItsTemplateFromTheCentralDatabase) {
  engine::GameObject* central = engine::GameObject::create("central");
  central->add<everythingDatabase>();
  ItemDatabase* database = central->add<ItemDatabase>();
  auto item = bread();
  // The identity is what the lookup matches, so the template must carry the same one that is
  // passed to the printer. The code 6 then acts as the amount, as for a real item.
  item->setIdentity(consumableIdentity(ThingType::consumable, 0, consumableType::food));
  database->consumableFac.Food.database.push_back(item);
  EXPECT_EQ(printed([&](auto cb) {
              StaticTool::printThingsName(consumableIdentity(ThingType::consumable, 0, consumableType::food), cb, 6);
            }),
            "<color=#00FF00>Lv 20 Bread(<color=#A59263>Common</color>)</color>x6");
}

TEST_F(StaticToolPrintTest, ModifierAndRangeTexts) {
  struct Case {
    attributeModifier m;
    std::string expected;
  };
  // A per modifier is a fraction and is multiplied by 100, so 0.15 reads 15%. A flat one keeps its
  // number and gets a percent sign only for attributes that are percentages themselves: critrate 5
  // reads 5%, but critdmgresist 3 stays 3.
  const Case cases[] = {
      {{0.15f, attributeCate::atk, modifierType::per, {}}, "15%"},
      {{5, attributeCate::critrate, modifierType::flat, {}}, "5%"},
      {{1.5f, attributeCate::drain, modifierType::flat, {}}, "1.5%"},
      {{3, attributeCate::critdmgresist, modifierType::flat, {}}, "3"},
      {{120, attributeCate::atk, modifierType::flat, {}}, "120"},
      {{2.25f, attributeCate::critresist, modifierType::flat, {}}, "2.25%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StaticTool::printAttributeModifier(c.m), c.expected) << c.expected;
    // A modifier's own flat text uses the same value and sign.
    if (c.m.mtype == modifierType::flat) {
      EXPECT_EQ(c.m.printSelf(), c.expected) << c.expected;
    }
  }
  // Ranges follow the same two rules, with the attribute and type passed separately.
  EXPECT_EQ(StaticTool::printAttributeRange(0.2f, attributeCate::hp, modifierType::per), "20%");
  EXPECT_EQ(StaticTool::printAttributeRange(4, attributeCate::dodgerate, modifierType::flat), "4%");
  EXPECT_EQ(StaticTool::printAttributeRange(40, attributeCate::def, modifierType::flat), "40");
  EXPECT_EQ(StaticTool::getAttributeSign(attributeCate::atkcooldown), "%");
  EXPECT_EQ(StaticTool::getAttributeSign(attributeCate::spd), "");
}

TEST_F(StaticToolPrintTest, CultivationSpeedIsShownByTheStatsRule) {
  Stats stats;
  stats.lv = 30;
  stats.innate = 2;
  const float raw = 12;
  // The expected text is computed from getCulSpd, so the test checks that the rule is applied
  // without fixing its numbers. Without stats the raw value is printed.
  EXPECT_EQ(StaticTool::printAttribute(attributeCate::cultivateSpd, raw, &stats),
            StaticTool::numBeautify(static_cast<float>(stats.getCulSpd(raw)), 4));
  EXPECT_EQ(StaticTool::printAttribute(attributeCate::cultivateSpd, raw), "12");
}

TEST_F(StaticToolPrintTest, ModifierNamesAreLookedUpInListOrder) {
  const modifierList list = {makeModifier(1, attributeCate::critrate, modifierType::flat),
                             makeModifier(2, attributeCate::atk, modifierType::per)};
  // One lookup per modifier comes back in list order, so a caller can pair names and values by
  // index. The results are ready at once because the tables are loaded.
  const auto lookups = StaticTool::print(list);
  ASSERT_EQ(lookups.size(), 2u);
  EXPECT_EQ(lookups[0].result(), "Critical Rate");
  EXPECT_EQ(lookups[1].result(), "Attack");
}

TEST_F(StaticToolPrintTest, SetAttributeWritesTheValueAndItsGain) {
  std::vector<attribute> attributes;
  // Damage is stored as a bonus and shown as a total percentage: (1 + 0.5) * 100 = 150. A gain of
  // 0.25 makes it 175 with +25 beside it. A duration is shown as it is.
  attributes.emplace_back(0.5f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
  attributes.emplace_back(3.0f, attributeCate::duration, "F2", attributeType::normalAttribute);
  StaticTool::TextArguments args;
  StaticTool::setAttribute(args, "dmg", attributes, 0);
  EXPECT_EQ(args["dmg"], StaticTool::setSkillStatsColor(std::string_view("150")));
  attributes[0].addModifier(makeModifier(0.25f, attributeCate::sdmg, modifierType::flat));
  attributes[1].addModifier(makeModifier(-1, attributeCate::duration, modifierType::flat));
  StaticTool::setAttribute(args, "dmg", attributes, 0);
  StaticTool::setAttribute(args, "time", attributes, 1);
  EXPECT_EQ(args["dmg"], StaticTool::setSkillStatsColor(std::string_view("175<color=#2EFF00>(+25)</color>")));
  // The plus sign is fixed text, so a loss of 1 reads +-1.
  EXPECT_EQ(args["time"], StaticTool::setSkillStatsColor(std::string_view("2<color=#2EFF00>(+-1)</color>")));
  engine::LogCapture log;
  // Index 5 is past the two attributes, so no entry is written. The check uses count, because
  // reading args["none"] would create the entry itself.
  StaticTool::setAttribute(args, "none", attributes, 5);
  EXPECT_FALSE(args.count("none"));
  // A fraction is scaled to 10, but unlike printAttributeModifier this adds no percent sign. Flat
  // values pass through unchanged.
  StaticTool::setModifier(args, "buf", attributeModifier(0.1f, attributeCate::bratio, modifierType::per, {}));
  EXPECT_EQ(args["buf"], StaticTool::setSkillStatsColor(std::string_view("10")));
  StaticTool::setModifier(args, "flat", attributeModifier(2.5f, attributeCate::atk, modifierType::flat, {}));
  EXPECT_EQ(args["flat"], StaticTool::setSkillStatsColor(std::string_view("2.5")));
}

TEST_F(StaticToolPrintTest, CharacterTexts) {
  Stats stats;
  stats.lv = 45;
  stats.characterName = "Lin Yue";
  EXPECT_EQ(StaticTool::charLvToString(stats), "LV: 45");
  ShownText name;
  StaticTool::charNameToString(name, stats);
  EXPECT_EQ(name.text, "<color=#4169E1>Lv 45 Lin Yue</color>");
  engine::GameObject* shown = engine::GameObject::create("shown");
  ShownText* relation = shown->add<ShownText>();
  // The affinity line is red below zero and green from zero up, so a neutral relation already
  // counts as good.
  StaticTool::charRelationShipToString(relation, stats, -12);
  EXPECT_EQ(relation->text, "<color=#4169E1>Lv 45 Lin Yue</color>\n<color=#FF0042>Affinity: -12</color>");
  StaticTool::charRelationShipToString(relation, stats, 0);
  EXPECT_EQ(relation->text, "<color=#4169E1>Lv 45 Lin Yue</color>\n<color=#2EFF00>Affinity: 0</color>");
  Things gift;
  gift.itemName = "bread";
  gift.amount = -3;
  // The sign and the amount come from the item, not from the second argument, which is given the
  // opposite sign in both calls to show this. The item name is used without a lookup.
  EXPECT_EQ(StaticTool::thingToString(gift, 99), "-breadx3");
  gift.amount = 2;
  EXPECT_EQ(StaticTool::thingToString(gift, -7), "+breadx2");
}

TEST_F(StaticToolPrintTest, TypewriterKeepsTagsWhole) {
  engine::ui::Text element;
  std::string buffer;
  refBool nextLine;
  std::vector<std::string> steps;
  // One of each case: plain characters, a coloured part, the * that asks for a new line, and a
  // sprite tag, which has no closing tag.
  const std::string text = "a<color=#FF0000>b</color>c*<sprite name=\"gold\">d";
  for (char c : text) {
    // What was added is the text beyond the old length. The colour tag is held back in the buffer
    // until its closing tag is complete, because half a tag would show up as raw text. It then
    // appears as one step, while a sprite tag is complete at its own bracket.
    const std::string before = element.text();
    if (StaticTool::printAChar(c, buffer, element, nextLine)) steps.push_back(element.text().substr(before.size()));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "<color=#FF0000>b</color>", "c", "<sprite name=\"gold\">", "d"}));
  EXPECT_EQ(element.text(), "a<color=#FF0000>b</color>c<sprite name=\"gold\">d");
  // The * sets this flag and is itself neither shown nor counted as a step. An empty buffer at the
  // end means that no text was left waiting for a closing tag.
  EXPECT_TRUE(nextLine.b);
  EXPECT_TRUE(buffer.empty());
}

}  // namespace
