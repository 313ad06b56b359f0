#include <gtest/gtest.h>

#include <string_view>

#include "model/attributeCate.h"
#include "toolbox/StaticTool.h"

namespace {

using namespace StaticTool;

TEST(StaticToolConstantsTest, SwitchesStartAsAPlayableBuild) {
  EXPECT_FALSE(OverrideEncryption);
  EXPECT_EQ(StaticTool::PlayMode, PlayMode::Offline);
  EXPECT_FALSE(noEventCoolDown);
  EXPECT_FALSE(missionAutoComplete);
  EXPECT_TRUE(timePassing);
  EXPECT_EQ(initGold, 0);
  EXPECT_EQ(initGold1, 0);
  EXPECT_EQ(initDao, 0);
}

TEST(StaticToolConstantsTest, AttributeCapsAndRatios) {
  const float values[] = {spdLimit,   critLimit,     hitLimit,   dodgeLimit,   atkcoolLimit, critRLimit,
                          strToAtk,   strToCritDmg,  agToAtkspd, agToSpd,      agTodod,      enToHp,
                          enToDef,    enToHpRec,     enToResist, hitToCultivateSpd, hitToCritRate, hitToCritDmg,
                          hitToAtk,   acToHitRate,   acToCritresit, acToReact, spiToKi,      spiToKiRec,
                          spiToCoolDown};
  const float expected[] = {750, 250,    200,   140,    90,   200, 3,     0.005f, 0.1f,
                            0.0012f, 0.001f, 10, 1,     0.2f,  0.2f, 2,   0.001f, 0.002f,
                            1,   0.001f, 0.001f, 1, 10,  0.2f,  0.002f};
  for (size_t n = 0; n < std::size(values); ++n) EXPECT_EQ(values[n], expected[n]) << "row " << n;
}

TEST(StaticToolConstantsTest, MissingCategoriesReadThreeExceptTheSixThatReadZero) {
  for (int n = 0; n < attributeCateCount; ++n) {
    const auto c = static_cast<attributeCate>(n);
    const bool zero = c == attributeCate::atkcooldown || c == attributeCate::critresist ||
                      c == attributeCate::critdmgresist || c == attributeCate::drain || c == attributeCate::bratio ||
                      c == attributeCate::bduration;
    EXPECT_EQ(defaultAttribute(c), zero ? 0.0f : 3.0f) << attributeCateName(c);
  }
  EXPECT_EQ(defaultAttributeCount, attributeCateCount);
  EXPECT_EQ(defaultAttribute(static_cast<attributeCate>(33)), 0.0f);
  EXPECT_EQ(defaultAttribute(static_cast<attributeCate>(-1)), 0.0f);
}

TEST(StaticToolConstantsTest, TablesByTierAndBracket) {
  EXPECT_EQ(petMinBaseAt, (std::array<float, 5>{20, 60, 220, 700, 1400}));
  EXPECT_EQ(petMaxBaseAt, (std::array<float, 5>{50, 200, 500, 1200, 2500}));
  EXPECT_EQ(InnateRatio, (std::array<float, 5>{1, 1.2f, 1.5f, 1.8f, 2.2f}));
  // One row of every bracket table, read across.
  struct Row {
    int bracket;
    float a, h, d, k, ae, he, de;
  };
  const Row rows[] = {{0, 1, 2, 2, 2, 1.3f, 2, 2},
                      {3, 9, 15, 14, 20, 12, 300, 30},
                      {6, 80, 80, 50, 180, 65, 2450, 2000},
                      {9, 520, 500, 120, 2000, 320, 6500, 200000}};
  for (const Row& r : rows) {
    const auto b = static_cast<size_t>(r.bracket);
    EXPECT_EQ(ArateLevel[b], r.a) << b;
    EXPECT_EQ(HrateLevel[b], r.h) << b;
    EXPECT_EQ(DrateLevel[b], r.d) << b;
    EXPECT_EQ(KrateLevel[b], r.k) << b;
    EXPECT_EQ(ArateEnemyLevel[b], r.ae) << b;
    EXPECT_EQ(HrateEnemyLevel[b], r.he) << b;
    EXPECT_EQ(DrateEnemyLevel[b], r.de) << b;
  }
  EXPECT_EQ(innateRatioEnemy, (std::array<float, 8>{0.75f, 1.3f, 1.7f, 2.2f, 2.7f, 3.3f, 3.7f, 4.5f}));
  EXPECT_EQ(innateRatioObelisk, (std::array<float, 8>{4, 5, 6, 7, 7.6f, 8, 8.6f, 9.2f}));
  EXPECT_EQ(toBossHp, (std::array<float, 9>{5, 5.2f, 5.5f, 5.7f, 6, 7.2f, 7.5f, 8, 9}));
  EXPECT_EQ(toBossAtk, (std::array<float, 9>{1.4f, 1.5f, 1.65f, 1.9f, 2.3f, 2.8f, 3.1f, 3.3f, 3.7f}));
  EXPECT_EQ(toBossDef, (std::array<float, 9>{10, 20, 30, 50, 100, 120, 300, 800, 2000}));
  EXPECT_EQ(defRoot, (std::array<float, 9>{60, 55, 50, 45, 40, 35, 30, 25, 20}));
  EXPECT_EQ(baseN, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(StaticToolConstantsTest, LevelBracketsAndTheirTableReads) {
  struct Case {
    int lv, bracket;
  };
  const Case cases[] = {{0, 0}, {19, 0}, {20, 1}, {120, 6}, {139, 6}, {140, 7}, {199, 9}};
  for (const Case& c : cases) EXPECT_EQ(levelBracket(c.lv), c.bracket) << c.lv;
  EXPECT_EQ(tableAt(ArateLevel, levelBracket(139)), 80.0f);
  EXPECT_EQ(tableAt(innateRatioEnemy, levelBracket(200)), 4.5f);  // past the end: the last entry
  EXPECT_EQ(tableAt(toBossHp, -1), 5.0f);
}

TEST(StaticToolConstantsTest, DefenceRootIndex) {
  struct Case {
    float def;
    int index;
  };
  const Case cases[] = {{0, 0}, {9, 0}, {10, 0}, {11, 1}, {30, 2}, {50, 2}, {70, 4}, {100, 5}, {5000, 5}, {-40, 0}};
  for (const Case& c : cases) EXPECT_EQ(getDefRootIndex(c.def), c.index) << c.def;
  EXPECT_EQ(defRoot[static_cast<size_t>(getDefRootIndex(100))], 35.0f);
}

TEST(StaticToolConstantsTest, LevelsLifeAndPrices) {
  EXPECT_EQ(maxLv, 139);
  EXPECT_EQ(maxItemLv, 80);
  EXPECT_EQ(ageLimit, (std::array<std::int64_t, 16>{20, 60, 100, 200, 300, 500, 600, 800, 1000, 1500, 1800, 2400,
                                                     3500, 4400, 5200, 6000}));
  EXPECT_EQ(lvToLearnSkill, (std::array<int, 4>{20, 40, 60, 80}));
  EXPECT_EQ(surgeryPrice, (std::array<std::int64_t, 4>{500000, 5000, 200000, 100000}));
  EXPECT_EQ(getGenderSurgeryPrice(), 805000);
  EXPECT_EQ(refreshGold1, 1);
  EXPECT_EQ(rebornGold1, 2);
}

TEST(StaticToolConstantsTest, SlotsAndTeams) {
  EXPECT_EQ(equipedActiveSkillNum, 4);
  EXPECT_EQ(equipedNormalSkillNum, 2);
  EXPECT_EQ(equipedPassiveSkillNum, 8);
  EXPECT_EQ(equipedItemNum, 4);
  EXPECT_EQ(equipedEquipmentNum, 6);
  EXPECT_EQ(maxTeamCount, 4);
  EXPECT_EQ(defaultInvSlot, 50);
  EXPECT_EQ(defaultTaskSlot, 15);
  EXPECT_EQ(clothCount, 5);
  EXPECT_FALSE(isTeamFull(2));
  EXPECT_TRUE(isTeamFull(3));  // a team of three refuses a fourth
  EXPECT_EQ(maxTeamCount * 7 + 7, 35);
}

TEST(StaticToolConstantsTest, MissionGatesOfTheMovementAbilities) {
  struct Case {
    int progress, jumps;
    bool cultivate, fly, water, remote;
  };
  const Case cases[] = {
      {0, 1, false, false, false, false},  {18, 1, false, false, false, false}, {19, 1, true, false, false, false},
      {20, 2, true, false, false, false},  {24, 2, true, false, false, false},  {25, 2, true, true, false, false},
      {31, 2, true, true, true, false},    {32, 2, true, true, true, false},    {33, 4, true, true, true, false},
      {42, 4, true, true, true, true},     {46, 4, true, true, true, true},     {47, 6, true, true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getJumpCountByMission(c.progress), c.jumps) << c.progress;
    EXPECT_EQ(isPastMissionGate(c.progress, cultivateMission), c.cultivate) << c.progress;
    EXPECT_EQ(isPastMissionGate(c.progress, flyMission), c.fly) << c.progress;
    EXPECT_EQ(isPastMissionGate(c.progress, walkonWaterMission), c.water) << c.progress;
    EXPECT_EQ(isPastMissionGate(c.progress, remoteMission), c.remote) << c.progress;
  }
}

TEST(StaticToolConstantsTest, RelationshipDialogAndTimingValues) {
  const int ints[] = {teamup,         pvp,           pk,           itemAskWarn,        negAsk,
                      stealFromRelativePoint, pvpForFunPoint, introAskCount, positiveAskCount, negativeAskCount,
                      idleSpamCount,  farmSpamCount, pvpSpamCount, pkSpamCount,        teamSpamCount,
                      fleetSpamCount, cultivateSpamCount, findatkSpamCount, combatSize, normalDmg};
  const int expected[] = {60, 20, -70, -30, 50, 50, 2, 23, 12, 8, 8, 3, 2, 2, 2, 2, 2, 1, 8, 6};
  for (size_t n = 0; n < std::size(ints); ++n) EXPECT_EQ(ints[n], expected[n]) << "row " << n;
  EXPECT_EQ(enemyRespawnCooldown, 5.0f);
  EXPECT_EQ(skillPopupsDuration, 1.2f);
  EXPECT_EQ(commandPopupsDuration, 1.2f);
  EXPECT_EQ(charAudioVolumeRatio, 0.6f);
  EXPECT_EQ(sfxAudioVolumeRatio, 1.0f);
  ASSERT_EQ(tutorialSection.size(), 31u);
  for (size_t n = 0; n < tutorialSection.size(); ++n) EXPECT_EQ(tutorialSection[n], static_cast<int>(n));
}

TEST(StaticToolConstantsTest, SummonOffsetsInOrder) {
  ASSERT_EQ(accompanyPos.size(), 16u);
  EXPECT_EQ(accompanyPos[0], engine::Vec3(-1.65f, 0, 0));
  EXPECT_EQ(accompanyPos[3], engine::Vec3(-0.75f, -0.9f, 0));
  EXPECT_EQ(accompanyPos[9], engine::Vec3(0, 0, 0));
  EXPECT_EQ(accompanyPos[13], engine::Vec3(-1.3f, -0.2f, 0));
  EXPECT_EQ(accompanyPos[15], engine::Vec3(-0.1f, 0.8f, 0));
}

TEST(StaticToolConstantsTest, RunTimeStateStartsFreshAfterReset) {
  EXPECT_EQ(pvpControllerTyp, 3);
  EXPECT_EQ(currentLayers, (std::vector<int>{212, 214, 216, 299}));
  OverrideEncryption = true;
  pvpControllerTyp = 41;
  currentLayers = {1};
  mapCenter = {1, 2, 3};
  mapExtend = {4, 5};
  camBounds = {6, 7};
  resetRunState();
  EXPECT_FALSE(OverrideEncryption);
  EXPECT_EQ(pvpControllerTyp, 3);
  EXPECT_EQ(currentLayers, (std::vector<int>{212, 214, 216, 299}));
  EXPECT_EQ(mapCenter, engine::Vec3());
  EXPECT_EQ(mapExtend, engine::Vec2());
  EXPECT_EQ(camBounds, engine::Vec2());
}

TEST(StaticToolConstantsTest, ColoursAndNames) {
  struct Case {
    std::string_view value, expected;
  };
  const Case cases[] = {{expColor, "#00FFFF"},    {dmgColor, "#FF8800"},   {critColor, "#FF0000"},
                        {whiteColor, "#FFFFFF"},  {atkColor, "#FF0042"},   {kiColor, "#00FFF9"},
                        {hpcolor, "#2EFF00"},     {summerColor, "#000000"}, {cloudColor, "#3A00FF"},
                        {rainyColor, "#FFFFFF"},  {goldColor, "#e6cc80"},  {allyColor, "#2693DB"},
                        {defColor, "#00C5FF"},    {eKiColor, ""},          {noteColor, "#FF8800"},
                        {rebornKiSourceName, "rebornKi"}, {innateSourceName, "innateInnate"},
                        {thongbaomoi, "thon1g2bao"}};
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
  EXPECT_EQ("<color=" + std::string(goldColor) + ">", "<color=#e6cc80>");
}

TEST(StaticToolConstantsTest, WeatherColourIsOwnOnlyForSunAndCloud) {
  struct Case {
    int weather;
    std::string_view colour;
  };
  const Case cases[] = {{0, "#000000"}, {3, "#3A00FF"}, {1, "#FFFFFF"}, {2, "#FFFFFF"},
                        {4, "#FFFFFF"}, {-1, "#FFFFFF"}, {99, "#FFFFFF"}};
  for (const Case& c : cases) EXPECT_EQ(getWeatherColor(c.weather), c.colour) << c.weather;
}

}  // namespace
