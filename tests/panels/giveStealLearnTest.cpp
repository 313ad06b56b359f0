/*
 * Checks how an NPC answers a gift, a theft and a request to be taught, first as plain rules on
 * numbers and then with a resident and the player in a loaded world. The managers turn the rules
 * into an npcAnswer: a text key, what follows the talk and, if something is earned, a payout. A
 * gift changes bags at once on both sides, whereas a theft takes from the NPC at once and leaves
 * the player's share in the payout. The last test goes the whole way from the talk through the
 * panel and back into the talk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "model/attributeModifier.h"
#include "model/characterRecords.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcStats.h"
#include "panels/giveStealManager.h"
#include "panels/giveStealRules.h"
#include "panels/learnManager.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "npc/NpcInteraction.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/PopulationFixture.h"
#include "world/TaskAssets.h"

namespace {

// ---- The rules as tables -------------------------------------------------------------

TEST(giveStealRules, GiftPointsByTheNpcsBandTheItemsBandAndRank) {
  struct row {
    int npcLevel, reqLevel, rank, points;
  };
  // Bands are 20 levels wide. The points are the item's band plus twice its rank, plus 2 if the
  // item is in the NPC's band or above it, or 1 if it is one band below. For NPC level 45, band 2,
  // an item of level 20 and rank 1 gives 1 + 2 + 1 = 4.
  for (const row& r : std::vector<row>{{45, 19, 3, 0},   // more than a band below the NPC's: worthless
                                       {45, 20, 1, 4},   // 1 + 2 + 1, below the NPC's band
                                       {45, 40, 2, 8},   // 2 + 4 + 2, in the NPC's band
                                       {45, 60, 0, 5},   // 3 + 0 + 2, above it
                                       {10, 0, 0, 2},    // band 0 gives from level 0 on
                                       {20, 0, 1, 3}})   // band 1: -20 + 20 = 0 is not above 0
    EXPECT_EQ(giveStealRules::giftPoints(r.npcLevel, r.reqLevel, r.rank), r.points)
        << "NPC " << r.npcLevel << ", item " << r.reqLevel << " rank " << r.rank;
}

TEST(giveStealRules, ATheftSucceedsOnlyAgainstAWeakerNpcForALooseItemBelowLevel80) {
  using giveStealRules::stealResult;
  // The figures are maximum health, level and attack, in that order. Each victim that is too
  // strong below beats the thief in just one of them, so each comparison is tested by itself.
  const giveStealRules::fighter thief{100.0f, 30, 50.0f};
  struct row {
    giveStealRules::fighter victim;
    bool equipped;
    int reqLevel, points;
    stealResult result;
  };
  // A theft needs an overpowered victim, a loose item and an item level below 80. Points from 50
  // on change the answer to its milder form, except for an item of level 80, where even 99 points
  // end in a fight.
  const std::vector<row> rows{
      {{100.0f, 30, 50.0f}, false, 10, 0, stealResult::success},            // equal is not stronger
      {{90.0f, 20, 40.0f}, false, 79, 49, stealResult::success},
      {{90.0f, 20, 40.0f}, false, 10, 50, stealResult::successRelative},   // close from 50 on
      {{101.0f, 20, 40.0f}, false, 10, 0, stealResult::caughtFight},       // more health
      {{90.0f, 31, 40.0f}, false, 10, 0, stealResult::caughtFight},        // a higher level
      {{90.0f, 20, 51.0f}, false, 10, 0, stealResult::caughtFight},        // more attack
      {{90.0f, 20, 51.0f}, false, 10, 50, stealResult::caughtRelative},    // a close NPC only scolds
      {{90.0f, 20, 40.0f}, true, 10, 0, stealResult::caughtFight},         // worn: always caught
      {{90.0f, 20, 40.0f}, true, 10, 80, stealResult::caughtRelative},
      {{90.0f, 20, 40.0f}, false, 80, 0, stealResult::caughtFight},        // level 80: never stolen
      {{90.0f, 20, 40.0f}, false, 80, 99, stealResult::caughtFight},       // and always a fight
  };
  for (const row& r : rows) {
    // The comparison of strength is a separate step whose result goes into the rule, so a row
    // fails if either of the two is wrong.
    const bool overpowers = giveStealRules::canOverpower(thief, r.victim);
    EXPECT_EQ(giveStealRules::steal(overpowers, r.equipped, r.reqLevel, r.points), r.result)
        << "victim hp " << r.victim.maxHp << " lv " << r.victim.level << " atk " << r.victim.atk << ", worn "
        << r.equipped << ", item " << r.reqLevel << ", P " << r.points;
  }
  // These keys pick the NPC's line of talk, so they have to match the text table letter for
  // letter.
  EXPECT_EQ(giveStealRules::stealKey(stealResult::success), "stealsuccess");
  EXPECT_EQ(giveStealRules::stealKey(stealResult::successRelative), "stealsuccessrelative");
  EXPECT_EQ(giveStealRules::stealKey(stealResult::caughtFight), "stealfail");
  EXPECT_EQ(giveStealRules::stealKey(stealResult::caughtRelative), "stealfailedrelative");
}

TEST(giveStealRules, ATeacherAsksPointsByTheSkillsBand) {
  // Each band of 20 levels costs 20 points more: level 19 is in band 0 and needs 20, level 20
  // needs 40, and level 99 is in band 4 and needs 100.
  for (const auto& [lvReq, points] : std::vector<std::pair<int, int>>{{0, 20}, {19, 20}, {20, 40}, {60, 80}, {99, 100}})
    EXPECT_EQ(giveStealRules::learnPointsNeeded(lvReq), points) << "skill of level " << lvReq;
}

// ---- In the world: a resident and the player ----------------------------------------------

class giveStealWorldTest : public world_test::PopulationTest {
 protected:
  // Enters the world and loads a map with a single ally. The population and the ally list are set
  // before the load, which spawns from them. Returns null if nobody appears in time or the spawned
  // character is of another type, so a caller has to check the result first.
  NpcControllerv4* resident() {
    enterWorld();
    makePopulation(1);
    own = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}));
    own->setAllyList({1});
    load(own);
    if (!untilPopulated()) return nullptr;
    frames(10);
    return spawner()->spawnedNpc.empty() ? nullptr : dynamic_cast<NpcControllerv4*>(spawner()->spawnedNpc[0].get());
  }
  PlayerControllerv4* thePlayer() const { return db->getPlayer(); }
  // Raises health and attack, two of the three figures a theft compares. The third, the level, is
  // set by the tests themselves. The modifiers are flat and add up if this is called again on the
  // same stats.
  static void strengthen(CharacterStats& s, float by) {
    for (attributeCate c : {attributeCate::hp, attributeCate::atk})
      s.allStats.addModifier(std::make_shared<attributeModifier>(by, c, modifierType::flat, modifierSource::text("test")));
  }
  // Sets the points that the rules read as closeness, the P in the failure messages.
  static void setPoints(CharacterStats& npc, int points) {
    npc.setRelationShipInfo({relationship(0, points, relationshipType::friend_)});
  }
  // An owned copy of the first template of the family.
  static std::shared_ptr<Things> owned(bool equipment) {
    const ItemDatabase* items = ItemDatabase::current();
    if (!items) return nullptr;
    const auto list = equipment ? items->equipmentFac.getDatabase() : items->materialFac.getDatabase();
    return list.empty() || !list.front() ? nullptr : list.front()->cloneObject();
  }
  // Adds up amounts by identity and not by pointer, since a bag may merge an item into a stack it
  // already has. Entries without an identity are not counted.
  static std::int64_t held(const CharacterStats& s, const std::shared_ptr<Things>& item) {
    std::int64_t n = 0;
    for (const auto& t : s.inventory.elements())
      if (t && t->getIdentity() && item->getIdentity() && *t->getIdentity() == *item->getIdentity()) n += t->amount;
    return n;
  }
  // Keeps the map alive for as long as the test runs.
  std::shared_ptr<MapObject> own;
};

TEST_F(giveStealWorldTest, AGiftIsWorthItsPointsOnceAYearAndChangesHands) {
  NpcControllerv4* n = resident();
  ASSERT_NE(n, nullptr);
  PlayerControllerv4* p = thePlayer();
  ASSERT_NE(p, nullptr);
  auto* npcStats = dynamic_cast<NpcStats*>(n->getAttachedStats());
  ASSERT_NE(npcStats, nullptr);
  // Level 45 puts the NPC in band 2, as in the table of gift points, so the expected numbers can
  // be taken from there.
  npcStats->lv = 45;
  npcStats->setDoneGive(false);
  struct row {
    int reqLevel, rank;
    std::string key;
    int emotion;
  };
  // The second and third rows earn 1 + 2 + 1 = 4 and 2 + 4 + 2 = 8 points. The first earns 0 by
  // the rule, yet its payout carries 1.
  for (const row& r : std::vector<row>{{19, 0, "givegarbage", 1}, {20, 1, "thankforgift", 4}, {40, 2, "thankforgift", 8}}) {
    // A gift sets this mark, so without the reset the second row would be turned away.
    npcStats->setDoneGive(false);
    std::shared_ptr<Things> gift = owned(false);
    ASSERT_NE(gift, nullptr);
    gift->amount = 5;
    // The bag stacks it with what it holds: the stack is the gift.
    gift = p->takeItem(gift);
    ASSERT_NE(gift, nullptr);
    // Level and rank are written after the item is in the bag, because the stack that comes back
    // may be another object than the one handed in.
    gift->reqlv = r.reqLevel;
    gift->rank = r.rank;
    const std::int64_t before = held(*p->stats, gift);
    const std::int64_t npcBefore = held(*npcStats, gift);
    const npcAnswer a = giveManager::give(*n, *p, gift, 3);
    EXPECT_EQ(a.key, r.key) << "item of level " << r.reqLevel;
    EXPECT_EQ(a.after, interactionType::reward) << "the point of a worthless gift is handed over as well";
    ASSERT_TRUE(a.payout.has_value());
    EXPECT_EQ(a.payout->emoPoint, r.emotion);
    EXPECT_EQ(held(*p->stats, gift), before - 3);
    EXPECT_EQ(held(*npcStats, gift), npcBefore + 3) << "a fresh item of the amount";
    EXPECT_TRUE(npcStats->getDoneGive());
  }
  // A second gift in the year: nothing changes hands.
  std::shared_ptr<Things> again = p->takeItem(owned(false));
  ASSERT_NE(again, nullptr);
  const std::int64_t before = held(*p->stats, again);
  // The mark from the last row is still set, and nothing clears it here.
  const npcAnswer a = giveManager::give(*n, *p, again, 1);
  EXPECT_EQ(a.key, "givedthisyear");
  EXPECT_EQ(a.after, interactionType::normaltalk);
  EXPECT_FALSE(a.payout.has_value());
  EXPECT_EQ(held(*p->stats, again), before);
}

TEST_F(giveStealWorldTest, AGiftOfEquipmentIsThePieceItself) {
  NpcControllerv4* n = resident();
  ASSERT_NE(n, nullptr);
  PlayerControllerv4* p = thePlayer();
  auto* npcStats = dynamic_cast<NpcStats*>(n->getAttachedStats());
  ASSERT_NE(npcStats, nullptr);
  npcStats->setDoneGive(false);
  std::shared_ptr<Things> piece = p->takeItem(owned(true));
  ASSERT_NE(piece, nullptr);
  const npcAnswer a = giveManager::give(*n, *p, piece, 1);
  // The level and rank of the first piece in the database are not fixed by this test, so it rules
  // out the refusal and leaves open which of the other answers comes.
  EXPECT_NE(a.key, "givedthisyear");
  const auto& theirs = npcStats->inventory.elements();
  // Searches for the pointer: a copy with the same identity would fail here, although held would
  // count it.
  EXPECT_NE(std::find(theirs.begin(), theirs.end(), piece), theirs.end()) << "the very piece, not a copy";
  const auto& mine = p->stats->inventory.elements();
  EXPECT_EQ(std::find(mine.begin(), mine.end(), piece), mine.end());
}

TEST_F(giveStealWorldTest, StealingFromAWeakerNpcTakesTheAmountAtOnceAndPaysTheCopyAfterTheTalk) {
  NpcControllerv4* n = resident();
  ASSERT_NE(n, nullptr);
  PlayerControllerv4* p = thePlayer();
  CharacterStats* victim = n->getAttachedStats();
  ASSERT_NE(victim, nullptr);
  // Together with the added health and attack this puts the player ahead in all three figures, so
  // the outcome depends on the item and the points.
  p->stats->lv = victim->lv + 10;
  strengthen(*p->stats, 1.0e6f);
  struct row {
    int points;
    std::string key;
  };
  // 49 and 50 stand on both sides of the limit from which an NPC counts as close.
  for (const row& r : std::vector<row>{{0, "stealsuccess"}, {49, "stealsuccess"}, {50, "stealsuccessrelative"}}) {
    setPoints(*victim, r.points);
    std::shared_ptr<Things> loot = owned(false);
    ASSERT_NE(loot, nullptr);
    loot->amount = 4;
    loot = n->takeItem(loot);
    // 79 is the highest level that can still be stolen.
    loot->reqlv = 79;
    const std::int64_t theirs = held(*victim, loot);
    const std::int64_t mine = held(*p->stats, loot);
    const npcAnswer a = stealManager::steal(*n, *p, loot, 3);
    EXPECT_EQ(a.key, r.key) << "P " << r.points;
    EXPECT_EQ(a.after, interactionType::reward);
    EXPECT_FALSE(a.fight);
    ASSERT_TRUE(a.payout.has_value());
    // A theft that succeeds costs goodwill too, the same 20 points whether the NPC is close or
    // not.
    EXPECT_EQ(a.payout->emoPoint, -20);
    ASSERT_EQ(a.payout->rewardItems.size(), 1u);
    // The stolen amount travels in the payout, and the talk's reward step hands it over. Giving it
    // to the player here as well would double it.
    EXPECT_EQ(a.payout->rewardItems[0].amount, 3);
    EXPECT_EQ(held(*victim, loot), theirs - 3) << "the NPC loses the amount at once";
    EXPECT_EQ(held(*p->stats, loot), mine) << "the player gets it only after the talk";
  }
}

TEST_F(giveStealWorldTest, ACaughtThiefIsFoughtUnlessTheNpcIsClose) {
  NpcControllerv4* n = resident();
  ASSERT_NE(n, nullptr);
  PlayerControllerv4* p = thePlayer();
  CharacterStats* victim = n->getAttachedStats();
  p->stats->lv = victim->lv + 10;
  strengthen(*p->stats, 1.0e6f);
  struct row {
    bool equipped;
    int reqLevel, points;
    bool npcStronger;
    std::string key;
    bool fight;
  };
  // The rows with a stronger NPC stand last, because the level raised for them is not lowered
  // again.
  const std::vector<row> rows{{true, 10, 0, false, "stealfail", true},
                              {true, 10, 60, false, "stealfailedrelative", false},
                              {false, 80, 60, false, "stealfail", true},
                              {false, 10, 0, true, "stealfail", true},
                              {false, 10, 50, true, "stealfailedrelative", false}};
  for (const row& r : rows) {
    setPoints(*victim, r.points);
    // One level more is enough: the player still leads by far in health and attack, but has to
    // match or beat all three figures.
    if (r.npcStronger) victim->lv = p->stats->lv + 1;
    std::shared_ptr<Things> loot = owned(false);
    loot->amount = 2;
    loot = n->takeItem(loot);
    loot->reqlv = r.reqLevel;
    // Both fields are written in every row, since the bag may give back the same stack with the
    // values of the row before.
    loot->equiped = r.equipped;
    const std::int64_t theirs = held(*victim, loot);
    const npcAnswer a = stealManager::steal(*n, *p, loot, 1);
    EXPECT_EQ(a.key, r.key) << "worn " << r.equipped << ", level " << r.reqLevel << ", P " << r.points;
    EXPECT_EQ(a.fight, r.fight);
    // A fight is forced on the player, while a scolding returns to ordinary talk.
    EXPECT_EQ(a.after, r.fight ? interactionType::force : interactionType::normaltalk);
    EXPECT_FALSE(a.payout.has_value());
    EXPECT_EQ(held(*victim, loot), theirs) << "nothing is taken";
  }
}

TEST_F(giveStealWorldTest, ATeacherAnswersByTheSkillsLevelAndThePoints) {
  NpcControllerv4* n = resident();
  ASSERT_NE(n, nullptr);
  PlayerControllerv4* p = thePlayer();
  CharacterStats* teacher = n->getAttachedStats();
  auto definition = std::make_shared<oneSkill>();
  // The skill is built by hand and is not taken from the database, so its level can be changed
  // from row to row.
  definition->index = 9999;
  definition->skillOnLevel.push_back(std::make_shared<atk>());
  struct row {
    int lvReq, points;
    std::string key;
  };
  // Level 60 needs 80 points and level 0 needs 20, each tried at the limit and one below. Level 40
  // is refused with 0 points and with 100 alike, so that check comes before the points are
  // counted.
  for (const row& r : std::vector<row>{{60, 80, "oklearn"}, {60, 79, "learnnotenough"}, {0, 20, "oklearn"},
                                       {0, 19, "learnnotenough"}, {40, 0, "tooadvanced"}, {40, 100, "tooadvanced"}}) {
    definition->lvReq = r.lvReq;
    setPoints(*teacher, r.points);
    const learnManager::decision d = learnManager::decide(*teacher, *p->stats, *definition);
    EXPECT_EQ(d.answer.key, r.key) << "skill of level " << r.lvReq << ", P " << r.points;
    EXPECT_FALSE(d.inform);
    if (r.key == "oklearn") {
      EXPECT_EQ(d.answer.after, interactionType::reward);
      ASSERT_TRUE(d.answer.payout.has_value());
      // The payout holds the definition's own first entry, not a clone of it.
      EXPECT_EQ(d.answer.payout->skillReward, definition->skillOnLevel.front()) << "the first level";
    } else {
      EXPECT_EQ(d.answer.after, interactionType::normaltalk);
      EXPECT_FALSE(d.answer.payout.has_value());
    }
    if (r.key == "learnnotenough") {
      // The number is wrapped in colour markup, so the test looks for it inside the text and does
      // not compare the whole string.
      EXPECT_NE(d.answer.dict.at("pts").find(std::to_string(giveStealRules::learnPointsNeeded(r.lvReq))), std::string::npos);
      EXPECT_NE(d.answer.dict.at("pts").find("#FF8800"), std::string::npos) << "in the damage colour";
    }
  }
  // A skill of the same index already known.
  auto known = std::make_shared<atk>();
  // A skill counts as known by its index. This object is a different one from the first level in
  // the definition.
  known->index = definition->index;
  p->stats->skillinv.Add(known);
  definition->lvReq = 0;
  // Level 0 and 100 points would be accepted otherwise, so the refusal can come only from the
  // known skill.
  setPoints(*teacher, 100);
  const learnManager::decision d = learnManager::decide(*teacher, *p->stats, *definition);
  EXPECT_EQ(d.answer.key, "youhavelearned");
  EXPECT_TRUE(d.inform);
  EXPECT_FALSE(d.answer.payout.has_value());
}

TEST_F(giveStealWorldTest, TheStealOptionOpensThePanelOnTheNpcsBagAndTheNpcAnswersInItsTalk) {
  NpcControllerv4* n = resident();
  ASSERT_NE(n, nullptr);
  PlayerControllerv4* p = thePlayer();
  CharacterStats* victim = n->getAttachedStats();
  p->stats->lv = victim->lv + 10;
  strengthen(*p->stats, 1.0e6f);
  setPoints(*victim, 0);
  std::shared_ptr<Things> loot = owned(false);
  loot->amount = 3;
  loot = n->takeItem(loot);
  loot->reqlv = 1;
  ASSERT_NE(db->tasks, nullptr);
  NpcInteraction* talk = n->GetInteraction();
  ASSERT_NE(talk, nullptr);
  ASSERT_TRUE(talk->playerStartDialog(p, true, db->tasks->get("TASK/steal")));
  frames(5);
  canvasManager* ui = db->canvas.get();
  EXPECT_EQ(ui->getCurrentPanel(), canvasManager::kSteal);
  // Skips panels that are being destroyed and those without a canvas, so the one found is live and
  // set up.
  engine::GameObject* found = ui->gameObject().findInTree(
      [](engine::GameObject& o) { return !o.isDestroying() && o.get<stealManager>() && o.get<stealManager>()->canvas; });
  ASSERT_NE(found, nullptr);
  stealManager* panel = found->get<stealManager>();
  EXPECT_EQ(panel->npc.get(), static_cast<CharacterControllerv1*>(n)) << "the talk's owner";
  panel->evaluateSteal(n, loot);
  // Confirms an amount of 2 for the item picked in the line above, as the amount note would.
  ASSERT_TRUE(panel->evaluateFromNote(2));
  frames(3);
  EXPECT_EQ(ui->getCurrentPanel(), -1) << "the panel closed";
  ASSERT_NE(DialogManagerv2::ins, nullptr);
  EXPECT_TRUE(DialogManagerv2::ins->getDialogOn());
  // The first entry is empty and the second is the NPC's answer, so the talk goes on from the
  // result of the theft.
  EXPECT_EQ(DialogManagerv2::ins->currentDialog.getList(), (std::vector<std::string>{"", "stealsuccess"}));
  // 3 - 2 = 1. This counts on the resident having had none of this item before.
  EXPECT_EQ(held(*victim, loot), 1);
}

}  // namespace
