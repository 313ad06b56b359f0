#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "skills/skillContent.h"
#include "support/TestSupport.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json shippedSkills() {
  return json::parse(engine::files::readAll(engine::ContentFolder::path() / skillContent::skillFile).value_or("null"));
}

// A content folder in a temp folder: the shipped skill list, changed by the
// case, and the shipped English skill table.
class SkillContentTest : public ::testing::Test {
 protected:
  void write(const json& skills) {
    fs::create_directories(folder.path() / "skills");
    fs::create_directories(folder.path() / "loc" / "en");
    ASSERT_TRUE(engine::files::writeAtomically(folder.path() / skillContent::skillFile, skills.dump()));
    for (const char* file : {"locales.json", "en/skill.json"})
      fs::copy_file(engine::ContentFolder::path() / "loc" / file, folder.path() / "loc" / file,
                    fs::copy_options::overwrite_existing);
  }
  testing_support::TempFolder folder;
};

TEST_F(SkillContentTest, TheShippedListLoadsWithTheBasicAttacksInPlace) {
  engine::LogCapture log;
  std::vector<std::string> faults;
  const auto skills = skillContent::load(engine::ContentFolder::path(), &faults);
  ASSERT_TRUE(faults.empty()) << faults.front();
  ASSERT_GT(skills.size(), static_cast<size_t>(skillContent::flyingSwordIndex));
  for (size_t n = 0; n < skills.size(); ++n) {
    const oneSkill& d = *skills[n];
    EXPECT_EQ(d.index, static_cast<int>(n));
    for (size_t l = 0; l < d.skillOnLevel.size(); ++l) {
      EXPECT_EQ(d.skillOnLevel[l]->index, d.index);
      EXPECT_EQ(d.skillOnLevel[l]->proficient, static_cast<int>(l));
      EXPECT_EQ(d.skillOnLevel[l]->skillName, d.skillName);
    }
  }
  EXPECT_NE(dynamic_cast<const basicMeleeAtk*>(skills[0]->skillOnLevel[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<const basicRemoteAtk*>(skills[3]->skillOnLevel[0].get()), nullptr);
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty());
}

// Each broken list is refused whole, with a line naming the entry, the level
// and the field.
TEST_F(SkillContentTest, BrokenListsAreRefusedClearly) {
  struct Case {
    const char* name;
    std::function<void(json&)> change;
    std::string expected;
  };
  const Case cases[] = {
      {"melee attack missing",
       [](json& s) {
         for (json& level : s[0]["levels"]) level["class"] = "basicRemoteAtk";
       },
       "entry 0, levels[0], field \"class\""},
      {"flying swords missing", [](json& s) { s.erase(s.begin() + 3, s.end()); }, "expected definition 3"},
      {"unknown class", [](json& s) { s[1]["levels"][1]["class"] = "fireworks"; },
       "entry 1, levels[1], field \"class\": \"fireworks\" is no skill class"},
      {"class of another kind", [](json& s) { s[1]["levels"][0]["class"] = "passiveSkill"; },
       "entry 1, levels[0], field \"class\""},
      {"levels of two classes", [](json& s) { s[0]["levels"][1]["class"] = "basicRemoteAtk"; },
       "entry 0, levels[1], field \"class\""},
      {"name without text", [](json& s) { s[2]["skillName"] = "nosuchskill"; },
       "entry 2, field \"skillName\": \"nosuchskill\" has no entry in loc/en/skill.json"},
      {"out of order", [](json& s) { s[4]["index"] = 5; }, "entry 4, field \"index\""},
      {"unknown category", [](json& s) { s[0]["levels"][0]["skillAttribute"][0]["ctype"] = "luck"; },
       "entry 0, levels[0], skillAttribute[0], field \"ctype\""},
      {"no levels", [](json& s) { s[5]["levels"] = json::array(); }, "entry 5, field \"levels\""},
      {"not a list", [](json& s) { s = json::object(); }, "expected a list of entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json skills = shippedSkills();
    c.change(skills);
    write(skills);
    engine::LogCapture log;
    std::vector<std::string> faults;
    EXPECT_TRUE(skillContent::load(folder.path(), &faults).empty());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find(std::string(skillContent::skillFile) + ": "), std::string::npos) << faults.front();
    EXPECT_NE(faults.front().find(c.expected), std::string::npos) << faults.front();
    EXPECT_TRUE(log.contains(faults.front()));
  }
}

TEST_F(SkillContentTest, AMissingFileLeavesTheDatabaseEmpty) {
  std::vector<std::string> faults;
  EXPECT_TRUE(skillContent::load(folder.path(), &faults).empty());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults.front().find("missing or unreadable"), std::string::npos);
}

}  // namespace
