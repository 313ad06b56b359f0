/*
 * Checks the central object's sprite paths, its stored team counter and the settings it reads from
 * the preferences. The path functions are static and are tested without an engine; the sheets they
 * name come from the shared sprite library. The counter and the settings need an engine, and
 * several tests write the preferences before creating the central object, because a stored counter
 * is picked up when that object is made.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "game/everythingDatabase.h"
#include "support/TestSupport.h"

namespace {

class everythingDatabaseTest : public testing_support::EngineTest {
 protected:
  // Called by the tests themselves and not from SetUp, so that a test can store a value first and
  // have the new object find it.
  everythingDatabase* makeCentral() {
    engine::GameObject* object = scene().createObject("everythingDatabase");
    return object->add<everythingDatabase>();
  }
};

TEST(everythingDatabaseLookTest, SpriteSheetPathsOfClothesFacesAndHeads) {
  struct Case {
    std::string path;
    std::string expected;
  };
  // Clothing part 0 is the body, 1 the leg, and both 2 and 9 give the sword; for faces 0 is the
  // eyes, 1 the hair, and both 2 and 7 give the Aces sheet. A number past the known parts thus
  // falls to the last one.
  const Case cases[] = {
      {everythingDatabase::getDressedPath(2, false, 1), "MAINSPRITESHEET/Official/Female/2cloth/leg"},
      {everythingDatabase::getDressedPath(3, true, 0), "MAINSPRITESHEET/Official/Male/3cloth/body"},
      {everythingDatabase::getDressedPath(0, true, 2), "MAINSPRITESHEET/Official/Male/0cloth/sword"},
      {everythingDatabase::getDressedPath(6, false, 9), "MAINSPRITESHEET/Official/Female/6cloth/sword"},
      {everythingDatabase::getFacePath(4, true, 0), "MAINSPRITESHEET/Official/Male/Head/Eyes/e4"},
      {everythingDatabase::getFacePath(1, false, 1), "MAINSPRITESHEET/Official/Female/Head/Hair/h1"},
      {everythingDatabase::getFacePath(0, false, 2), "MAINSPRITESHEET/Official/Female/Head/Aces/a0"},
      {everythingDatabase::getFacePath(3, true, 7), "MAINSPRITESHEET/Official/Male/Head/Aces/a3"},
      {everythingDatabase::getHeadPath(true), "MAINSPRITESHEET/Official/Male/Head/head"},
      {everythingDatabase::getHeadPath(false), "MAINSPRITESHEET/Official/Female/Head/head"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.path, c.expected);
}

TEST(everythingDatabaseLookTest, SheetsComeFromTheSpriteLibraryByTheirPaths) {
  auto frame = std::make_shared<engine::Sprite>();
  frame->name = "leg0";
  // The sheet is registered for the female figure only, so the same request for the male one must
  // come back empty.
  engine::SpriteLibrary::shared().addSheet("MAINSPRITESHEET/Official/Female/9cloth/leg", {frame});
  const everythingDatabase::SpriteSheet sheet = everythingDatabase::getDressed(9, false, 1);  // a tier no art uses
  ASSERT_EQ(sheet.size(), 1u);
  EXPECT_EQ(sheet[0]->name, "leg0");
  EXPECT_TRUE(everythingDatabase::getDressed(9, true, 1).empty());
}

TEST_F(everythingDatabaseTest, TeamIndexAdvancesModuloTwentyAndIsStored) {
  everythingDatabase* central = makeCentral();
  ASSERT_EQ(everythingDatabase::i, central);
  for (int call = 0; call < 20; ++call) EXPECT_EQ(central->getTeamIndex(false), call);
  // The preference holds the next number, not the one just handed out: after the twentieth call
  // returned 19, 0 is stored.
  EXPECT_EQ(engine->preferences().getInt("teamName", -1), 0);
  EXPECT_EQ(central->getTeamIndex(false), 0);  // the 21st call
  EXPECT_EQ(engine->preferences().getInt("teamName", -1), 1);
}

TEST_F(everythingDatabaseTest, TemporaryTeamIndexDoesNotAdvanceButIsStored) {
  engine->preferences().setInt("teamName", 7);
  everythingDatabase* central = makeCentral();
  // With the key removed, 7 can only come from the value read at creation. The temporary call then
  // writes 7 back without advancing, so the following normal call still gives 7 and moves on to 8.
  engine->preferences().deleteKey("teamName");
  EXPECT_EQ(central->getTeamIndex(true), 7);
  EXPECT_EQ(central->getTeamIndex(true), 7);
  EXPECT_EQ(engine->preferences().getInt("teamName", -1), 7);
  EXPECT_EQ(central->getTeamIndex(false), 7);
  EXPECT_EQ(central->getTeamIndex(true), 8);
}

TEST_F(everythingDatabaseTest, AStoredTeamIndexOutOfRangeStartsAgainFromZero) {
  engine->preferences().setInt("teamName", 45);
  everythingDatabase* central = makeCentral();
  // 45 lies outside 0 to 19, so 0 is handed out and 1 stored, not 45 reduced to 5.
  EXPECT_EQ(central->getTeamIndex(false), 0);
  EXPECT_EQ(engine->preferences().getInt("teamName", -1), 1);
}

TEST_F(everythingDatabaseTest, SettingFlagsComeFromStoredPreferences) {
  struct Case {
    int stored;
    bool light;  // "light" is on unless 0
    bool popup;  // the pop-up switches are on only when 1
  };
  // The values 2 and -1 tell the two rules apart: both turn the light on and leave the pop-ups
  // off.
  const Case cases[] = {{1, true, true}, {0, false, false}, {2, true, false}, {-1, true, false}};
  everythingDatabase* central = makeCentral();
  for (const Case& c : cases) {
    for (const char* key : {"light", "dmgpop", "drainpop", "reactpop", "criton", "dodgeon", "expon"})
      engine->preferences().setInt(key, c.stored);
    central->loadSettingFlags();
    EXPECT_EQ(central->lightOn, c.light) << c.stored;
    for (bool flag : {central->dmgpopup, central->drainpopup, central->reactpopup, central->criton, central->dodgeon,
                      central->expon})
      EXPECT_EQ(flag, c.popup) << c.stored;
  }
  // With nothing stored, the flags checked here default to on.
  engine->preferences().deleteAll();
  central->loadSettingFlags();
  EXPECT_TRUE(central->lightOn && central->dmgpopup && central->expon);
}

}  // namespace
