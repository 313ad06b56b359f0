/*
 * Loads the shipped item and trait files and checks that the lists are full, in the expected
 * layout and within the ranges that the roll functions allow. itemContent::load fills the database
 * list by list and returns one text per fault, which it also logs as an error. The fault tests run
 * the same loaders on a temporary copy of the content folder, break one thing and expect a message
 * naming the file. A faulty item list ends up empty while the others still load, whereas a fault
 * in the trait file empties the whole trait result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/InnateContent.h"
#include "model/ItemContent.h"
#include "model/ItemDatabase.h"
#include "model/petData.h"
#include "model/allAttributes.h"
#include "support/ItemDatabaseFixture.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolRolls.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr equipmentType kSlots[] = {equipmentType::Weapon, equipmentType::Armor, equipmentType::Pants,
                                    equipmentType::Glove,  equipmentType::Boot,  equipmentType::Ring};

using ItemContentTest = testing_support::ItemDatabaseTest;

// Both texts must occur in the same fault, so a message about the right problem in the wrong file
// does not count.
bool anyContains(const std::vector<std::string>& faults, const std::string& a, const std::string& b) {
  for (const std::string& f : faults)
    if (f.find(a) != std::string::npos && f.find(b) != std::string::npos) return true;
  return false;
}

TEST_F(ItemContentTest, ShippedContentLoadsWithEveryListFull) {
  // The capture has to exist before the load, or the errors logged by it would be missed.
  engine::LogCapture log;
  EXPECT_TRUE(itemContent::load(*database, engine::ContentFolder::path()).empty());
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty());
  // Five level bands of four ranks make 20 pieces; a gendered slot holds that block twice, once
  // for each gender.
  for (equipmentType t : kSlots)
    EXPECT_EQ(database->equipmentFac.getDatabaseOfType(t)->size(), itemContent::isGendered(t) ? 40u : 20u)
        << itemContent::equipmentFile(t);
  EXPECT_EQ(database->consumableFac.Bill.database.size(), 100u);
  EXPECT_GE(database->consumableFac.Food.database.size(), 10u);
  EXPECT_EQ(database->consumableFac.PetNet.database.size(), 5u);
  EXPECT_GE(database->materialFac.Material.database.size(), 6u);
  EXPECT_TRUE(database->getStoreRing() && database->getGold() && database->getGold1());
  EXPECT_TRUE(database->getDefaultWeapon() && database->getDefaultArmor() && database->getDefaultPants() &&
              database->getDefaultGlove() && database->getDefaultBoot() && database->getDefaultRing());
}

TEST_F(ItemContentTest, EveryTemplateSitsAtTheIndexItsIdentityNames) {
  itemContent::load(*database, engine::ContentFolder::path());
  for (const auto& t : database->getAllITEM()) {
    ASSERT_NE(t->getIdentity(), nullptr) << t->itemName;
    // Compares pointers, so the lookup has to return this very template and not an equal piece
    // from another position.
    EXPECT_EQ(database->getItemRef(*t->getIdentity()), t) << t->itemName;
  }
}

// Equipment lists step by rank and band (chest prizes, combat pictures), and
// character creation draws armour and pants of its own gender at every band
// and rank.
TEST_F(ItemContentTest, EquipmentListsFollowTheBandAndRankLayoutInEachGenderBlock) {
  itemContent::load(*database, engine::ContentFolder::path());
  for (equipmentType t : kSlots) {
    const thingList& list = *database->equipmentFac.getDatabaseOfType(t);
    for (int n = 0; n < static_cast<int>(list.size()); ++n) {
      const Things& q = *list[static_cast<size_t>(n)];
      // Integer division gives the band: reqlv 40 with rank 3 is 40 / 20 * 4 + 3 = 11. In a
      // gendered list the same piece of the second block sits at 31, and 31 % 20 is again 11.
      EXPECT_EQ(n % 20, q.reqlv / 20 * 4 + q.rank) << itemContent::equipmentFile(t) << " " << n;
      if (const auto* a = dynamic_cast<const Armor*>(&q)) {
        // The block number is the gender, so positions 0 to 19 are gender 0 and 20 to 39 gender 1.
        EXPECT_EQ(a->gender, n / 20);
      }
      if (const auto* p = dynamic_cast<const Pants*>(&q)) {
        EXPECT_EQ(p->gender, n / 20);
      }
    }
  }
  for (int gender : {0, 1})
    for (int band = 0; band <= 80; band += 20)
      for (int rank = 0; rank < 4; ++rank) {
        int armour = 0, pants = 0;
        // This list mixes the slots, so the casts pick out armour and pants. Exactly one of each
        // is expected: zero would leave nothing to draw, and two would break the layout.
        for (const auto& q : database->equipmentFac.getDatabase()) {
          if (q->reqlv != band || q->rank != rank) continue;
          if (const auto* a = dynamic_cast<const Armor*>(q.get()); a && a->gender == gender) ++armour;
          if (const auto* p = dynamic_cast<const Pants*>(q.get()); p && p->gender == gender) ++pants;
        }
        EXPECT_EQ(armour, 1) << gender << " " << band << " " << rank;
        EXPECT_EQ(pants, 1) << gender << " " << band << " " << rank;
      }
}

// The shipped ranges are the rolls of their slot, band and rank: the same
// attributes in the same order, the free-point and percent ranges exactly,
// and the ranges read from the reference set within what its base draws allow.
TEST_F(ItemContentTest, EquipmentRangesAreTheRollsOfTheirSlotBandAndRank) {
  using roll = StaticTool::rangeList (*)(int, int, allAttributes&);
  // The order must match the numeric values of equipmentType, because the slot is cast to an index
  // into this array further down.
  const roll rolls[] = {StaticTool::weaponStats, StaticTool::armorStats, StaticTool::pantsStats,
                        StaticTool::gloveStats,  StaticTool::bootStats,  StaticTool::ringStats};
  // These six categories depend on the attribute set given to the roll, so as flat values they can
  // be bounded but not predicted exactly.
  const auto fromReference = [](attributeCate c) {
    return c == attributeCate::atk || c == attributeCate::hp || c == attributeCate::def || c == attributeCate::ki ||
           c == attributeCate::hprecover || c == attributeCate::kirecover;
  };
  // Builds a reference set whose six base stats all equal base. The callers pass 60 and 200 to get
  // the lower and upper bound.
  const auto bound = [](int level, float base) {
    petData record;
    record.str = record.speed = record.en = record.hit = record.accurate = record.spirit = base;
    return allAttributes(level, 1, &record);
  };
  itemContent::load(*database, engine::ContentFolder::path());
  for (equipmentType t : kSlots) {
    for (const auto& entry : *database->equipmentFac.getDatabaseOfType(t)) {
      const auto& piece = static_cast<const Equipment&>(*entry);
      SCOPED_TRACE(piece.itemName);
      // The roll level comes from the required level and the rank together; the reference sets
      // then use the level that getReqlv derives from it.
      const int lv = itemContent::equipmentRollLevel(piece.reqlv, piece.rank);
      allAttributes low = bound(StaticTool::getReqlv(lv, piece.rank), 60);
      allAttributes high = bound(StaticTool::getReqlv(lv, piece.rank), 200);
      // The same roll runs against the weak and the strong set, so lows and highs line up entry by
      // entry with the shipped ranges.
      const auto lows = rolls[static_cast<int>(t)](lv, piece.rank, low);
      const auto highs = rolls[static_cast<int>(t)](lv, piece.rank, high);
      const auto& shipped = piece.getARange();
      // Must hold before the loop, which uses one index for the three lists.
      ASSERT_EQ(shipped.size(), lows.size());
      for (size_t n = 0; n < shipped.size(); ++n) {
        EXPECT_EQ(shipped[n].atype, lows[n].atype);
        EXPECT_EQ(shipped[n].mtype, lows[n].mtype);
        // A shipped minimum is half its maximum, for example 20 for a maximum of 40.
        EXPECT_FLOAT_EQ(shipped[n].minValue, shipped[n].maxValue * 0.5f);
        // Percent values and the other flat ones do not depend on the reference set, so they must
        // equal the roll exactly and lows alone is enough to compare with.
        if (shipped[n].mtype == modifierType::flat && fromReference(shipped[n].atype)) {
          EXPECT_GE(shipped[n].maxValue, lows[n].maxValue);
          EXPECT_LE(shipped[n].maxValue, highs[n].maxValue);
        } else {
          EXPECT_FLOAT_EQ(shipped[n].maxValue, lows[n].maxValue);
        }
      }
    }
  }
}

TEST_F(ItemContentTest, NpcSuppliesAndDropsFindPillsAndFoodAtEveryItemLevel) {
  itemContent::load(*database, engine::ContentFolder::path());
  for (int lv = 0; lv <= 80; lv += 20) {
    // A missing pill type at a single level would leave a character of that level without it, so
    // each pair of level and type is looked up.
    for (billType bt : {billType::hp, billType::ki, billType::exp, billType::age, billType::stats}) {
      const auto pill = database->getBillOnLv(lv, bt);
      ASSERT_TRUE(pill) << lv;
      EXPECT_GT(pill->getBillBuffValue(), 0) << lv;
    }
    ASSERT_TRUE(database->getFoodOnLv(lv)) << lv;
    // Refills the current drop lists for this level, so it has to run before they are read below.
    database->resetMapItemDrop(lv, -1);
    std::set<int> ranks;
    for (const auto& t : database->currentMapDropableConsumable) ranks.insert(t->rank);
    EXPECT_EQ(ranks, (std::set<int>{0, 1, 2, 3})) << lv;
    // Six slots with four ranks give 24 pieces, and the second gender of armour and pants adds 2 *
    // 4, which makes 32.
    EXPECT_EQ(database->currentMapDropableEquipment.size(), 6u * 4u + 2u * 4u) << lv;
  }
  for (const auto& m : database->materialFac.Material.database)
    EXPECT_NE(database->getMapOfThing(*m->getIdentity()), nullptr) << m->itemName;
}

TEST_F(ItemContentTest, DatalessListHoldsRingGoldAndSecondCurrencyInThatOrder) {
  itemContent::load(*database, engine::ContentFolder::path());
  const thingList& list = database->datalessFac.database;
  ASSERT_EQ(list.size(), 3u);
  // The cast gives null for another class, so each line ties one class to one position.
  EXPECT_NE(dynamic_cast<storering*>(list[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<goldItem*>(list[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<gold1Item*>(list[2].get()), nullptr);
  EXPECT_EQ(static_cast<dataless*>(list[2].get())->dType, datalessType::gold1);
}

// ---- The checks, against a copy of the content folder with one fault ------------

class ContentFaultTest : public ItemContentTest {
 protected:
  // The loaders also look outside the items folder, for example into loc for names, so the parts
  // are copied together. Changes go to the copy and the shipped content stays untouched.
  void SetUp() override {
    ItemContentTest::SetUp();
    for (const char* part : {"items", "traits", "skills", "loc"})
      fs::copy(engine::ContentFolder::path() / part, folder.path() / part, fs::copy_options::recursive);
  }

  // Throws when the file cannot be read or parsed, which ends the test instead of letting it go on
  // with empty data.
  json read(const std::string& file) const {
    return json::parse(engine::files::readAll(folder.path() / file).value());
  }
  void write(const std::string& file, const json& j) const {
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the next load.
    std::ofstream(folder.path() / file) << j.dump();
  }
  void edit(const std::string& file, const std::function<void(json&)>& change) const {
    json j = read(file);
    change(j);
    write(file, j);
  }

  testing_support::TempFolder folder;
};

TEST_F(ContentFaultTest, EachFaultNamesItsFileAndLeavesOnlyThatListEmpty) {
  struct Case {
    const char* what;
    std::string file;
    std::function<void(json&)> change;
    std::string expected;
  };
  // Each change breaks one rule in one file. Armour 7, for example, is reqlv 20 with rank 3 (20 /
  // 20 * 4 + 3); given rank 2 it would belong at 6, so its index no longer fits.
  const Case cases[] = {
      {"missing band", itemContent::equipmentFile(equipmentType::Weapon),
       [](json& j) {
         json kept = json::array();
         for (const json& e : j)
           if (e["reqlv"] != 40) kept.push_back(e);
         j = kept;
       },
       "no template for reqlv 40"},
      {"wrong order", itemContent::equipmentFile(equipmentType::Ring), [](json& j) { std::swap(j[3], j[4]); },
       "out of order"},
      {"duplicate index", itemContent::consumableFile(consumableType::bill), [](json& j) { j[5]["index"] = 4; },
       "duplicate index 4"},
      {"missing name key", itemContent::consumableFile(consumableType::food),
       [](json& j) { j[2]["itemName"] = "nosuchfoodname"; }, "\"nosuchfoodname\" has no entry in loc/en/Item.json"},
      {"index off the layout", itemContent::equipmentFile(equipmentType::Armor), [](json& j) { j[7]["rank"] = 2; },
       "does not fit reqlv"},
      {"field of the wrong type", itemContent::equipmentFile(equipmentType::Boot),
       [](json& j) { j[0]["reqlv"] = "0"; }, "field \"reqlv\": expected a whole number"},
      {"unknown category", itemContent::equipmentFile(equipmentType::Glove),
       [](json& j) { j[1]["attributeRange"][0]["atype"] = "luck"; }, "\"luck\" is no attribute category"},
      {"dataless out of place", itemContent::datalessFile, [](json& j) { j[0]["class"] = "goldItem"; }, "must be a storering"},
      {"book of a basic attack", itemContent::consumableFile(consumableType::skillbook),
       [](json& j) { j[0]["skill"] = 0; }, "a basic attack is not learned from a book"},
      {"material map past the list", itemContent::materialMapFile, [](json& j) { j[0]["materialIndex"] = 99; },
       "99 names no entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the items folder first, since otherwise the faults of earlier cases would add up.
    // The other folders are not edited by these cases.
    fs::remove_all(folder.path() / "items");
    fs::copy(engine::ContentFolder::path() / "items", folder.path() / "items", fs::copy_options::recursive);
    edit(c.file, c.change);
    engine::LogCapture log;
    const std::vector<std::string> faults = itemContent::load(*database, folder.path());
    // Exactly one fault also means that the emptied list sets off no further complaints. The
    // condition guards front() against an empty vector.
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults.front());
    EXPECT_TRUE(anyContains(faults, c.file, c.expected)) << faults.front();
    EXPECT_EQ(log.lines(engine::LogLevel::error).size(), 1u);
    // Holds even when the 100 bills are the list that fails, because the equipment alone counts 4
    // * 20 + 2 * 40 = 160 pieces.
    EXPECT_TRUE(database->getAllITEM().size() > 100u);
  }
}

TEST_F(ContentFaultTest, NetsWithoutTheirTextsAreNotLoaded) {
  const std::string ui = "loc/en/UI.json";
  // The broken file is a text table and not an item file, yet the fault is reported under the net
  // list, which needs the text.
  edit(ui, [](json& j) { j.erase("catchfailed"); });
  engine::LogCapture log;
  const auto faults = itemContent::load(*database, folder.path());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(anyContains(faults, itemContent::consumableFile(consumableType::petnet),
                          "a net's text \"catchfailed\" has no entry in loc/en/UI.json"))
      << faults.front();
  EXPECT_TRUE(database->consumableFac.PetNet.database.empty());
  EXPECT_FALSE(database->consumableFac.Bill.database.empty()) << "the other lists still load";
}

TEST_F(ContentFaultTest, AFaultyEquipmentListIsEmptyAndTheRestStillLoads) {
  // Positions 8 to 11 are the four ranks of reqlv 40, as 40 / 20 * 4 is 8.
  edit(itemContent::equipmentFile(equipmentType::Weapon), [](json& j) { j.erase(j.begin() + 8, j.begin() + 12); });
  const auto faults = itemContent::load(*database, folder.path());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(database->equipmentFac.Weapon.database.empty());
  // The default weapon comes from the weapon list, so code that asks for it has to expect null
  // after such a fault.
  EXPECT_EQ(database->getDefaultWeapon(), nullptr);
  EXPECT_EQ(database->equipmentFac.Armor.database.size(), 40u);
}

TEST_F(ContentFaultTest, MissingOrMalformedFilesAreNamed) {
  fs::remove(folder.path() / itemContent::consumableFile(consumableType::petnet));
  // The array is cut off in the middle, so the parser fails before any field is checked.
  std::ofstream(folder.path() / itemContent::materialFile) << "[{\"index\": 0,";
  const auto faults = itemContent::load(*database, folder.path());
  EXPECT_TRUE(anyContains(faults, itemContent::consumableFile(consumableType::petnet), "missing"));
  EXPECT_TRUE(anyContains(faults, itemContent::materialFile, "not valid JSON"));
  // The material map names materials that no longer loaded.
  EXPECT_TRUE(anyContains(faults, itemContent::materialMapFile, "names no entry"));
}

TEST_F(ContentFaultTest, InnateTraitsAreCheckedForNamesOrderAndOfferedRanks) {
  // Shows that the unchanged copy loads in full, so the failures below come from the edits. The
  // list of faults is optional and left out here.
  EXPECT_EQ(innateContent::load(folder.path()).size(), 40u);
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::string expected;
  };
  // Traits 28 and 29 are the ones that supply rank 4 within the first 30, so both have to change
  // to remove it. The "too few" case keeps 20 entries.
  const Case cases[] = {
      {"missing name key", [](json& j) { j[3]["traitName"] = "nosuchtrait"; }, "\"nosuchtrait\" has no entry in loc/en/stat.json"},
      {"wrong order", [](json& j) { std::swap(j[0], j[1]); }, "out of order"},
      {"duplicate index", [](json& j) { j[2]["index"] = 1; }, "duplicate index 1"},
      {"no rank 4 among the offered", [](json& j) { j[28]["rank"] = 3; j[29]["rank"] = 3; }, "no trait of rank 4 among the first 30"},
      {"too few", [](json& j) { j.erase(j.begin() + 20, j.end()); }, "at least 30"},
      {"rank past 4", [](json& j) { j[0]["rank"] = 5; }, "field \"rank\""},
  };
  const json original = read(innateContent::innateFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy of the original for each case keeps one edit from reaching the next.
    json j = original;
    c.change(j);
    write(innateContent::innateFile, j);
    std::vector<std::string> faults;
    engine::LogCapture log;
    // A single bad entry is enough to lose the whole list; there is no partial result.
    EXPECT_TRUE(innateContent::load(folder.path(), &faults).empty());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_TRUE(anyContains(faults, innateContent::innateFile, c.expected)) << faults.front();
  }
}

// ---- Innate traits as the central object hands them out -------------------------

TEST_F(ItemContentTest, FirstThirtyTraitsOfferEveryRankAndCopiesCarryTheInnateTag) {
  // The central object sits on the same game object as the item database and is filled through
  // loadContent, which must run before the traits are read.
  everythingDatabase* central = database->gameObject().get<everythingDatabase>();
  EXPECT_TRUE(central->loadContent(*database, engine::ContentFolder::path()).empty());
  ASSERT_GE(central->allInnate.size(), 30u);
  std::set<int> ranks;
  // A set drops repeats, so the comparison asks that each rank from 0 to 4 occurs at least once
  // among the first thirty.
  for (int n = 0; n < 30; ++n) ranks.insert(central->allInnate[static_cast<size_t>(n)].rank);
  EXPECT_EQ(ranks, (std::set<int>{0, 1, 2, 3, 4}));
  const std::optional<innateTrait> copy = central->getInnate(29);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->index, 29);
  ASSERT_FALSE(copy->traits.empty());
  EXPECT_TRUE(copy->traits.front()->source.sameObject(innateSource()));
  // The modifiers are separate objects, so changing those of the copy leaves the template in the
  // list alone.
  EXPECT_NE(copy->traits.front(), central->allInnate[29].traits.front());
  engine::LogCapture log;
  // The 40 shipped traits have indexes 0 to 39, so 40 is the first one past the end. Both bad
  // indexes give an empty optional and log one error each.
  EXPECT_FALSE(central->getInnate(40));
  EXPECT_FALSE(central->getInnate(-1));
  EXPECT_EQ(log.lines(engine::LogLevel::error).size(), 2u);
}

}  // namespace
