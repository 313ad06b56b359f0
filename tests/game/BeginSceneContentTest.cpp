/*
 * Loads the real first scene in a headless engine and inspects what its start leaves behind: the
 * filled item, trait and skill databases, and a data folder rid of interrupted saves. The scenes
 * have to be registered before the load, and the global databases are read only after it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "support/TestSupport.h"

namespace {

class BeginSceneContentTest : public testing_support::EngineTest {};

TEST_F(BeginSceneContentTest, TheFirstSceneFillsTheItemDatabaseAndTraitsFromTheContentFolder) {
  // Made before the load, so that errors logged while the content is read are caught too.
  engine::LogCapture log;
  registerScenes(scene());
  ASSERT_TRUE(scene().loadNow(kBeginScene));
  frames(1);
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty()) << log.lines(engine::LogLevel::error).front();
  ASSERT_NE(everythingDatabase::i, nullptr);
  ItemDatabase* items = ItemDatabase::current();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->equipmentFac.Weapon.database.size(), 20u);
  EXPECT_TRUE(items->getDefaultWeapon());
  EXPECT_TRUE(items->getBillOnLv(0, billType::hp));
  EXPECT_GE(everythingDatabase::i->allInnate.size(), 30u);
  // The skill database: every character is given definitions 0 and 3.
  const auto& skills = everythingDatabase::i->skillDatabase;
  // An assertion that stops the test, because entries 0 and 3 are indexed next.
  ASSERT_GE(skills.size(), 4u);
  EXPECT_NE(dynamic_cast<const basicMeleeAtk*>(skills[0]->skillOnLevel.front().get()), nullptr);
  EXPECT_NE(dynamic_cast<const basicRemoteAtk*>(skills[3]->skillOnLevel.front().get()), nullptr);
  // Skill books teach definitions of that very database.
  const auto* books = items->consumableFac.getDatabaseOfType(consumableType::skillbook);
  ASSERT_TRUE(books && !books->empty());
  for (const auto& b : *books) {
    const auto* book = dynamic_cast<const SkillBook*>(b.get());
    ASSERT_NE(book, nullptr);
    ASSERT_NE(book->skill, nullptr);
    // Compares pointers: a book has to refer to the database's own entry, found at the position
    // its index gives, and not to an equal copy.
    EXPECT_EQ(book->skill, skills[static_cast<size_t>(book->skill->index)]);
  }
}

TEST_F(BeginSceneContentTest, AStartRemovesTheTemporaryFilesOfInterruptedSavesOnly) {
  const auto data = engine::DataFolder::path();
  std::filesystem::create_directories(data / "save0");
  // Only the first file may go: the second is a finished manifest, and the third shows that the
  // .tmp ending alone does not condemn a file.
  for (const char* name : {"save0/manifest.json.tmp", "save0/manifest.json", "save0/notes.tmp"})
    ASSERT_TRUE(engine::files::writeAll(data / name, "x"));
  registerScenes(scene());
  ASSERT_TRUE(scene().loadNow(kBeginScene));
  // No frame runs in between, so the removal has to happen within the load itself.
  EXPECT_FALSE(std::filesystem::exists(data / "save0" / "manifest.json.tmp"));
  EXPECT_TRUE(std::filesystem::exists(data / "save0" / "manifest.json"));
  EXPECT_TRUE(std::filesystem::exists(data / "save0" / "notes.tmp"));
}

}  // namespace
