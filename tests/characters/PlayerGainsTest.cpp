// What the player gains and loses outside a fight, with the lines the HUD
// floats: gold, items, storage rings, skills, pets, rewards, relationships,
// the obelisk's upgrade; its team button and duels; and the reading of a
// skill book. In the real town, stepped by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Controller2D.h"
#include "characters/PetStats.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "npc/Team.h"
#include "skills/atk.h"
#include "skills/learningUI.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "toolbox/UILine.h"
#include "world/DialogManagerv2.h"
#include "world/TaskMission.h"
#include "world/WorldFixture.h"
#include "world/reward.h"

namespace {

// Adds nothing to its base; it only provides a plain actor that can be put into a team.
class teammate : public Controller2D {};

class PlayerGainsTest : public world_test::WorldTest {
 protected:
  // The 30 frames, 0.6 s, let the lines of the entry appear. The snapshot taken afterwards keeps
  // them from being reported as new by the first call of newLines.
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    p = player();
    ASSERT_NE(p, nullptr);
    frames(30);
    shownBefore = shownLines();
  }

  PlayerStats& stats() { return *p->stats; }

  // The table is loaded on the spot, so the text is there without stepping a frame. A missing
  // entry comes back as its key in angle brackets, which makes the failed comparison easy to read.
  static std::string en(const std::string& table, const std::string& key) {
    engine::StringTables* strings = engine::StringTables::current();
    strings->loadNow(table);
    return strings->findEntry(table, key).value_or("<" + key + ">");
  }

  // Every line the HUD was asked to float since the test began, in order.
  std::vector<std::string> shownLines() {
    // A snapshot of what is present now: first the lines still waiting in the two queues, then the
    // texts of the active line objects. A line that has left both is no longer in it.
    std::vector<std::string> all;
    if (const UIObjectPool* pool = UIObjectPool::sharedI)
      for (const auto* queue : {&pool->lines, &pool->statusLines})
        if (*queue)
          for (const ALINE& l : **queue) all.push_back(l.line);
    // Line objects that are switched off may still carry an old text, so only active ones count.
    for (UILine* l : scene().findObjectsOfType<UILine>())
      if (l->gameObject().activeInHierarchy() && l->linetxt) all.push_back(l->linetxt->text());
    return all;
  }
  // The lines floated since the last call (after a frame for the lookups).
  std::vector<std::string> newLines() {
    // Lines are compared by their text. One that repeats a text from the last snapshot is not
    // reported, and every call replaces the snapshot, so a caller that needs the lines twice has
    // to keep the result.
    frames(2);
    std::vector<std::string> now = shownLines();
    std::vector<std::string> fresh;
    for (const std::string& line : now)
      if (std::find(shownBefore.begin(), shownBefore.end(), line) == shownBefore.end()) fresh.push_back(line);
    shownBefore = now;
    return fresh;
  }
  // A part of the line is enough, so callers can look for a word without spelling out its colour
  // marks.
  static bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&text](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  // Serves both as an item to hand over and as a key for findStack. As a key its amount does not
  // matter: material(2, 1) also finds a stack of three.
  std::shared_ptr<Things> material(int index, std::int64_t amount) {
    std::shared_ptr<Things> m = db->itemDatabase->getItem(materialIdentity(ThingType::material, index, materialType::material));
    m->amount = amount;
    return m;
  }

  // A clone of the first level entry, or null for an index without a definition, so the database
  // entry itself is never handed to the player.
  std::shared_ptr<atk> skill(int index) {
    const std::shared_ptr<oneSkill> def = db->getOneSkill(index);
    return def ? def->getAtkByLv(0)->clone() : nullptr;
  }

  PlayerControllerv4* p = nullptr;
  std::vector<std::string> shownBefore;
};

// ---- Gold ------------------------------------------------------------------------------

TEST_F(PlayerGainsTest, GoldFloatsItsAmountIconAndNameInItsColour) {
  const std::int64_t gold = stats().getGold();
  // An amount of zero is dropped before anything is shown or booked.
  p->takeGold(0, true, 0);
  EXPECT_TRUE(newLines().empty()) << "nothing at all for 0";
  EXPECT_EQ(stats().getGold(), gold);

  // Type 0 is gold and type 1 spirit stones. The first row pays in 1500, which also covers the 500
  // taken by the second.
  const struct {
    std::int64_t amount;
    int type;
    const char* sign;
    const char* key;
    const char* colour;
  } cases[] = {
      {1500, 0, "+", "gold", StaticTool::goldColor},
      {-500, 0, "-", "gold", StaticTool::goldColor},
      {3, 1, "+", "gold1", StaticTool::expColor},
  };
  for (const auto& c : cases) {
    const std::int64_t goldBefore = stats().getGold();
    const std::int64_t stonesBefore = stats().getGold1();
    const std::int64_t earned = stats().EarnGem;
    p->takeGold(c.amount, true, c.type);
    // The sign is put in front by hand and the number is formatted from its absolute value, so
    // -500 reads as a minus followed by the text for 500 and not as two signs.
    const std::string expected = StaticTool::coloring(
        c.sign + StaticTool::numBeautify(static_cast<float>(std::llabs(c.amount)), 4) + " " +
            StaticTool::getTextSprite(c.key) + "(" + en("UI", c.key) + ")",
        c.colour);
    const auto lines = newLines();
    EXPECT_TRUE(has(lines, expected)) << expected;
    if (c.type == 0) {
      EXPECT_EQ(stats().getGold(), goldBefore + c.amount);
    } else {
      EXPECT_EQ(stats().getGold1(), stonesBefore + c.amount);
      EXPECT_EQ(stats().EarnGem, earned + c.amount) << "through the stats' own spirit-stone count";
    }
  }
}

// ---- Items ---------------------------------------------------------------------------------

TEST_F(PlayerGainsTest, AMaterialTakenCountsForGatheringAndFloatsReceived) {
  auto gather = std::make_shared<TaskMission>();
  gather->index = 40;
  gather->mType = MissionType::killpick;
  killpickSubMission pick;
  pick.subMType = killpickSubType::pick;
  // Index 0 is the material handed over below. Five are wanted and four are given, so the task
  // stays open while its count is read.
  pick.targetIndex = 0;
  pick.targetAmount = 5;
  gather->kpSetting.subMission = {pick};
  // The task is taken before the items, so that each gain is counted as it arrives.
  p->takeTask(gather);
  p->takeItem(material(0, 2));
  p->takeItem(material(0, 2));
  // The count follows what is held after both gifts, 2 + 2 = 4, not the size of the last one.
  EXPECT_EQ(gather->kpSetting.subMission[0].currentAmount, 4) << "the amount now held";
  const auto lines = newLines();
  EXPECT_TRUE(has(lines, en("UI", "received") + " ")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has(lines, en("Item", "spiritgrass")));

  p->removeItem(stats().findStack(*material(0, 1)), 3, true);
  const auto lost = newLines();
  EXPECT_TRUE(has(lost, en("UI", "lost") + " ")) << ::testing::PrintToString(lost);
  // The stack is looked up again for the one piece left, 4 - 3 = 1. The last argument decides
  // whether the loss is shown.
  p->removeItem(stats().findStack(*material(0, 1)), 1, false);
  EXPECT_FALSE(has(newLines(), en("UI", "lost"))) << "without the effect nothing shows";
}

TEST_F(PlayerGainsTest, ARingPaysItsEntriesHalfASecondApartAndAnEmptyOneSaysSo) {
  auto ring = db->itemDatabase->getStoreRing();
  ASSERT_NE(ring, nullptr);
  auto coins = db->itemDatabase->getGold();
  coins->amount = 100;
  // Three entries make both intervals visible: the coins at 0 s, one material at 0.5 s and the
  // other at 1 s.
  ring->setStoring({coins, material(0, 1), material(1, 1)});
  const std::int64_t gold = stats().getGold();
  p->takeStoring(ring);
  EXPECT_EQ(stats().getGold(), gold + 100) << "the first at once";
  EXPECT_EQ(stats().findStack(*material(0, 1)), nullptr);
  frames(20, 0.02f);  // 0.4 s
  EXPECT_EQ(stats().findStack(*material(0, 1)), nullptr);
  // 26 frames so far, 0.52 s: just past the second payment and well before the third. The 25
  // frames that follow bring it to 51, or 1.02 s.
  frames(6, 0.02f);  // 0.52 s
  EXPECT_NE(stats().findStack(*material(0, 1)), nullptr) << "the second at 0.5 s";
  EXPECT_EQ(stats().findStack(*material(1, 1)), nullptr);
  frames(25, 0.02f);  // 1.02 s
  EXPECT_NE(stats().findStack(*material(1, 1)), nullptr) << "the third at 1 s";

  // The result is dropped on purpose. The call moves the snapshot past the lines of the first
  // ring, so that only those of the empty one are new.
  newLines();
  auto empty = db->itemDatabase->getStoreRing();
  p->takeStoring(empty);
  EXPECT_TRUE(has(newLines(), en("UI", "emptyring")));
}

// ---- Skills and pets -----------------------------------------------------------------------

TEST_F(PlayerGainsTest, ANewSkillFloatsLearnedWithItsLevelAndAKnownOneAlreadyLearned) {
  int index = -1;
  for (size_t n = 0; n < db->skillDatabase.size() && index < 0; ++n) {
    const auto& def = db->skillDatabase[n];
    // Takes the first skill of type 0 that has a level requirement and that this character may
    // learn now, so the test does not depend on a fixed index.
    if (def && def->type == 0 && def->lvReq > 0 && stats().checkLearnable(*def->getAtkByLv(0))) index = static_cast<int>(n);
  }
  ASSERT_GE(index, 0);
  const std::shared_ptr<oneSkill> def = db->getOneSkill(index);
  // The skill is built from entry 0 of its levels, which the line shows as level 1. The required
  // level appears only in the colour.
  EXPECT_TRUE(p->addSkill(skill(index)));
  // The skill's own level, never the level a character needs for it.
  const std::string expected =
      en("UI", "learned") + " " +
      StaticTool::coloring("Lv 1 " + en("skill", def->skillName), StaticTool::getStringLvColor(def->lvReq));
  const std::vector<std::string> lines = newLines();
  EXPECT_TRUE(has(lines, expected)) << expected;
  // With a requirement of 1 both levels would read the same, so there is nothing to tell apart.
  // The blank after the number keeps a search for level 5 from matching 50.
  if (def->lvReq != 1) {
    for (const std::string& line : lines)
      EXPECT_EQ(line.find("Lv " + std::to_string(def->lvReq) + " "), std::string::npos) << line;
  }
  EXPECT_FALSE(p->addSkill(skill(index)));
  EXPECT_TRUE(has(newLines(), en("UI", "alreadylearned")));
}

TEST_F(PlayerGainsTest, AFullPetInventoryCatchesNothing) {
  // Filled until the stats themselves report it full, so the test holds for any capacity.
  while (!stats().isPetInvFull()) {
    auto pet = std::make_shared<PetStats>();
    pet->index = 0;
    stats().Add(pet, true);
  }
  const size_t held = stats().petInv.size();
  auto wild = std::make_shared<PetStats>();
  // A different index from the pets already held, so the refusal cannot be put down to a
  // duplicate.
  wild->index = 1;
  EXPECT_FALSE(p->addPet(wild));
  EXPECT_EQ(stats().petInv.size(), held);
  EXPECT_TRUE(has(newLines(), en("UI", "invfull")));
}

// ---- Tasks and rewards ---------------------------------------------------------------------

TEST_F(PlayerGainsTest, ADeliveryIsCompletedAtOnceAndAMainMissionStartsTheGuide) {
  auto letter = std::make_shared<TaskMission>();
  letter->index = 2;
  letter->missionMAINTYPE = 1;
  letter->mType = MissionType::delivery;
  letter->taskRewardDistributor = 0;
  // Character 0 hands out the reward for the letter. Placing it on map 8 gives the guide somewhere
  // to lead.
  maps->getMap(8)->npcAlly.push_back(0);
  // The capture has to exist before the task is taken, since it is there to collect what is logged
  // during that call.
  engine::LogCapture log;
  p->takeTask(letter);
  EXPECT_TRUE(p->MainCompleted) << "a delivery is done the moment it is taken";
  EXPECT_TRUE(log.contains("Tasks of the NPCs handed out again"));
  // An ASSERT and not an EXPECT, because the next line reads through the optional.
  ASSERT_TRUE(maps->pathFindTarget.has_value()) << "a main mission starts the guide";
  EXPECT_EQ(maps->pathFindTarget->targetType, MyObjectType::character);
}

TEST_F(PlayerGainsTest, ARewardPaysInThePartsOrderAndOnlyTheHighestMainAdvances) {
  auto mission = [](int index) {
    auto m = std::make_shared<TaskMission>();
    m->index = index;
    m->missionMAINTYPE = 1;
    m->mType = MissionType::smain;
    return m;
  };
  auto highest = mission(7);
  // The inventory is set directly, without takeTask, so that nothing but the hand-in is logged and
  // counted.
  stats().taskinv = {highest};
  stats().currentMainM = 7;
  reward pay;
  pay.gold = 250;
  pay.exp = 10;
  pay.rewardItems.emplace_back(*material(2, 1), 3);
  const std::int64_t gold = stats().getGold();
  engine::LogCapture log;
  p->takeReward(*highest, pay, nullptr);
  EXPECT_TRUE(log.contains("Main mission 7 handed in"));
  EXPECT_TRUE(log.contains("Tasks of the NPCs handed out again"));
  EXPECT_TRUE(stats().taskinv.empty());
  EXPECT_EQ(stats().getGold(), gold + 250);
  const auto lines = newLines();
  EXPECT_TRUE(has(lines, StaticTool::sizing(en("TASK", "missioncolorcomplete"), 20))) << ::testing::PrintToString(lines);
  // The items are looked for only after newLines has stepped two frames, which gives the last part
  // of the reward time to arrive.
  ASSERT_NE(stats().findStack(*material(2, 1)), nullptr) << "the items after the rest";
  EXPECT_EQ(stats().findStack(*material(2, 1))->amount, 3);

  auto lower = mission(3);
  auto top = mission(9);
  stats().taskinv = {lower, top};
  // Cleared so that the messages of the first hand-in cannot stand in for the second.
  log.clear();
  p->takeReward(*lower, reward{}, nullptr);
  EXPECT_FALSE(log.contains("Main mission 3 handed in")) << "below the highest: no advance";
  // Mission 3 is handed in while 9 is held. It leaves the inventory, so the lookup gives null, but
  // the main story does not move on; mission 9 has to stay.
  EXPECT_EQ(stats().checkNotDuplicate(*lower), nullptr) << "but it is removed";
  EXPECT_NE(stats().checkNotDuplicate(*top), nullptr);
}

TEST_F(PlayerGainsTest, PointsWithoutAGiverChangeNoRelationshipAndSaySo) {
  reward pay;
  // Five points and a null giver: there is nobody whose relationship could change, and the log
  // note is how that case shows itself.
  pay.emoPoint = 5;
  taskNormal talk;
  engine::LogCapture log;
  p->takeReward(talk, pay, nullptr);
  EXPECT_TRUE(log.contains("has no giver"));
}

TEST_F(PlayerGainsTest, RelationshipLinesShowGainsAndLossesInTheirColours) {
  CharacterStats other;
  other.characterName = "Lin Shu";
  // A change of zero points gives no line, just like an amount of zero gold.
  p->printRelationshipModify(other, 0);
  EXPECT_TRUE(newLines().empty());
  const struct {
    int points;
    const char* point;
    const char* colour;
  } cases[] = {{5, "+5", StaticTool::hpcolor}, {-8, "-8", StaticTool::atkColor}};
  for (const auto& c : cases) {
    p->printRelationshipModify(other, c.points);
    // The sign belongs to the number put into the text, "+5" or "-8", and the colour is laid over
    // the finished sentence.
    const std::string text = engine::StringTables::fillPlaceholders(
        en("UI", "emotion"), {{"own", stats().characterName}, {"target", "Lin Shu"}, {"point", c.point}});
    EXPECT_TRUE(has(newLines(), StaticTool::coloring(text, c.colour))) << text;
  }
}

TEST_F(PlayerGainsTest, AnUpgradeShortOfGoldSaysSoAndChangesNothing) {
  // Ten against a price of 1000. The message goes to the HUD's inform text and not to the floating
  // lines, and neither the gold nor the tower level may move.
  stats().gold = 10;
  ASSERT_FALSE(stats().properties.empty());
  const int tower = stats().properties[0].towerLv;
  p->upgradeObelisk(1000);
  frames(2);
  EXPECT_EQ(db->canvas->lastInform(), en("UI", "moneynotenough"));
  EXPECT_EQ(stats().getGold(), 10);
  EXPECT_EQ(stats().properties[0].towerLv, tower);
}

// ---- Teams and duels -----------------------------------------------------------------------

TEST_F(PlayerGainsTest, DuelsRaiseTheirEventsAndTheTeamButtonShowsOnlyInATeamOutsideATeamFight) {
  int on = 0, off = 0;
  // The handlers hold references to local counters, so both are unsubscribed at the end of the
  // test, under the same owner and name.
  p->onPvp.subscribe(this, "on", [&on] { ++on; });
  p->offPvp.subscribe(this, "off", [&off] { ++off; });
  engine::GameObject* o = scene().createObject("mate");
  auto* mate = o->add<teammate>();
  mate->statsSet = true;
  // Switched off so that it does not act on its own; it is here only to be counted as a member.
  mate->setEnabled(false);
  EXPECT_TRUE(p->isInteractable(false));
  // The player serves as its own opponent, which is enough to raise the events without building a
  // second fighter.
  CharacterControllerv1& self = *p;
  p->pvpPrepare(self, true);
  EXPECT_EQ(on, 1);
  EXPECT_FALSE(p->isInteractable(false)) << "not during a duel";
  // Set to false by hand, so that finding it true again shows that ending the duel frees the
  // player.
  p->isAvailableForManager = false;
  p->pvpOff();
  EXPECT_EQ(off, 1);
  EXPECT_TRUE(p->isAvailableForManager);
  EXPECT_TRUE(p->isInteractable(false));
  p->changeState(controlState::dialog);
  EXPECT_FALSE(p->isInteractable(false)) << "not during a talk";
  p->changeState(controlState::idle);

  frames(2);
  ASSERT_NE(p->teamCommandButton.get(), nullptr);
  p->evaluateTeamState();
  EXPECT_FALSE(p->teamCommandButton->activeSelf()) << "no team";
  auto team = Team::create(*p, -1);
  // The member joins before the team is given to the player, so the button is judged on a team
  // that already has someone in it.
  team->teamMem.emplace_back(mate);
  p->setTeam(team);
  frames(2);
  EXPECT_TRUE(p->teamCommandButton->activeSelf());
  EXPECT_GE(db->canvas->teamRedraws(), 1);
  team->startTeamFight();
  // The button is brought up to date by this call; it is made by hand here because no frame is
  // stepped after the fight starts.
  p->evaluateTeamState();
  EXPECT_FALSE(p->teamCommandButton->activeSelf()) << "in a team fight";
  p->offPvp.unsubscribe(this, "off");
  p->onPvp.unsubscribe(this, "on");
}

// ---- The reading panel ---------------------------------------------------------------------

TEST_F(PlayerGainsTest, ABookAt180ReadWith50TeachesAtOnceAndItsBarStopsAt200) {
  std::shared_ptr<SkillBook> book;
  // The first book in the catalogue whose skill this character can learn now. It is cloned, so
  // setting the progress does not change the catalogue.
  for (const auto& t : db->itemDatabase->consumableFac.SkillBook.database)
    if (auto b = std::dynamic_pointer_cast<SkillBook>(t); b && b->skill && stats().checkLearnable(*b->skill->getAtkByLv(0))) {
      book = std::static_pointer_cast<SkillBook>(b->cloneObject());
      break;
    }
  ASSERT_NE(book, nullptr);
  book->progress = 180;
  book->amount = 1;
  // The inventory may keep the book in a stack object of its own, so everything below works with
  // the one returned.
  std::shared_ptr<Things> held = p->takeItem(book);
  auto stack = std::static_pointer_cast<SkillBook>(held);
  const size_t skillsBefore = stats().skillinv.size();
  learningUI* panel = learningUI::open(db->canvas->gameObject(), stack, 50.0f, db->canvas.get());
  ASSERT_NE(panel, nullptr);
  // The whole 50 is booked at once and not capped: 180 + 50 = 230. The panel only plays the count
  // back afterwards, so the result does not depend on it being watched to the end.
  EXPECT_EQ(stack->progress, 230) << "the points go on at once";
  EXPECT_EQ(stats().skillinv.size(), skillsBefore + 1) << "the skill is taught at the start";
  EXPECT_EQ(panel->currentTxt->text(), "180/200");
  frames(50, 0.02f);  // 1 s: 10 points
  EXPECT_EQ(panel->currentTxt->text(), "190/200");
  // 50 - 10 = 40 points remain after a second. One less is allowed because the added-up frame
  // times may land on either side of the whole number.
  const int left = std::stoi(panel->addtxt->text());
  EXPECT_TRUE(left == 39 || left == 40) << left;
  // 2.5 s in. The bar needed 20 points and was full after 2 s, while the remaining points count on
  // until 5 s. The book stays in the inventory until then.
  frames(75, 0.02f);  // 2.5 s: the bar has stopped at the top
  EXPECT_EQ(panel->currentTxt->text(), "200/200");
  EXPECT_FLOAT_EQ(panel->slider->transform().localScale().x, 1.0f);
  EXPECT_FALSE(panel->confirmButton->activeSelf()) << "the rest still counts down";
  EXPECT_NE(stats().findStack(*stack), nullptr);
  // 50 + 75 + 140 = 265 frames, 5.3 s in all. Only now does the button appear and the book go.
  frames(140, 0.02f);  // past 5 s
  EXPECT_EQ(panel->addtxt->text(), "0");
  EXPECT_TRUE(panel->confirmButton->activeSelf());
  EXPECT_EQ(db->canvas->lastInform(), en("UI", "learnednewskill"));
  EXPECT_EQ(stats().findStack(*stack), nullptr) << "the book is used up";
  panel->confirmButtonClick();
  // The panel is gone from the canvas a frame after the click, so the search for it by name waits
  // for that.
  frames(1);
  EXPECT_EQ(db->canvas->gameObject().findChild(learningUI::kName), nullptr);

  auto unread = std::static_pointer_cast<SkillBook>(book->cloneObject());
  // With zero points nothing is counted and nothing is booked, so the panel can be closed as soon
  // as it opens.
  unread->progress = 20;
  learningUI* idle = learningUI::open(db->canvas->gameObject(), unread, 0.0f, db->canvas.get());
  EXPECT_TRUE(idle->confirmButton->activeSelf()) << "no points: confirm at once";
  EXPECT_EQ(unread->progress, 20);
}

}  // namespace
