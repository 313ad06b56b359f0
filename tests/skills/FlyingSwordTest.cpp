// The flying swords and the sprite projectile on real humanoids and real
// physics: the sword box raised from the wielder's weapon, volleys, the
// count that frees the box, each kind of flight, the to-target shot and the
// look a sword gives back to its pool.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "skills/atk.h"
#include "skills/projectile.h"
#include "skills/swordBoxBody.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "game/objectPool.h"

namespace {

using testing_support::HumanoidTest;
using testing_support::TestCharacter;

// The material colour that setLight changes; the tests read it to see a sword's glow.
constexpr const char* kBloom = engine::MaterialProperties::kBloomColor;

class FlyingSwordTest : public HumanoidTest {
 protected:
  // The base set-up runs first because the floor and the item database are added to what it
  // prepares. The floor's top edge lies at 0.
  void SetUp() override {
    HumanoidTest::SetUp();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
    items = central->gameObject().add<ItemDatabase>();
    // Four weapon templates, each with its own picture, of rising levels.
    for (int n = 0; n < 4; ++n) {
      auto w = std::make_shared<Weapon>();
      w->identity = equipmentIdentity(ThingType::equipment, n, equipmentType::Weapon);
      w->itemName = "weapon" + std::to_string(n);
      // Gives levels 0, 20, 40 and 60, so a test can tell from the level alone which template a
      // colour came from.
      w->reqlv = 20 * n;
      auto picture = std::make_shared<engine::Sprite>();
      picture->name = "blade" + std::to_string(n);
      w->itemSprite = picture;
      items->equipmentFac.Weapon.database.push_back(w);
    }
    // The longest attack range: 10.
    StaticTool::camBounds = {17.8f, 10.0f};
  }
  // camBounds is static and would leak into later tests, so it is cleared here before the base
  // class tears down the scene.
  void TearDown() override {
    StaticTool::camBounds = {};
    HumanoidTest::TearDown();
  }
  void run(float seconds) { steps(static_cast<int>(std::lround(seconds / 0.02f))); }

  // A character of side 3 holding a flying-sword attack of `count` swords,
  // with the weapon of template `weapon` and rank `rank` (none for -1).
  TestCharacter* wielder(engine::Vec2 at, int count, int weapon = -1, int rank = 0) {
    // Order matters: the weapon is put into slot 0 and the attack gets its attributes and owner
    // before the character settles. Swords are not raised here, so each test does that when it
    // needs them.
    TestCharacter* c = humanoid(at, "wielder", true, {{attributeCate::atk, 10.0f}});
    c->controllerType = 3;
    if (weapon >= 0) {
      // The held weapon is a copy, so setting its rank leaves the template in the database as it
      // was.
      auto held = std::make_shared<Weapon>(*std::static_pointer_cast<Weapon>(
          items->equipmentFac.Weapon.database[static_cast<size_t>(weapon)]));
      held->rank = rank;
      statsOf(c).equipment[0] = held;
    }
    auto swords = std::make_shared<basicRemoteAtk>();
    // The sdmg entry adds nothing to the damage, while the shooter entry carries the number of
    // swords the box will raise.
    swords->skillAttributes.emplace_back(0.0f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
    swords->skillAttributes.emplace_back(static_cast<float>(count), attributeCate::shooter, "F0",
                                         attributeType::normalAttribute);
    c->equipedRemoteAtk = swords;
    swords->setOwner(*c);
    settle(c);
    return c;
  }
  TestCharacter* enemy(engine::Vec2 at, const std::string& name = "enemy") {
    // With 1000 hp an enemy outlives the volleys, so the hit counts are not cut short by its
    // death. Side 4 stands against the wielder's side 3.
    TestCharacter* e = humanoid(at, name, false, {{attributeCate::hp, 1000.0f}}, 0, "EHurtBox");
    e->controllerType = 4;
    return e;
  }
  // An actor whose alive marker is off is no valid target any more.
  static void kill(parentController2D* a) { a->gameObject().child(1)->setActive(false); }
  // Dereferences swordList without a check, so call it after enableAtk or changeAtkType(1) has
  // raised the swords.
  static swordBoxBody& boxOf(TestCharacter* c) { return *c->equipedRemoteAtk->swordList; }
  static engine::SpritePtr pictureOf(onlySpriteProjectile* s) { return s->sprite ? s->sprite->sprite : nullptr; }
  engine::SpritePtr templatePicture(int n) const {
    return items->equipmentFac.Weapon.database[static_cast<size_t>(n)]->getSprite();
  }
  // Takes a projectile straight from the pool, past any sword box, for tests that set up the
  // flight themselves.
  onlySpriteProjectile* pooled() {
    onlySpriteProjectile* s = objectPool::sharedI->getOnlySpriteObInPool();
    EXPECT_NE(s, nullptr);
    return s;
  }

  ItemDatabase* items = nullptr;
};

// ---- raising and putting away -------------------------------------------------------

TEST_F(FlyingSwordTest, ThreeSwordsRestAtTheFirstThreePlacesMirroredByFacingInTheWeaponsLook) {
  TestCharacter* c = wielder({0, 0}, 3, 3, 2);
  basicRemoteAtk& swords = *c->equipedRemoteAtk;
  swords.enableAtk(*c);
  swordBoxBody& box = boxOf(c);
  ASSERT_EQ(box.sword.size(), 3u);
  EXPECT_TRUE(box.activating);
  EXPECT_TRUE(box.isAvailable());
  EXPECT_EQ(box.maxSwd, 3);
  // The wielder holds template 3, whose level is 20 * 3 = 60. The rank moves the picture back to
  // template 1 but does not change the level used for the colour.
  const engine::Color colour = StaticTool::getStringSwdLvColor(60);
  for (size_t n = 0; n < 3; ++n) {
    onlySpriteProjectile* s = box.sword[n].get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pictureOf(s), templatePicture(1)) << "template index 3 minus rank 2";
    EXPECT_EQ(s->section, swords.section);
    EXPECT_EQ(s->offset, swords.swordPos[n]);
    EXPECT_EQ(s->sprite->material.getColor(kBloom), colour) << "the colour of the weapon's level";
  }
  // Gives the swords time to fly from the wielder to their resting places before the positions are
  // compared.
  run(0.6f);
  const engine::Vec3 at = c->transform().position();
  for (size_t n = 0; n < 3; ++n) {
    const engine::Vec3 p = box.sword[n]->transform().position();
    EXPECT_NEAR(p.x, at.x + swords.swordPos[n].x, 1e-3f) << "behind the wielder facing right";
    EXPECT_NEAR(p.y, at.y + swords.swordPos[n].y, 1e-3f);
  }
  // Turning the wielder changes the sign of the x offset, and resting swords take their new places
  // within a single step.
  c->control->Flip();
  steps(1);
  const engine::Vec3 turned = c->transform().position();
  for (size_t n = 0; n < 3; ++n)
    EXPECT_NEAR(box.sword[n]->transform().position().x, turned.x - swords.swordPos[n].x, 1e-3f) << "mirrored";

  const std::int32_t before = swords.section;
  // A copy of the list, so the swords can still be asked about after disableAtk, whatever the box
  // does with its own list.
  const auto raised = box.sword;
  swords.disableAtk();
  EXPECT_EQ(swords.section, before + 1);
  EXPECT_FALSE(box.activating);
  for (const auto& s : raised) EXPECT_TRUE(s->isInPool()) << "put away at once";
}

TEST_F(FlyingSwordTest, WithoutAWeaponTheSwordsLookLikeTheFirstWeaponTemplate) {
  TestCharacter* c = wielder({0, 0}, 2);
  c->equipedRemoteAtk->enableAtk(*c);
  for (const auto& s : boxOf(c).sword) EXPECT_EQ(pictureOf(s.get()), templatePicture(0));
}

TEST_F(FlyingSwordTest, RaisingAgainPutsTheFirstSetAwayAsAnOlderSection) {
  TestCharacter* c = wielder({0, 0}, 2, 0);
  c->equipedRemoteAtk->enableAtk(*c);
  const std::int32_t section = c->equipedRemoteAtk->section;
  c->equipedRemoteAtk->enableAtk(*c);
  // Had the first set stayed out, the pool would count four. The new swords carry a section one
  // higher, which is how a late sword of the old set can be recognised.
  EXPECT_EQ(objectPool::sharedI->onlySpritePool->OutForDuty, 2) << "the first two went back before two came out";
  EXPECT_EQ(boxOf(c).sword.size(), 2u);
  for (const auto& s : boxOf(c).sword) EXPECT_EQ(s->section, section + 1);
  EXPECT_EQ(c->equipedRemoteAtk->section, section + 1);
}

// ---- volleys ---------------------------------------------------------------------------

TEST_F(FlyingSwordTest, SwordsLeaveATenthOfASecondApartAndFreeTheBoxWhenAllAreHome) {
  TestCharacter* c = wielder({0, 0}, 3, 0);
  TestCharacter* e = enemy({5, 0});
  c->equipedRemoteAtk->enableAtk(*c);
  run(0.5f);
  swordBoxBody& box = boxOf(c);
  ASSERT_TRUE(basicRemoteAtk::startAtk(c->equipedRemoteAtk, *c, &e->transform(), 5.0f).running());
  EXPECT_EQ(box.sentSwd, 1) << "the first at once";
  EXPECT_FALSE(box.isAvailable());
  // The first volley marked the box as not available, so a second start returns a handle that is
  // not running.
  EXPECT_FALSE(basicRemoteAtk::startAtk(c->equipedRemoteAtk, *c, &e->transform(), 5.0f).running())
      << "no second volley while one is out";
  // Holds the step at which each sword left. It starts with 0 because the first one leaves inside
  // startAtk, and a step is added when sentSwd exceeds the number noted so far.
  std::vector<int> sentAt{0};
  for (int n = 1; n <= 20; ++n) {
    steps(1);
    if (box.sentSwd > static_cast<int>(sentAt.size())) sentAt.push_back(n);
  }
  ASSERT_EQ(sentAt.size(), 3u);
  for (size_t n = 1; n < sentAt.size(); ++n) {
    // 0.1 s is five steps of 0.02 (a sixth when the sum falls just short).
    EXPECT_GE(sentAt[n] - sentAt[n - 1], 5) << "sword " << n;
    EXPECT_LE(sentAt[n] - sentAt[n - 1], 6) << "sword " << n;
  }
  // The box frees itself exactly when the last one is counted home.
  int freedAt = -1;
  for (int n = 0; n < 150 && freedAt < 0; ++n) {
    steps(1);
    if (box.isAvailable()) freedAt = n;
    if (freedAt < 0) {
      // A return count of 3 must not be seen while the box is still busy: counting the last sword,
      // freeing the box and clearing both counters belong together.
      EXPECT_LT(box.returnswd, 3);
    }
  }
  ASSERT_GE(freedAt, 0);
  EXPECT_EQ(box.sentSwd, 0);
  EXPECT_EQ(box.returnswd, 0);
  EXPECT_EQ(e->hurt, 3);
  for (const auto& s : box.sword) {
    EXPECT_FALSE(s->away);
    EXPECT_FALSE(s->isInPool()) << "resting again";
  }
}

TEST_F(FlyingSwordTest, WhenTheTargetDiesMidVolleyTheRestGoToTheNearestOther) {
  TestCharacter* c = wielder({0, 0}, 3, 0);
  TestCharacter* first = enemy({6, 0}, "first");
  TestCharacter* near = enemy({-4, 0}, "near");
  // Nearest is measured from the wielder's side: there the distances are 4 and 9.5. Measured from
  // the first target it would be the other way round, 10 and 3.5. Both lie within the range of 10.
  enemy({9.5f, 0}, "far");
  c->equipedRemoteAtk->enableAtk(*c);
  run(0.5f);
  basicRemoteAtk::startAtk(c->equipedRemoteAtk, *c, &first->transform(), 5.0f);
  // One step is less than the 0.1 s between swords, so just the first sword is in the air when its
  // target dies.
  steps(1);
  kill(first);
  run(1.5f);
  EXPECT_EQ(first->hurt, 0) << "the first sword turned home without a hit";
  EXPECT_EQ(near->hurt, 2) << "the two others took the nearest valid target";
  EXPECT_TRUE(boxOf(c).isAvailable());
}

TEST_F(FlyingSwordTest, WithNoOtherTargetTheSwordsKeepTheOldOneAndComeHome) {
  TestCharacter* c = wielder({0, 0}, 2, 0);
  TestCharacter* e = enemy({6, 0});
  c->equipedRemoteAtk->enableAtk(*c);
  run(0.5f);
  // The target is already invalid when the volley starts and nobody else is there. The swords
  // still have to leave and be counted home, or the box would stay busy.
  kill(e);
  basicRemoteAtk::startAtk(c->equipedRemoteAtk, *c, &e->transform(), 5.0f);
  run(1.5f);
  EXPECT_EQ(e->hurt, 0);
  EXPECT_TRUE(boxOf(c).isAvailable()) << "both came home";
  for (const auto& s : boxOf(c).sword) EXPECT_FALSE(s->isInPool());
}

// ---- the count of the box ---------------------------------------------------------------

TEST_F(FlyingSwordTest, AnOldSectionsSwordIsPutAwayOnArrivalAndNotCounted) {
  TestCharacter* c = wielder({0, 0}, 2, 0);
  TestCharacter* e = enemy({8, 0});
  c->changeAtkType(1);
  run(0.5f);
  // Keeps handles to the first set, because the box holds a different list after the switch below.
  const auto oldSet = boxOf(c).sword;
  basicRemoteAtk::startAtk(c->equipedRemoteAtk, *c, &e->transform(), 5.0f);
  // The second sword leaves at about 0.1 s, so both are out when the attack type changes.
  run(0.15f);
  c->changeAtkType(0);
  c->changeAtkType(1);  // a fresh set while the old one is out
  swordBoxBody& box = boxOf(c);
  // The fresh set has sent nothing, so the box is free at once although the old swords are still
  // flying.
  EXPECT_TRUE(box.isAvailable());
  run(1.5f);
  EXPECT_EQ(e->hurt, 2) << "the old swords still struck";
  for (const auto& s : oldSet) EXPECT_TRUE(s->isInPool()) << "put away when they came home";
  EXPECT_EQ(box.returnswd, 0) << "not counted for the new set";
  EXPECT_EQ(box.sword.size(), 2u);
  for (const auto& s : box.sword) EXPECT_FALSE(s->isInPool());
}

TEST_F(FlyingSwordTest, ASwordLostOnItsWayCountsAsHome) {
  TestCharacter* c = wielder({0, 0}, 3, 0);
  TestCharacter* e = enemy({8, 0});
  c->equipedRemoteAtk->enableAtk(*c);
  run(0.5f);
  swordBoxBody& box = boxOf(c);
  basicRemoteAtk::startAtk(c->equipedRemoteAtk, *c, &e->transform(), 5.0f);
  run(0.25f);
  onlySpriteProjectile* lost = box.sword[0].get();
  ASSERT_TRUE(lost->away);
  lost->gameObject().setActive(false);  // switched off from outside while out
  // No step runs in between, so switching the object off reports the loss by itself. Without that
  // count the box would wait for a sword that cannot come back.
  EXPECT_EQ(box.returnswd, 1);
  run(1.5f);
  EXPECT_TRUE(box.isAvailable()) << "the volley ended with the lost sword counted";
}

TEST_F(FlyingSwordTest, TheCountsAsATable) {
  TestCharacter* c = wielder({0, 0}, 3, 0);
  c->equipedRemoteAtk->enableAtk(*c);
  swordBoxBody& box = boxOf(c);
  std::vector<onlySpriteProjectile*> s;
  for (const auto& held : box.sword) s.push_back(held.get());
  // Sets up a volley by hand: the box is busy and three swords count as sent, without any of them
  // flying.
  box.setAvailable(false);
  for (onlySpriteProjectile* one : s) box.addSentSwd(one);
  struct Step {
    int sword;
    bool older;
    bool availableAfter;
    int returnedAfter;
  };
  // Sword 0 comes home and makes the count 1. Sword 1 as an older one leaves it at 1, then as a
  // current one makes it 2. Sword 2 brings it to the 3 that were sent, so the box frees itself and
  // the count reads 0 again.
  const Step table[] = {{0, false, false, 1}, {1, true, false, 1}, {1, false, false, 2}, {2, false, true, 0}};
  for (const Step& t : table) {
    SCOPED_TRACE("sword " + std::to_string(t.sword) + (t.older ? " of an older section" : ""));
    onlySpriteProjectile* one = s[static_cast<size_t>(t.sword)];
    // These swords never flew, so the flag a real flight would have set is set here.
    one->away = true;
    if (t.older) {
      box.returned(*one, true);
      EXPECT_TRUE(one->isInPool());
      // Back out for the rest of the table.
      one->setIdleSword(c, nullptr, {}, nullptr, {}, c->equipedRemoteAtk->section);
    } else {
      box.returned(*one, false);
    }
    EXPECT_EQ(box.isAvailable(), t.availableAfter);
    EXPECT_EQ(box.returnswd, t.returnedAfter);
  }
  box.setActivate(false);
  // Marked busy while switched off, so the last check can show that switching the box on also
  // makes it available.
  box.setAvailable(false);
  box.addSentSwd(s[0]);
  EXPECT_EQ(box.sentSwd, 0) << "a box that is off counts nothing";
  box.setActivate(true);
  EXPECT_TRUE(box.isAvailable());
}

TEST_F(FlyingSwordTest, AnOwnerThatIsSwitchedOffSendsNothingAndKeepsItsBoxFree) {
  TestCharacter* c = wielder({0, 0}, 2, 0);
  TestCharacter* e = enemy({8, 0});
  c->equipedRemoteAtk->enableAtk(*c);
  // A refused start must leave no trace. If the box were marked busy or a sword counted before the
  // owner is checked, no return would ever free it.
  c->gameObject().setActive(false);
  EXPECT_FALSE(basicRemoteAtk::startAtk(c->equipedRemoteAtk, *c, &e->transform(), 5.0f).running());
  EXPECT_TRUE(boxOf(c).isAvailable());
  EXPECT_EQ(boxOf(c).sentSwd, 0);
}

TEST_F(FlyingSwordTest, ANewMapRaisesTheSetAfreshAndFreesTheBox) {
  TestCharacter* c = wielder({0, 0}, 2, 0);
  TestCharacter* e = enemy({8, 0});
  c->changeAtkType(1);
  run(0.5f);
  basicRemoteAtk::startAtk(c->equipedRemoteAtk, *c, &e->transform(), 5.0f);
  // Leaves the volley unfinished, so entering the map has to release a busy box and not just an
  // idle one.
  steps(1);
  ASSERT_FALSE(boxOf(c).isAvailable());
  const auto before = boxOf(c).sword;
  c->enterMapInit({20, 1.45f});
  EXPECT_TRUE(boxOf(c).isAvailable());
  EXPECT_EQ(boxOf(c).sword.size(), 2u);
  // Compares the two lists of handles; being unequal shows that the set was raised anew and not
  // simply kept.
  EXPECT_NE(boxOf(c).sword, before);
}

// ---- flights ---------------------------------------------------------------------------

TEST_F(FlyingSwordTest, AMissileTurnsByTheBlendAtPointSixASecondAndHitsWithinTwo) {
  TestCharacter* c = wielder({0, 0}, 1, 0);
  TestCharacter* e = enemy({12, 0});
  onlySpriteProjectile* s = pooled();
  s->setSword(c, nullptr, {0, 6, 0}, &e->transform(), templatePicture(0), engine::Color::clear(), 7, "hit0", {});
  EXPECT_EQ(s->sprite->sortingOrder, 7);
  EXPECT_EQ(s->exT, explodePosType::self);
  EXPECT_EQ(s->currentForce, (engine::Vec3{1, 1, 0}));
  EXPECT_FLOAT_EQ(s->dmg, c->realDmgCalculate(1.0f));
  const float start = s->transform().rotationZ();
  // The starting angle is random, but a whole number of degrees from 0 to 179.
  EXPECT_EQ(start, std::floor(start));
  EXPECT_LT(start, 180.0f);
  steps(1);
  EXPECT_FLOAT_EQ(s->transform().rotationZ(), start) << "no turn on the first step";
  // From then on each step turns by the share of the way that the progress gives.
  for (int n = 2; n <= 6; ++n) {
    const float before = s->transform().rotationZ();
    // Angle and position are read before the step, because the turn is worked out from where the
    // sword was then.
    const engine::Vec3 at = s->transform().position();
    steps(1);
    const float after = s->transform().rotationZ();
    // The progress grows by 0.012 a step: 1.2 % of the remaining turn on step 2 and 6 % on step 6.
    // The first step has progress 0, hence no turn there.
    const float progress = 0.02f * 0.6f * static_cast<float>(n - 1);
    // Wanted: the way to the aim point (within 1.5 of the target each way,
    // so within 12 degrees of the way to the target) turned by 90.
    const engine::Vec3 to = e->transform().position();
    const float wanted = std::atan2(to.y - at.y, to.x - at.x) * 57.29578f + 90.0f;
    // Brings a difference of angles into the range from -180 up to 180, so that 350 becomes -10.
    // Adding 540 first keeps the argument of fmod positive for the differences met here.
    const auto shortest = [](float d) { return std::fmod(d + 540.0f, 360.0f) - 180.0f; };
    const float turn = shortest(after - before);
    // The aim point may differ from the target by up to 12 degrees, and just the progress's share
    // of that error reaches the turn: 0.72 degrees on step 6.
    EXPECT_NEAR(turn, shortest(wanted - before) * progress, 12.0f * progress + 1e-3f) << "step " << n;
  }
  const float hpBefore = statsOf(e).getcurrenthp();
  engine::Vec3 last{};
  for (int n = 0; n < 400 && !s->isInPool(); ++n) {
    // Noted before each step, since the position is of no use for the distance check once the
    // sword is back in the pool.
    last = s->transform().position();
    steps(1);
  }
  ASSERT_TRUE(s->isInPool());
  steps(2);
  EXPECT_LT(statsOf(e).getcurrenthp(), hpBefore) << "the queued hit landed";
  const engine::Vec3 target = e->transform().position();
  // An offset of 1.5 on both axes is about 2.12 long, which the 2.2 covers. The 2.0 is the
  // distance at which the missile hits.
  EXPECT_LT(std::hypot(last.x - target.x, last.y - target.y), 2.0f + 2.2f) << "within 2 of a point 1.5 off";
}

TEST_F(FlyingSwordTest, AStraightFlightStartsAfterTwoStepsAndHitsWithinOne) {
  TestCharacter* c = wielder({0, 0}, 1, 0);
  TestCharacter* e = enemy({7, 0});
  c->equipedRemoteAtk->enableAtk(*c);
  run(0.5f);
  onlySpriteProjectile* s = boxOf(c).sword[0].get();
  const engine::Vec3 rest = s->transform().position();
  // The false makes the sword not returnable, so after its hit it goes to the pool instead of
  // flying back to its slot.
  s->changeState(objectType::atk, &e->transform(), swordAtkType::straigth, false, 9.0f);
  EXPECT_TRUE(s->away);
  EXPECT_EQ(s->dType, dealDmgType::controller);
  steps(1);
  EXPECT_FALSE(s->straightOn);
  EXPECT_EQ(s->transform().position(), rest) << "still waiting";
  steps(1);
  EXPECT_TRUE(s->straightOn);
  // The wait covers the first step, and the second already moves the sword by 30 * 0.02 = 0.6.
  EXPECT_NEAR(engine::Vec3::distance(s->transform().position(), rest), 30.0f * 0.02f, 1e-3f);
  engine::Vec3 last{};
  for (int n = 0; n < 100 && !s->isInPool(); ++n) {
    last = s->transform().position();
    steps(1);
  }
  ASSERT_TRUE(s->isInPool()) << "not returnable: gone after the hit";
  EXPECT_FALSE(s->straightOn);
  EXPECT_EQ(e->hurt, 1);
  const engine::Vec3 target = e->transform().position();
  // The 30 * 0.02 is there because last was taken before the final step, so the sword may have
  // come up to 0.6 closer before it hit.
  EXPECT_LT(std::hypot(last.x - target.x, last.y - target.y), 1.0f + 1.5f + 30.0f * 0.02f + 0.1f);
}

TEST_F(FlyingSwordTest, AHomingSwordWhoseTargetDiesFadesWhileMovingOn) {
  TestCharacter* c = wielder({0, 0}, 1, 0);
  TestCharacter* e = enemy({15, 0});
  onlySpriteProjectile* s = pooled();
  s->setSword(c, nullptr, {0, 2, 0}, &e->transform(), templatePicture(0), engine::Color::clear(), 7, "hit0", {});
  steps(5);
  kill(e);
  // The sword notices the dead target on this step, so the alpha read next is a fair start for a
  // fade that must fall on each later step.
  steps(1);
  float alpha = s->sprite->color.a;
  engine::Vec3 at = s->transform().position();
  float gone = -1.0f;
  for (int n = 1; n <= 60 && gone < 0; ++n) {
    steps(1);
    // Checked before the alpha is compared: the pool restores it to 1, which would look like a
    // fade running backwards.
    if (s->isInPool()) {
      gone = 0.02f * static_cast<float>(n);
      break;
    }
    EXPECT_LT(s->sprite->color.a, alpha);
    EXPECT_GT(engine::Vec3::distance(s->transform().position(), at), 0.5f) << "still moving";
    alpha = s->sprite->color.a;
    at = s->transform().position();
  }
  // The fade may take from 0.5 s to 1 s, with two steps allowed at each end. The loop's 60 steps,
  // or 1.2 s, leave room for the longest one.
  EXPECT_GE(gone, 0.5f - 0.04f);
  EXPECT_LE(gone, 1.0f + 0.04f);
  EXPECT_EQ(s->sprite->color.a, 1.0f) << "its alpha restored in the pool";
  EXPECT_EQ(e->hurt, 0);
}

TEST_F(FlyingSwordTest, ASwordFlyingHomeIsNeverCutOffAndHoversInItsMirroredSlot) {
  TestCharacter* c = wielder({0, 0}, 2, 0);
  c->equipedRemoteAtk->enableAtk(*c);
  onlySpriteProjectile* s = boxOf(c).sword[1].get();
  // Moves the sword far from its slot, so that idling first means a flight home.
  s->transform().setPosition({8, 5, 0});
  s->changeState(objectType::idle, nullptr, swordAtkType::straigth, false, 0.0f);
  // Two different signs of death are tried. The alive marker being off does not stop a sword on
  // its way home, while the isDied flag set further down sends it to the pool within a step.
  kill(c);  // the wielder is no valid target, not even of itself
  run(0.8f);
  ASSERT_FALSE(s->isInPool());
  const engine::Vec3 slot = c->equipedRemoteAtk->swordPos[1];
  EXPECT_NEAR(s->transform().position().x, c->transform().position().x + slot.x, 1e-3f);
  EXPECT_NEAR(s->transform().position().y, c->transform().position().y + slot.y, 1e-3f);
  EXPECT_EQ(s->transform().rotationZ(), 0.0f) << "upright while hovering";
  c->isDied = true;
  steps(1);
  EXPECT_TRUE(s->isInPool()) << "a dead owner's swords go";
}

// ---- the to-target shot and the look ---------------------------------------------------

TEST_F(FlyingSwordTest, AToTargetShotFliesAtThirtyFiveAndHitsWithinOne) {
  TestCharacter* c = wielder({0, 0}, 1, 0);
  TestCharacter* e = enemy({9, 0});
  onlySpriteProjectile* s = pooled();
  // This and the next line leave values as a previous user might have, so the checks show that
  // setEToTarget sets both fields itself.
  s->exT = explodePosType::feet;  // left by an earlier use
  s->currentForce = {};
  s->setEToTarget(c, &e->transform(), templatePicture(2), "hit0", 6.0f, "swordhit", engine::Color::clear());
  EXPECT_EQ(s->exT, explodePosType::self);
  EXPECT_EQ(s->currentForce, (engine::Vec3{1, 1, 0}));
  EXPECT_EQ(s->transform().position(), c->transform().position());
  steps(1);
  // Unlike the straight sword flight, this shot does not wait: the first step already covers 35 *
  // 0.02 = 0.7.
  EXPECT_NEAR(s->transform().position().x - c->transform().position().x, 35.0f * 0.02f, 1e-3f);
  const float hpBefore = statsOf(e).getcurrenthp();
  engine::Vec3 last{};
  for (int n = 0; n < 60 && !s->isInPool(); ++n) {
    last = s->transform().position();
    steps(1);
  }
  ASSERT_TRUE(s->isInPool());
  steps(2);
  EXPECT_LT(statsOf(e).getcurrenthp(), hpBefore);
  EXPECT_LT(std::abs(last.x - e->transform().position().x), 1.0f + 35.0f * 0.02f);
}

TEST_F(FlyingSwordTest, ALightIsSetOnlyWithLightingOnAndAColour) {
  wielder({0, 0}, 1, 0);
  struct Case {
    bool lightOn;
    engine::Color colour;
    bool set;
  };
  // The two faint colours both add up to 1.6e-5, yet one counts as a colour and the other does
  // not. Their squares add up to 1.28e-10 and 6.4e-11, so a plain sum of the components could not
  // replace the test in hasColour.
  const Case cases[] = {{true, {1, 0, 0, 1}, true},
                        {false, {1, 0, 0, 1}, false},
                        {true, {0, 0, 0, 0}, false},
                        {true, {4e-6f, 4e-6f, 4e-6f, 4e-6f}, false},
                        {true, {8e-6f, 8e-6f, 0, 0}, true}};
  for (const Case& k : cases) {
    central->lightOn = k.lightOn;
    onlySpriteProjectile* s = pooled();
    s->gameObject().setActive(true);
    // Starts from blue, so an untouched material can be told from one that was set.
    s->sprite->material.setColor(kBloom, {0, 0, 1, 1});
    // Two conditions are at work: hasColour is asked here by the caller, while setLight itself has
    // to respect lightOn. In the second case setLight is called and must leave the blue alone.
    if (onlySpriteProjectile::hasColour(k.colour)) s->setLight(k.colour);
    EXPECT_EQ(s->sprite->material.getColor(kBloom), k.set ? k.colour : engine::Color(0, 0, 1, 1));
    s->setDisable();
  }
  central->lightOn = true;
}

TEST_F(FlyingSwordTest, BackInThePoolASwordHasTheTemplatesLook) {
  TestCharacter* c = wielder({0, 0}, 1, 0);
  onlySpriteProjectile* s = pooled();
  s->gameObject().setActive(true);
  ASSERT_NE(s->li, nullptr);
  s->li->setActive(true);
  // Read before the first setLight, as this is the colour the pool has to bring back.
  const engine::Color own = s->sprite->material.getColor(kBloom);
  s->setLight({1, 0, 0, 1});
  s->setLight({0, 1, 0, 1});  // a second colour keeps the template's as the one to restore
  // From here to the last assignment each field gets a value other than its resting one, so a
  // reset that misses a field shows up. The resting order is 1000.
  s->sprite->color = {0.5f, 0.2f, 0.1f, 0.3f};
  s->sprite->sortingOrder = 5;
  s->rtable = true;
  s->dType = dealDmgType::controller;
  s->setDisable();
  EXPECT_TRUE(s->isInPool());
  EXPECT_EQ(s->sprite->color, engine::Color::white());
  EXPECT_EQ(s->sprite->sortingOrder, 1000);
  EXPECT_EQ(s->sprite->material.getColor(kBloom), own);
  EXPECT_FALSE(s->li->activeSelf());
  EXPECT_FALSE(s->rtable);
  EXPECT_EQ(s->dType, dealDmgType::other);
  (void)c;
}

}  // namespace
