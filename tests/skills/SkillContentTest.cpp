/*
 * Checks the skill list in two ways: the shipped one must load without a fault and name assets
 * that exist, and damaged copies must be refused. The damaged copies start as the shipped JSON,
 * are changed in memory by one edit, written to a temporary content folder with the language
 * tables beside them, and loaded from there. A refusal shows in three places that have to agree:
 * an empty result, one entry in the fault list and the same line in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "skills/skillContent.h"
#include "support/TestSupport.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// An unreadable file becomes JSON null instead of an exception on the empty optional. Each call
// parses anew, so a caller may change its copy freely.
json shippedSkills() {
  return json::parse(engine::files::readAll(engine::ContentFolder::path() / skillContent::skillFile).value_or("null"));
}

// A content folder in a temp folder: the shipped skill list, changed by the
// case, and the shipped English skill table.
class SkillContentTest : public ::testing::Test {
 protected:
  // Can be called again and again in one test, since the list is rewritten and the tables are
  // copied over the old ones. The folders must come first, as neither the write nor the copy is
  // given a folder to create. The tables are needed because names without text count as faults.
  void write(const json& skills) {
    fs::create_directories(folder.path() / "skills");
    fs::create_directories(folder.path() / "loc" / "en");
    ASSERT_TRUE(engine::files::writeAtomically(folder.path() / skillContent::skillFile, skills.dump()));
    for (const char* file : {"locales.json", "en/skill.json", "en/stat.json"})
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
  // The ASSERT guards the fixed positions read further down, which would otherwise run past the
  // end of a short list.
  ASSERT_GT(skills.size(), static_cast<size_t>(skillContent::flyingSwordIndex));
  for (size_t n = 0; n < skills.size(); ++n) {
    const oneSkill& d = *skills[n];
    // Index must equal position because entries refer to one another by number, as targetSkill
    // does. In the same way proficient is the level's position, counted from 0.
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

// Every level of the sword combo swings three steps for each gender, each
// naming clips of that gender's figure and sounds that exist, the last
// pushing hardest; the two chains differ.
TEST_F(SkillContentTest, EveryComboStepNamesClipsAndSoundsThatExist) {
  const auto skills = skillContent::load(engine::ContentFolder::path());
  ASSERT_FALSE(skills.empty());
  const engine::AnimationLibrary& clips = engine::AnimationLibrary::shared();
  const engine::AudioLibrary& sounds = engine::AudioLibrary::shared();
  for (const auto& level : skills[0]->skillOnLevel) {
    std::vector<std::string> swung[2];
    for (int gender : {0, 1}) {
      SCOPED_TRACE("level " + std::to_string(level->proficient) + " gender " + std::to_string(gender));
      // Each gender equips its own clone, so the loaded skill stays as it was and no steps carry
      // over from one gender to the other.
      auto melee = std::dynamic_pointer_cast<basicMeleeAtk>(level->clone());
      ASSERT_NE(melee, nullptr);
      melee->gotEquiped(gender);
      ASSERT_EQ(melee->finalCombo.size(), 3u);
      const std::string folder = std::string("MAINANIMATION/OfficialANIM/Animator/") + (gender ? "Male" : "Female");
      for (const comboSpecs& step : melee->finalCombo) {
        const ::combo& c = step.combo;
        EXPECT_FALSE(c.getAtk().empty());
        // The swing clip is required above, while start and end may be left empty and are then
        // skipped. The sounds below have no such exception.
        for (const std::string& body : {c.getStart(), c.getAtk(), c.getEnd()})
          if (!body.empty()) {
            EXPECT_TRUE(clips.hasClip(folder + "/BodyClips/atk/" + body)) << body;
          }
        for (const std::string& sword : {c.getSwordStart(), c.getSwordAtk(), c.getSwordEnd()})
          if (!sword.empty()) {
            EXPECT_TRUE(clips.hasClip(folder + "/BodyClips/atk/sword/" + sword)) << sword;
          }
        for (const std::string& sound : {c.getSound(), c.getHitSound()})
          EXPECT_TRUE(sounds.has("SOUND/combo/" + sound)) << sound;
        // Clip and sound are joined, so the two chains count as different as soon as one step
        // differs in either.
        swung[gender].push_back(c.getAtk() + c.getSound());
      }
      EXPECT_GT(melee->finalCombo[2].combo.hitForce.x, melee->finalCombo[0].combo.hitForce.x)
          << "the last swing pushes most";
      EXPECT_FALSE(melee->finalCombo[2].combo.getStart().empty()) << "the finisher winds up first";
    }
    EXPECT_NE(swung[0], swung[1]) << "each gender swings its own chain";
  }
}

// Each broken list is refused whole, with a line naming the entry, the level
// and the field.
TEST_F(SkillContentTest, BrokenListsAreRefusedClearly) {
  // The change is made on a fresh copy of the shipped list; expected needs to be only a part of
  // the fault line.
  struct Case {
    const char* name;
    std::function<void(json&)> change;
    std::string expected;
  };
  // Changes every level, because levels of two classes are a fault of their own and would hide the
  // one under test.
  const auto setClass = [](json& definition, const char* name) {
    for (json& level : definition["levels"]) level["class"] = name;
  };
  // Returns a reference into the list itself, so the caller's edit lands there. ADD_FAILURE does
  // not leave the lambda, so the first entry is returned to give the edit something valid to work
  // on.
  const auto firstOfClass = [](json& s, const std::string& name) -> json& {
    for (json& d : s)
      if (d["levels"][0]["class"] == name) return d;
    ADD_FAILURE() << "no " << name;
    return s[0];
  };
  // Numbers sit just outside their limits: dropping one entry leaves 62 where 63 are needed, and
  // 11 swords exceed the limit of 10.
  const Case cases[] = {
      {"melee attack missing", [&](json& s) { setClass(s[0], "basicAtk"); },
       "entry 0, levels[0], field \"class\": definition 0 must be a basicMeleeAtk"},
      {"flying swords missing", [&](json& s) { setClass(s[3], "basicAtk"); }, "definition 3 must be a basicRemoteAtk"},
      {"pets' skill missing", [&](json& s) { setClass(s[61], "activeAtk"); }, "definition 61 must be a petable petDefaultSkill"},
      {"pets' skill not petable", [](json& s) { s[61]["petable"] = false; }, "definition 61 must be a petable"},
      {"too few definitions", [](json& s) { s.erase(s.end() - 1); }, "expected at least 63 definitions, found 62"},
      {"eleven swords", [](json& s) { s[3]["levels"][1]["skillAttribute"][1]["value"] = 11; },
       "entry 3, levels[1], field \"skillAttribute\": the sword count must be 1 to 10, found 11"},
      {"unknown class", [](json& s) { s[1]["levels"][1]["class"] = "fireworks"; },
       "entry 1, levels[1], field \"class\": \"fireworks\" is no skill class"},
      {"class of another kind", [&](json& s) { setClass(s[1], "passiveSkill"); }, "entry 1, levels[0], field \"class\""},
      {"levels of two classes", [](json& s) { s[0]["levels"][1]["class"] = "basicRemoteAtk"; },
       "entry 0, levels[1], field \"class\""},
      {"a class of the tree unused", [&](json& s) { setClass(firstOfClass(s, "Earthquake"), "activeAtk"); },
       "no definition of the class \"Earthquake\""},
      {"no petable fire active at 20",
       [](json& s) {
         // Every match is changed, since a single petable one left over would still satisfy the
         // rule.
         for (json& d : s)
           if (d["skillelement"] == 1 && d["lvReq"] == 20) d["petable"] = false;
       },
       "no petable fire active skill of lvReq 20"},
      {"no thunder active at 80",
       [](json& s) {
         // Moving the level to 81 keeps the skill in the list but takes it out of the search for
         // exactly 80.
         for (json& d : s)
           if (d["skillelement"] == 3 && d["lvReq"] == 80) d["lvReq"] = 81;
       },
       "no thunder active skill of lvReq 80"},
      {"name without text", [](json& s) { s[2]["skillName"] = "nosuchskill"; },
       "entry 2, field \"skillName\": \"nosuchskill\" has no entry in loc/en/skill.json"},
      {"description without text", [](json& s) { s[2]["description"] = "nosuchdes"; },
       "entry 2, field \"description\": \"nosuchdes\" has no entry"},
      {"print name without text",
       [&](json& s) { firstOfClass(s, "passiveSkill")["levels"][0]["printStats"][0]["sub"] = "nosuchstat"; },
       "printStats[0], field \"sub\": \"nosuchstat\" has no entry in loc/en/stat.json"},
      {"two levels", [](json& s) { s[5]["levels"].erase(s[5]["levels"].end() - 1); }, "entry 5, field \"levels\": at least 3"},
      {"unknown icon", [](json& s) { s[4]["icon"] = "Skill/wood_active"; }, "entry 4, field \"icon\""},
      {"out of order", [](json& s) { s[4]["index"] = 5; }, "entry 4, field \"index\""},
      {"unknown category", [](json& s) { s[0]["levels"][0]["skillAttribute"][0]["ctype"] = "luck"; },
       "entry 0, levels[0], skillAttribute[0], field \"ctype\""},
      {"target past the end", [&](json& s) { firstOfClass(s, "passiveTarget")["levels"][0]["targetSkill"][0] = 99; },
       "field \"targetSkill\": 99 names no definition"},
      {"not a list", [](json& s) { s = json::object(); }, "expected a list of entries"},
      {"melee without combo", [](json& s) { s[0]["levels"][1].erase("combo"); },
       "entry 0, levels[1], field \"combo\": a melee attack needs its combo steps"},
      {"combo step without a swing", [](json& s) { s[0]["levels"][0]["combo"][2].erase("atk"); },
       "entry 0, levels[0], combo[2], field \"atk\""},
      {"bad push", [](json& s) { s[0]["levels"][0]["combo"][0]["hitForce"] = {1}; },
       "combo[0], field \"hitForce\": expected [x, y]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json skills = shippedSkills();
    c.change(skills);
    write(skills);
    engine::LogCapture log;
    std::vector<std::string> faults;
    // One bad field empties the whole result, although the other entries are sound.
    EXPECT_TRUE(skillContent::load(folder.path(), &faults).empty());
    // Exactly one fault shows that the edit broke nothing else; being an ASSERT, it also protects
    // the front() calls below.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find(std::string(skillContent::skillFile) + ": "), std::string::npos) << faults.front();
    EXPECT_NE(faults.front().find(c.expected), std::string::npos) << faults.front();
    EXPECT_TRUE(log.contains(faults.front()));
  }
}

// write() is not called here, so the temporary folder holds no skill list at all.
TEST_F(SkillContentTest, AMissingFileLeavesTheDatabaseEmpty) {
  std::vector<std::string> faults;
  EXPECT_TRUE(skillContent::load(folder.path(), &faults).empty());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults.front().find("missing or unreadable"), std::string::npos);
}

}  // namespace
