/*
 * Checks how sets of attributes are built for characters, pets, enemies and obelisks, and how
 * their values react to modifiers. A base attribute such as strength feeds derived ones through
 * flat modifiers that name the base as their source, so a changed base has to refresh them. The
 * tests follow that link through adding and removing modifiers, raising the level and resetting,
 * then cover the defaults for categories a set lacks, the printed lists, the backup taken through
 * a visitor and the preview of free points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/petData.h"
#include "model/playerInitData.h"
#include "engine/core/Random.h"
#include "model/allAttributes.h"
#include "model/statsData.h"

namespace {

using C = attributeCate;

// Gives the six base attributes one common value, so that expected results can be worked out by
// hand.
statsData statsRecord(float v) {
  statsData s;
  s.str = s.speed = s.en = s.hit = s.accurate = s.spirit = v;
  return s;
}

// The flat modifier a base attribute gives a target.
float dependencyValue(allAttributes& set, C base, C target) {
  // The modifier is recognised by its source, which must be the very same attribute object as the
  // base in this set. If none is found, the failure is recorded and NAN returned; NAN equals
  // nothing, so the caller's comparison fails too.
  attribute* b = set.getAttributeLit(base);
  for (const modifierRef& m : set.getAttributeLit(target)->getModifiers())
    if (m->source.sameObject(modifierSource::of(b))) return m->value;
  ADD_FAILURE() << "no dependency modifier";
  return NAN;
}

TEST(AllAttributes, CharacterSetLayout) {
  statsData s = statsRecord(10);
  allAttributes set(1, 1, &s, nullptr);
  struct Row {
    C key;
    const char* format;
    attributeType type;
    float limit;
  };
  const Row rows[] = {
      {C::strength, "F0", attributeType::baseAttribute, -1}, {C::speed, "F0", attributeType::baseAttribute, -1},
      {C::endurance, "F0", attributeType::baseAttribute, -1}, {C::hitpoint, "F0", attributeType::baseAttribute, -1},
      {C::accurate, "F0", attributeType::baseAttribute, -1}, {C::spirit, "F0", attributeType::baseAttribute, -1},
      {C::cultivateSpd, "F2", attributeType::normalAttribute, -1}, {C::hp, "F0", attributeType::normalAttribute, -1},
      {C::ki, "F0", attributeType::normalAttribute, -1},       {C::atk, "F0", attributeType::normalAttribute, -1},
      {C::def, "F0", attributeType::normalAttribute, -1},      {C::hprecover, "F2", attributeType::normalAttribute, -1},
      {C::kirecover, "F2", attributeType::normalAttribute, -1}, {C::dmgresist, "F2", attributeType::normalAttribute, -1},
      {C::react, "F2", attributeType::normalAttribute, -1},    {C::spd, "F15", attributeType::normalAttribute, 750},
      {C::atkspd, "F15", attributeType::normalAttribute, -1},  {C::critrate, "F2", attributeType::normalAttribute, 250},
      {C::critdmg, "F2", attributeType::normalAttribute, -1},  {C::hitrate, "F2", attributeType::normalAttribute, 200},
      {C::dodgerate, "F10", attributeType::normalAttribute, 140}, {C::critresist, "F2", attributeType::normalAttribute, 200},
      {C::atkcooldown, "F2", attributeType::normalAttribute, 90}, {C::drain, "F2", attributeType::normalAttribute, -1},
  };
  // Must stop the test when the counts differ, because the loop below uses one index for both
  // lists.
  ASSERT_EQ(set.categories().size(), std::size(rows));
  for (size_t n = 0; n < std::size(rows); ++n) {
    SCOPED_TRACE(std::string(attributeCateName(rows[n].key)));
    // The position is checked as well as the content; the print test relies on the six bases
    // coming first.
    EXPECT_EQ(set.categories()[n], rows[n].key);
    attribute* a = set.getAttributeLit(rows[n].key);
    EXPECT_EQ(a->format(), rows[n].format);
    EXPECT_EQ(a->type(), rows[n].type);
    EXPECT_FLOAT_EQ(a->getLimit(), rows[n].limit);
  }
  // Level 1, innate 1: health base 300 x 2 x 1 x 1.2, plus endurance x 10.
  EXPECT_NEAR(set.getAttributeBaseValue(C::hp), 720, 0.001);
  // Final values are the level's base plus what the six bases of 10 add. Attack is 100 x 1.2 =
  // 120, plus 30 from strength and 10 from hitpoint, 160 in all. Critical damage is 120 plus 10 x
  // 0.005 and 10 x 0.002, which gives 120.07.
  const std::pair<C, float> finals[] = {
      {C::hp, 820},          {C::atk, 100 * 1 * 1.2f + 30 + 10}, {C::def, 5 * 2 * 1.2f + 10}, {C::ki, 10 * 2 * 1.2f + 100},
      {C::hprecover, 5},     {C::kirecover, 6},                  {C::dmgresist, 4},            {C::react, 10},
      {C::spd, 500.012f},    {C::atkspd, 501},                   {C::critrate, 0.01f},         {C::critdmg, 120.07f},
      {C::hitrate, 90.01f},  {C::dodgerate, 5.01f},              {C::critresist, 0.01f},       {C::atkcooldown, 0.02f},
      {C::cultivateSpd, 20}, {C::drain, 0},
  };
  for (auto [key, v] : finals) EXPECT_NEAR(set.getAttribute(key), v, 1e-3) << attributeCateName(key);
}

TEST(AllAttributes, CharacterBaseValuesFromRecordCreationDataOrDraw) {
  statsData s = statsRecord(8);
  // A base below the minimum is raised to 1, and since the record is passed by pointer the
  // correction is written back into it.
  s.en = -3;
  allAttributes fromRecord(1, 0, &s, nullptr);
  EXPECT_FLOAT_EQ(fromRecord.getAttributeBaseValue(C::endurance), 1);
  EXPECT_FLOAT_EQ(s.en, 1);  // the record itself is mended
  EXPECT_FLOAT_EQ(fromRecord.getAttributeBaseValue(C::spirit), 8);

  // Used when there is no saved record: the bases come from the creation data, 17 and 6 here.
  playerInitData init;
  init.attri.add(C::strength, attribute(17, "F0", attributeType::baseAttribute, -1));
  init.attri.add(C::endurance, attribute(6, "F0", attributeType::baseAttribute, -1));
  allAttributes fromInit(1, 0, nullptr, &init);
  EXPECT_FLOAT_EQ(fromInit.getAttributeBaseValue(C::strength), 17);
  EXPECT_FLOAT_EQ(fromInit.getAttributeBaseValue(C::endurance), 6);

  engine::Random::shared().seed(7);
  // With neither record nor creation data the bases are drawn. Twenty sets of six give 120 draws,
  // which must be whole numbers from 5 to 19.
  for (int round = 0; round < 20; ++round) {
    allAttributes drawn(1, 0, nullptr, nullptr);
    for (C key : {C::strength, C::speed, C::endurance, C::hitpoint, C::accurate, C::spirit}) {
      const float v = drawn.getAttributeBaseValue(key);
      EXPECT_GE(v, 5);
      EXPECT_LE(v, 19);
      EXPECT_EQ(v, std::floor(v));
    }
  }
}

TEST(AllAttributes, BaseModifierRefreshesDependenciesAtOnce) {
  statsData s = statsRecord(10);
  allAttributes set(1, 0, &s, nullptr);
  const float atkBefore = set.getAttribute(C::atk);
  // Strength adds three points of attack for each of its own and hitpoint one, so bases of 10 give
  // 30 and 10.
  EXPECT_FLOAT_EQ(dependencyValue(set, C::strength, C::atk), 30);
  EXPECT_FLOAT_EQ(dependencyValue(set, C::hitpoint, C::atk), 10);

  // Raises strength from 10 to 20, so its share of attack grows from 30 to 60 without any reset
  // being asked for.
  modifierRef plus = makeModifier(10, C::strength, modifierType::flat, modifierSource::text("ring"));
  set.addModifier(plus);
  EXPECT_FLOAT_EQ(dependencyValue(set, C::strength, C::atk), 60);
  EXPECT_FLOAT_EQ(set.getAttribute(C::atk), atkBefore + 30);
  EXPECT_FLOAT_EQ(dependencyValue(set, C::strength, C::critdmg), 20 * 0.005f);

  EXPECT_TRUE(set.removeModifier(plus));
  EXPECT_FLOAT_EQ(set.getAttribute(C::atk), atkBefore);

  // A derived attribute's modifier refreshes nothing.
  set.addModifier(makeModifier(5, C::atk, modifierType::flat));
  EXPECT_FLOAT_EQ(set.getAttribute(C::atk), atkBefore + 5);
  // Attack gained 5 directly, while strength's share stays at 30: changes flow from base to
  // derived and not back.
  EXPECT_FLOAT_EQ(dependencyValue(set, C::strength, C::atk), 30);
}

TEST(AllAttributes, RemoveAllFromSourceStaysStaleUntilReset) {
  statsData s = statsRecord(10);
  allAttributes set(1, 0, &s, nullptr);
  const float atkBefore = set.getAttribute(C::atk);
  set.addModifier(makeModifier(10, C::strength, modifierType::flat, modifierSource::text("ring")));
  // Strength drops back to 10 at once, but the modifier it feeds into attack keeps the value
  // worked out for 20, 60 instead of 30. Unlike removeModifier, this call leaves the refresh to
  // the caller, who must follow it with resetAllDependency.
  EXPECT_TRUE(set.removeAllFromSource(modifierSource::text("ring")));
  EXPECT_FLOAT_EQ(set.getAttribute(C::strength), 10);
  EXPECT_FLOAT_EQ(set.getAttribute(C::atk), atkBefore + 30);  // stale
  set.resetAllDependency();
  EXPECT_FLOAT_EQ(set.getAttribute(C::atk), atkBefore);
  // An empty source matches nothing, so the call removes nothing and reports false.
  EXPECT_FALSE(set.removeAllFromSource(modifierSource()));
}

TEST(AllAttributes, UpdateBaseStatsAndLevelUp) {
  statsData s = statsRecord(10);
  allAttributes set(1, 0, &s, nullptr);
  // Setting the base itself also refreshes what depends on it: 20 endurance at 10 health each
  // gives 200.
  set.updateBaseStats(C::endurance, 20);
  EXPECT_FLOAT_EQ(dependencyValue(set, C::endurance, C::hp), 200);
  const float hpBase = set.getAttributeBaseValue(C::hp);
  // At level 21 and innate 0 the health base is 300 x 2.8 x 21 = 17640. Endurance's 200 stays on
  // top after the level change, for a total of 17840; the wider tolerance allows for float
  // rounding at that size.
  set.lvUp(21, 0);
  EXPECT_FLOAT_EQ(set.getAttributeBaseValue(C::hp), 300.0f * (2.8f * 21 * 1));
  EXPECT_NE(set.getAttributeBaseValue(C::hp), hpBase);
  EXPECT_NEAR(set.getAttribute(C::hp), 300.0f * 2.8f * 21 + 200, 0.5);
}

TEST(AllAttributes, ListOperationsIgnoreNullAndMissingCategories) {
  allAttributes enemy(10, 0, false);
  // One null entry, one category an enemy set lacks and one it has. The first two are skipped, so
  // just the 7 defence takes effect.
  modifierList list = {nullptr, makeModifier(4, C::spd, modifierType::flat), makeModifier(7, C::def, modifierType::flat)};
  const float defBefore = enemy.getAttribute(C::def);
  enemy.addListModifier(list);
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::def), defBefore + 7);
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::spd), 3);  // the default for a category the set lacks
  // True means that at least one modifier was taken off; the second call finds none left and
  // returns false.
  EXPECT_TRUE(enemy.removeListModifier(list));
  EXPECT_FALSE(enemy.removeListModifier(list));
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::def), defBefore);
}

TEST(AllAttributes, DefaultsForMissingCategories) {
  allAttributes empty;
  for (int n = 0; n < attributeCateCount; ++n) {
    const C key = static_cast<C>(n);
    // For a category a set does not hold, these six answer 0 and the others 3, while
    // getAttributeLit returns null. Code that must tell a real value from a default has to use the
    // latter.
    const bool zero = key == C::atkcooldown || key == C::critresist || key == C::critdmgresist || key == C::drain ||
                      key == C::bratio || key == C::bduration;
    EXPECT_FLOAT_EQ(empty.getAttribute(key), zero ? 0 : 3) << attributeCateName(key);
  }
  EXPECT_EQ(empty.getAttributeLit(C::hp), nullptr);
}

TEST(AllAttributes, EnemyAndObeliskSets) {
  // At level 27 the critical rate of 9 is a third of the level, the critical resistance of 13.5
  // half of it and the dodge rate of 5.4 a fifth. Health is 400 x 20 x 27 x 1.3 = 280800.
  allAttributes enemy(27, 0, false);
  const std::vector<C> enemyOrder = {C::hp, C::atk, C::def, C::critrate, C::critdmg, C::hitrate, C::critresist, C::dodgerate};
  EXPECT_EQ(enemy.categories(), enemyOrder);
  for (C key : enemyOrder) EXPECT_EQ(enemy.getAttributeLit(key)->format(), "F2");
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::critrate), 9);
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::hitrate), 184.5f);
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::critresist), 13.5f);
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::dodgerate), 5.4f);
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::critdmg), 1.5f);
  EXPECT_NEAR(enemy.getAttribute(C::hp), 400 * 20 * 27 * 1.3f, 0.01);
  // Enemies have no base attributes and no spd, so both lookups give the default of 3.
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::speed), 3);
  EXPECT_FLOAT_EQ(enemy.getAttribute(C::spd), 3);
  allAttributes boss(27, 0, true);
  // With the last argument true, the expected attack is 1.5 x 130 x 2.5 x 27 x 1.3 = 17111.25.
  EXPECT_NEAR(boss.getAttribute(C::atk), 1.5f * 130 * 2.5f * 27 * 1.3f, 0.01);
  EXPECT_FLOAT_EQ(allAttributes(100, 0, false).getAttribute(C::hitrate), 200);  // bounded

  // The constructor with a level alone builds an obelisk, which has the enemy categories in the
  // same order. Its critical rate of 1000 lies far above the 250 that limits a character, so that
  // limit does not apply here.
  allAttributes obelisk(30);
  EXPECT_EQ(obelisk.categories(), enemyOrder);
  EXPECT_NEAR(obelisk.getAttribute(C::hp), 920 * 2.8f * 30, 0.01);
  EXPECT_FLOAT_EQ(obelisk.getAttribute(C::critrate), 1000);
  EXPECT_FLOAT_EQ(obelisk.getAttribute(C::critdmg), 1.2f);
  EXPECT_FLOAT_EQ(obelisk.getAttribute(C::critresist), 15);
  EXPECT_FLOAT_EQ(obelisk.getAttribute(C::dodgerate), 0);
}

TEST(AllAttributes, PetSetFromRecordOrDraw) {
  petData p;
  p.str = p.speed = p.en = p.hit = p.accurate = p.spirit = 30;
  allAttributes pet(5, 2, &p);
  // Level 5 and innate 2 give 3000 x 2 x 5 x 4 x 1.1 = 132000. A pet has as many categories as a
  // character, and its endurance feeds health at the same 10 a point.
  EXPECT_NEAR(pet.getAttributeBaseValue(C::hp), 3000 * 2 * 5 * 4 * 1.1f, 0.1);
  EXPECT_FLOAT_EQ(dependencyValue(pet, C::endurance, C::hp), 300);
  EXPECT_EQ(pet.categories().size(), 24u);

  engine::Random::shared().seed(3);
  // Without a record a pet's bases are drawn too, but from 700 to 1200, far above a character's 5
  // to 19.
  allAttributes drawn(5, 3, nullptr);
  for (C key : {C::strength, C::speed, C::endurance, C::hitpoint, C::accurate, C::spirit}) {
    EXPECT_GE(drawn.getAttributeBaseValue(key), 700);
    EXPECT_LE(drawn.getAttributeBaseValue(key), 1200);
  }
}

TEST(AllAttributes, PrintListsByType) {
  statsData s = statsRecord(10);
  allAttributes set(1, 0, &s, nullptr);
  // Drops the text lookups and keeps the categories in their listed order, so that the lists can
  // be compared directly.
  auto keys = [](const allAttributes::lookupList& list) {
    std::vector<C> out;
    for (const auto& [key, lookup] : list) out.push_back(key);
    return out;
  };
  const std::vector<C> bases = {C::strength, C::speed, C::endurance, C::hitpoint, C::accurate, C::spirit};
  EXPECT_EQ(keys(set.print(1)), bases);
  // Skips the six bases at the front of the layout. Argument 1 lists those, 0 the derived
  // attributes and 2 both.
  std::vector<C> derived(set.categories().begin() + 6, set.categories().end());
  EXPECT_EQ(keys(set.print(0)), derived);
  EXPECT_EQ(keys(set.print(2)), set.categories());
  const auto list = set.print(1);
  list[3].second.onCompleted([](const auto& op) { EXPECT_EQ(op.result(), "hitpoint"); });
  // The level-up list has the same four attributes as the backup below, but in its own order,
  // which is neither the layout's nor the backup's.
  EXPECT_EQ(keys(set.printLvupGap(5)), (std::vector<C>{C::atk, C::hp, C::def, C::ki}));
}

TEST(AllAttributes, BreakthroughBackupKeepsOldBasesAndSharesModifiers) {
  statsData s = statsRecord(10);
  allAttributes set(1, 0, &s, nullptr);
  breakthroughBackupAllAttrVisitor visitor;
  // The visitor decides what accept returns: this one builds a smaller set of the four attributes
  // for comparing values before and after a breakthrough.
  std::unique_ptr<allAttributes> backup = set.accept(visitor);
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->categories(), (std::vector<C>{C::hp, C::atk, C::def, C::ki}));
  const float oldHp = backup->getAttribute(C::hp);
  set.lvUp(40, 0);
  // The backup has its own base values, so raising the original to level 40 leaves its health
  // unchanged.
  EXPECT_FLOAT_EQ(backup->getAttribute(C::hp), oldHp);
  set.addModifier(makeModifier(50, C::hp, modifierType::flat));
  // The modifiers are shared, but the backup still holds its earlier result. Marking it dirty
  // forces a new calculation, which then includes the 50 added to the original.
  backup->getAttributeLit(C::hp)->setDirty();
  EXPECT_FLOAT_EQ(backup->getAttribute(C::hp), oldHp + 50);
  allAttrVisitor plain;
  EXPECT_EQ(set.accept(plain), nullptr);
}

TEST(AllAttributes, FreePointPreview) {
  modifierList list;
  // Makes one zero modifier for each category from the first to critresist, so that a category's
  // number is also its position. The preview is read by that position, so the order must not
  // change.
  for (int n = 0; n <= static_cast<int>(C::critresist); ++n)
    list.push_back(makeModifier(0, static_cast<C>(n), modifierType::flat));
  list[0]->value = 2;  // strength
  list[3]->value = 5;  // hitpoint
  list[2]->value = 1;  // endurance
  // Fills in the derived entries of the same list from the points in the base entries. Two
  // strength and five hitpoint give 2 x 3 + 5 x 1 = 11 attack, and one endurance gives 10 health.
  // Ki stays 0 because none of the three raised bases feeds it.
  allAttributes::getReviewAttribute(list);
  EXPECT_FLOAT_EQ(list[static_cast<int>(C::atk)]->value, 2 * 3 + 5 * 1);
  EXPECT_FLOAT_EQ(list[static_cast<int>(C::critdmg)]->value, 2 * 0.005f + 5 * 0.002f);
  EXPECT_FLOAT_EQ(list[static_cast<int>(C::hp)]->value, 10);
  EXPECT_FLOAT_EQ(list[static_cast<int>(C::cultivateSpd)]->value, 10);
  EXPECT_FLOAT_EQ(list[static_cast<int>(C::ki)]->value, 0);
}

}  // namespace
