/*
 * Checks that records described with the RECORD_JSON macros survive the way to JSON text and back,
 * and in one case through a file. Loading writes into an existing record: members missing from the
 * text keep the values already there, and one member of the wrong type rejects the whole text
 * without changing anything. The small types below cover derived, nested, list and private fields.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "toolbox/StaticTool.h"

namespace {

enum class slotKind : int { empty = 0, hero = 1, rebirth = 2 };

struct bagSlot {
  // The defaults of -1 and 1 differ from zero, so a field that kept its default can be told from
  // one that was merely zeroed.
  int index = -1;
  int amount = 1;
  bool operator==(const bagSlot&) const = default;
};
RECORD_JSON(bagSlot, index, amount)

struct lifeRecord {
  int age = 16;
  std::string realm = "mortal";
};
RECORD_JSON(lifeRecord, age, realm)

struct heroSave : lifeRecord {
  slotKind kind = slotKind::hero;
  lifeRecord previous;
  std::vector<bagSlot> bag;
  std::map<std::string, int> flags{{"tutorial", 1}};
};
RECORD_JSON_DERIVED(heroSave, lifeRecord, kind, previous, bag, flags)

class sealedNote {
 public:
  sealedNote() = default;
  sealedNote(std::string text, int seal) : text_(std::move(text)), seal_(seal) {}
  const std::string& text() const { return text_; }
  int seal() const { return seal_; }

 private:
  std::string text_ = "blank";
  int seal_ = 0;
  // The macro stands inside the class because it needs access to the private fields.
  RECORD_JSON_INTRUSIVE(sealedNote, text_, seal_)
};

TEST(RecordJsonTest, DerivedNestedAndListFieldsRoundTrip) {
  heroSave hero;
  hero.age = 120;
  hero.realm = "core";
  hero.kind = slotKind::rebirth;
  hero.previous.age = 99;
  hero.bag = {{3, 2}, {7, 1}};
  hero.flags["gift"] = 0;
  const std::string json = StaticTool::ToUtilityJson(hero);
  // Members come out in alphabetical order, with the inherited age and realm on the same level as
  // the derived fields. The enum is written as its number, so rebirth becomes 2.
  EXPECT_EQ(json,
            "{\"age\":120,\"bag\":[{\"amount\":2,\"index\":3},{\"amount\":1,\"index\":7}],"
            "\"flags\":{\"gift\":0,\"tutorial\":1},\"kind\":2,\"previous\":{\"age\":99,\"realm\":\"mortal\"},"
            "\"realm\":\"core\"}");
  heroSave loaded;
  ASSERT_TRUE(StaticTool::FromUtilityJson(json, loaded));
  EXPECT_EQ(loaded.age, 120);
  EXPECT_EQ(loaded.realm, "core");
  EXPECT_EQ(loaded.kind, slotKind::rebirth);
  EXPECT_EQ(loaded.previous.age, 99);
  EXPECT_EQ(loaded.bag, hero.bag);
  EXPECT_EQ(loaded.flags, hero.flags);
}

TEST(RecordJsonTest, MissingMembersKeepDefaultsAtEveryLevel) {
  heroSave loaded;
  // This differs from the default "mortal", so the check below can tell a kept value from one
  // reset to the default.
  loaded.realm = "set before loading";
  ASSERT_TRUE(StaticTool::FromUtilityJson(R"({"previous":{"realm":"foundation"},"bag":[{"index":4}]})", loaded));
  EXPECT_EQ(loaded.realm, "set before loading");
  EXPECT_EQ(loaded.age, 16);
  EXPECT_EQ(loaded.previous.realm, "foundation");
  EXPECT_EQ(loaded.previous.age, 16);
  ASSERT_EQ(loaded.bag.size(), 1u);
  // The text gives only the index, so the new slot takes its amount of 1 from the defaults of
  // bagSlot.
  EXPECT_EQ(loaded.bag[0], (bagSlot{4, 1}));
  EXPECT_EQ(loaded.flags.at("tutorial"), 1);
}

TEST(RecordJsonTest, AMismatchDeepInsideLeavesTheWholeRecordAsItWas) {
  heroSave loaded;
  engine::LogCapture log;
  // The age of 50 is valid by itself, yet it must not arrive, because the nested age is text. The
  // logged message names the path to the bad field from the outside in.
  EXPECT_FALSE(StaticTool::FromUtilityJson(R"({"age":50,"previous":{"age":"old"}})", loaded));
  EXPECT_EQ(loaded.age, 16);
  EXPECT_TRUE(log.contains("field \"previous\": field \"age\": "));
  // The first slot is fine and the second is a number, not an object, so the list stays empty
  // instead of half filled.
  EXPECT_FALSE(StaticTool::FromUtilityJson(R"({"age":50,"bag":[{"index":1},7]})", loaded));
  EXPECT_EQ(loaded.age, 16);
  EXPECT_TRUE(loaded.bag.empty());
}

TEST(RecordJsonTest, PrivateFieldsThroughTheIntrusiveForm) {
  sealedNote note;
  ASSERT_TRUE(StaticTool::FromUtilityJson(StaticTool::ToUtilityJson(sealedNote("oath", 3)), note));
  EXPECT_EQ(note.text(), "oath");
  EXPECT_EQ(note.seal(), 3);
}

TEST(RecordJsonTest, TextThatIsNotUtf8IsStillWritten) {
  lifeRecord life;
  // The byte 0xff cannot occur in UTF-8. Writing replaces it instead of failing, so the loaded
  // text has three other bytes in its place.
  life.realm = "bad\xff";
  const std::string json = StaticTool::ToUtilityJson(life);
  lifeRecord loaded;
  ASSERT_TRUE(StaticTool::FromUtilityJson(json, loaded));
  EXPECT_EQ(loaded.realm, "bad\xEF\xBF\xBD");  // the replacement character
}

TEST(RecordJsonTest, AFolderGivenAsAFullPathIsUsedAsItIs) {
  testing_support::TempFolder data;
  testing_support::TempFolder elsewhere;
  const auto previous = engine::DataFolder::path();
  engine::DataFolder::set(data.path());
  ASSERT_TRUE(StaticTool::SaveJson(lifeRecord{}, (elsewhere.path() / "char").string(), "0", false, false));
  EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere.path() / "char" / "0"));
  lifeRecord loaded;
  // The saved record has the default age of 16. Starting from 1 shows that the 16 below was really
  // read from the file.
  loaded.age = 1;
  EXPECT_TRUE(StaticTool::LoadJson(loaded, (elsewhere.path() / "char").string(), "0", false, false));
  EXPECT_EQ(loaded.age, 16);
  engine::DataFolder::set(previous);
}

}  // namespace
