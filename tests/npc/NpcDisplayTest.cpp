// What an NPC shows over its head: the name label, the hp bar and its side
// colours, the healing and relationship pop-ups, the speech bubble and its
// ambient lines, and the quest mark of the missions it gives.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "game/objectPool.h"
#include "npc/NpcTalkFixture.h"
#include "npc/NpcTemplate.h"
#include "npc/Team.h"
#include "panels/dmgPopUp.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "world/TaskMission.h"

namespace {

using npc_talk_test::NpcTalkTest;

// Fixture for tests that begin with `one()`: it hands back the NPC under test and fills `second`
// with another resident, so `second` may be used after that call and a passed null check. The
// static helpers reach the parts shown over the head by child index. These indices come from
// `npcTemplate`, so a change in the template's child order reaches the tests through its
// constants, while the inner `child(0)` steps are fixed here.
class NpcDisplayTest : public NpcTalkTest {
 protected:
  // Gives null when fewer than two residents are found, and leaves `second` null too. That is why
  // the tests assert the result before they touch either NPC.
  NpcControllerv4* one() {
    const std::vector<NpcControllerv4*> found = residents(2);
    if (found.size() < 2) return nullptr;
    second = found[1];
    return found[0];
  }
  static engine::GameObject* part(NpcControllerv4* n, int index) { return n->gameObject().child(index); }
  static engine::WorldText* label(NpcControllerv4* n) { return part(n, npcTemplate::kName)->get<engine::WorldText>(); }
  static engine::GameObject* bubble(NpcControllerv4* n) { return part(n, npcTemplate::kBubble); }
  static engine::WorldText* bubbleText(NpcControllerv4* n) { return bubble(n)->child(0)->get<engine::WorldText>(); }
  // The bar is a scaled object with the sprite one level below it. Health is read from the x scale
  // of this object, colour from the sprite under it.
  static engine::GameObject* bar(NpcControllerv4* n) { return part(n, npcTemplate::kHpBar)->child(0); }
  static engine::SpriteRenderer* barSprite(NpcControllerv4* n) { return bar(n)->child(0)->get<engine::SpriteRenderer>(); }
  // The label once its lookups are in.
  std::string labelOf(NpcControllerv4* n, const std::string& part) {
    // The result of the wait is dropped on purpose: on a timeout the caller gets whatever the
    // label holds, and its own comparison then fails showing the real text.
    until([&] { return label(n)->text().find(part) != std::string::npos; }, 120);
    return label(n)->text();
  }
  // Values copied out of a pop-up, so a test can go on comparing them while the pooled object
  // counts down or is put to another use.
  struct shownDigit {
    std::string text;
    engine::Vec3 at;
    float seconds;
  };
  // Collects the pop-ups in use at this moment. The pool's map holds the resting ones as well, so
  // entries that are null, back in the pool or without a text are passed over. The result follows
  // the map's order, which need not be the order of appearance.
  std::vector<shownDigit> digits() const {
    std::vector<shownDigit> out;
    for (const auto& [index, digit] : objectPool::sharedI->dpPool->pool)
      if (digit && !digit->isInPool() && digit->txt)
        out.push_back({digit->txt->text(), digit->transform().position(), digit->timeUntilDisappear});
    return out;
  }
  NpcControllerv4* second = nullptr;
};

// ---- The label -------------------------------------------------------------------

TEST_F(NpcDisplayTest, TheLabelShowsLevelNameAndThePointsInTheirColour) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  CharacterStats& own = record(n);
  // Built from the record itself, so the test doesn't depend on which resident came first. With
  // level 3 and the name "A" the line would be "Lv 3 A".
  const std::string level = "Lv " + std::to_string(own.lv) + " " + own.characterName;
  struct Case {
    int points;
    const char* colour;
  };
  // Zero, a negative and a positive bond: white, the attack colour and the health colour. The
  // minus sign comes from the number, and a positive one gets no plus here, unlike in the
  // relationship pop-up.
  const Case cases[] = {{0, StaticTool::whiteColor}, {-25, StaticTool::atkColor}, {40, StaticTool::hpcolor}};
  for (const Case& c : cases) {
    befriend(own, playerRecord(), c.points);
    n->updateEnergyBar();
    const std::string expected = StaticTool::coloring("(Bond: " + std::to_string(c.points) + ")", c.colour);
    // The wait looks just for the bond part; the comparison of the full text then also proves the
    // order, level line first and bond below it.
    EXPECT_EQ(labelOf(n, expected), level + "\n" + expected) << c.points;
  }
  // A town's fixed NPC shows its level line alone.
  n->isStatic = true;
  n->updateName("");
  EXPECT_EQ(labelOf(n, level), level);
  n->isStatic = false;
}

TEST_F(NpcDisplayTest, ATeamsNameStandsOverTheLevelLine) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  befriend(record(n), playerRecord(), 0);
  // The last argument picks the team's name, and 1 is expected to give "Crimson Lotus Band". For
  // the player's team further down the name comes from the player's own record instead.
  std::shared_ptr<Team> band = Team::create(*n, {second}, 1);
  n->updateEnergyBar();
  const std::string bandLine = StaticTool::sizing("Crimson Lotus Band", NpcControllerv4::kTeamNameSize) + "\n";
  // `rfind` with position 0 can match at the very start and nowhere else, so this reads "the label
  // begins with the band's line".
  EXPECT_EQ(labelOf(n, "Crimson").rfind(bandLine, 0), 0u) << label(n)->text();
  // Both leave the first band before the player's team takes the NPC in; otherwise it would still
  // belong to a team when the next one is made.
  n->setTeam(nullptr);
  second->setTeam(nullptr);

  player()->getAttachedStats()->teamName = "Jade Gate";
  std::shared_ptr<Team> players = Team::create(*player(), {n}, 0);
  n->updateEnergyBar();
  // The size tag stands inside the colour tag. The label is compared as raw text, so the same look
  // with the tags nested the other way round would fail.
  const std::string playersLine =
      StaticTool::coloring(StaticTool::sizing("Jade Gate", NpcControllerv4::kTeamNameSize), StaticTool::hpcolor) + "\n";
  EXPECT_EQ(labelOf(n, "Jade").rfind(playersLine, 0), 0u) << label(n)->text();
  n->setTeam(nullptr);
  player()->setTeam(nullptr);
}

// ---- The bar, the sides and the pop-ups ------------------------------------------------

TEST_F(NpcDisplayTest, TheBarFollowsHealthAndItsColourTheSide) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(part(n, npcTemplate::kHpBar)->activeSelf()) << "hidden until the health changes";
  EXPECT_EQ(barSprite(n)->color, StaticTool::stringToColor(StaticTool::allyColor));
  StatsObject* s = n->getStats();
  // Filled up first so that the loss of a quarter leaves three quarters: with 200 points, 50 go,
  // 150 stay and the bar's x scale is 0.75.
  s->setcurrenthp(s->gethp());
  ASSERT_TRUE(n->TakeHp(-s->gethp() * 0.25f, false, false));
  EXPECT_TRUE(part(n, npcTemplate::kHpBar)->activeSelf());
  EXPECT_NEAR(bar(n)->transform().localScale().x, 0.75f, 0.01f);

  struct Case {
    const char* name;
    int side;
    int playerSide;
    const char* bar;
    engine::Color label;
  };
  // The side counts relative to the player's: 5 against 5 is a friend, 7 against 5 a foe. The foe
  // is the one case in which the label turns red as well as the bar.
  const Case cases[] = {
      {"nobody's side", 0, 0, StaticTool::allyColor, engine::Color::white()},
      {"the player's side", 5, 5, StaticTool::hpcolor, engine::Color::white()},
      {"another side", 7, 5, StaticTool::atkColor, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)},
  };
  for (const Case& c : cases) {
    player()->setControllerType(c.playerSide);
    // Makes sure that a real change of side comes before the check. An NPC already on side 0 goes
    // to 100 and then back to 0; one on side 0 that is due for 5 gets there with this call, and
    // the next one repeats it.
    n->setControllerType(c.side == n->getControllerType() ? c.side + 100 : c.side);
    n->setControllerType(c.side);
    EXPECT_EQ(barSprite(n)->color, StaticTool::stringToColor(c.bar)) << c.name;
    EXPECT_EQ(label(n)->color(), c.label) << c.name;
  }
  // Back to no side for both, the player first as in the loop.
  player()->setControllerType(0);
  n->setControllerType(0);
}

TEST_F(NpcDisplayTest, AHealingShowsItsAmountAndNothingForNothing) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  StatsObject* s = n->getStats();
  // Half health leaves room for the healing; a positive amount given to `TakeHp` heals, a negative
  // one hurts.
  s->setcurrenthp(s->gethp() * 0.5f);
  // An amount of zero is reported as not taken, and no pop-up may come of it.
  EXPECT_FALSE(n->TakeHp(0.0f, true, false));
  EXPECT_TRUE(digits().empty());
  ASSERT_TRUE(n->TakeHp(12.0f, true, false));
  const auto shown = digits();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, StaticTool::coloring("+12", StaticTool::hpcolor));
  // The time left is compared with a small margin, as is the place over the head mark below.
  EXPECT_NEAR(shown[0].seconds, NpcControllerv4::kHealDigitSeconds, 0.05f);
  EXPECT_NEAR(shown[0].at.y, part(n, npcTemplate::kHeadMark)->transform().position().y, 0.3f) << "over the head";
}

TEST_F(NpcDisplayTest, ARelationshipChangeRisesOverTheNpc) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  n->printRelationshipModify(record(second), 0);
  // A pop-up of this kind may take a frame to appear, so one frame passes before its absence is
  // checked.
  frames(1);
  EXPECT_TRUE(digits().empty());
  struct Case {
    int points;
    const char* sign;
    const char* colour;
  };
  for (const Case c : {Case{15, "+15", StaticTool::hpcolor}, Case{-8, "-8", StaticTool::atkColor}}) {
    n->printRelationshipModify(record(second), c.points);
    ASSERT_TRUE(until([&] { return !digits().empty(); }, 60));
    const shownDigit d = digits().back();
    // The names stand in the order speaker, other: "A and B: +15 relationship". The colour tag
    // wraps the whole sentence and not just the number.
    const std::string text = record(n).characterName + " and " + record(second).characterName + ": " + c.sign + " relationship";
    EXPECT_EQ(d.text, StaticTool::coloring(text, c.colour));
    EXPECT_NEAR(d.at.y, n->transform().position().y + NpcControllerv4::kEmotionHeight, 0.3f);
    EXPECT_NEAR(d.seconds, NpcControllerv4::kEmotionSeconds, 0.05f);
    // Gives the first pop-up time to go. If it were still there, the next round's `until` would be
    // content with it at once and `digits().back()` might return the old text.
    frames(60);
  }
}

// ---- The speech bubble -------------------------------------------------------------------

TEST_F(NpcDisplayTest, ALineStaysThreeSecondsAndTheBubbleFollowsTheFacing) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  // Ambient lines use the same bubble; stopped, they can't put another text in it or lengthen its
  // stay.
  n->mumbling.stop();
  n->setNonCanvasDialog("idle0", "noncanvasdialog");
  ASSERT_TRUE(until([&] { return bubble(n)->activeSelf(); }, 30));
  EXPECT_EQ(bubbleText(n)->text(), "A fine day to cultivate.");
  // Facing left the NPC's scale is negative: the bubble's turns with it.
  n->control->Flip();
  // Six steps of 0.05 s, 0.3 s in all, for the bubble to follow the turn.
  frames(6, 0.05f);
  const float facing = n->transform().localScale().x > 0.0f ? 1.0f : -1.0f;
  // The bubble is a child of the NPC, so the two x scales multiply: -1 under a negative scale
  // gives a positive one, and the writing isn't mirrored.
  EXPECT_EQ(bubble(n)->transform().localScale().x, facing);
  // Another 2.5 s, which with the 0.3 s above makes 2.8 s since the bubble was seen: just short of
  // the three seconds.
  frames(50, 0.05f);
  EXPECT_TRUE(bubble(n)->activeSelf()) << "still within 3 s";
  EXPECT_TRUE(until([&] { return !bubble(n)->activeSelf(); }, 60)) << "gone soon after";
}

TEST_F(NpcDisplayTest, NoBubbleInATalkOrOutOfTheSceneAndAnotherTalkHidesIt) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  n->mumbling.stop();
  second->mumbling.stop();
  // The state is set by hand, so the refusal is tested without opening a real talk.
  n->currentState = controlState::dialog;
  n->setNonCanvasDialog("idle0", "noncanvasdialog");
  frames(5);
  EXPECT_FALSE(bubble(n)->activeSelf()) << "in a talk";
  n->currentState = controlState::idle;
  // The line is asked for while the object is inactive, and the check comes after it is active
  // again. So the test also shows that the request isn't kept for later.
  n->gameObject().setActive(false);
  n->setNonCanvasDialog("idle0", "noncanvasdialog");
  n->gameObject().setActive(true);
  frames(5);
  EXPECT_FALSE(bubble(n)->activeSelf()) << "out of the scene";

  second->setNonCanvasDialog("idle1", "noncanvasdialog");
  ASSERT_TRUE(until([&] { return bubble(second)->activeSelf(); }, 30));
  // The player talks with the other one: this bubble goes.
  n->playerRequestInteraction(player());
  ASSERT_TRUE(dialogs().isOnDialog);
  // The second NPC's own state goes over to the talk as well, though the player asked the first
  // one. Its bubble must be gone by then, and the last check makes sure it stays hidden once the
  // talk's bubble is up.
  ASSERT_TRUE(until([&] { return second->currentState == controlState::dialog; }, 30));
  EXPECT_FALSE(bubble(second)->activeSelf());
  EXPECT_TRUE(until([&] { return bubble(n)->activeSelf(); }, 60)) << "the talk's own bubble";
  EXPECT_FALSE(bubble(second)->activeSelf());
}

// ---- Ambient lines -------------------------------------------------------------------------

TEST(NpcAmbientLineTest, TheSituationPicksTheLine) {
  using S = NpcControllerv4::ambientSituation;
  struct Case {
    const char* name;
    S s;
    const char* prefix;
    int count;
  };
  // Starts from a default situation and changes just the fields named in the case, so a field that
  // isn't mentioned has its default value. The plain default is the "standing about" case.
  const auto with = [](auto change) {
    S s;
    change(s);
    return s;
  };
  // Some cases set several flags to fix which one wins: farming goes before a team fight, and so
  // does a duel for fun. An empty prefix with count 0 means that nothing is said.
  const Case cases[] = {
      {"cultivating to recover", with([](S& s) { s.recovering = true; s.control = controlState::cultivate; }), "cultivate", 2},
      {"fleeing to recover", with([](S& s) { s.recovering = true; s.brain = BrainState::fleetorecover; s.control = controlState::move; }),
       "flee", 2},
      {"walking up to fight", with([](S& s) { s.brain = BrainState::atk; s.control = controlState::move; }), "findatk", 1},
      {"farming", with([](S& s) { s.brain = BrainState::atk; s.control = controlState::atk; s.farming = true; s.teamFight = true; }),
       "farm", 3},
      {"a team fight", with([](S& s) { s.brain = BrainState::atk; s.control = controlState::atk; s.teamFight = true; }), "team", 2},
      {"a duel for fun", with([](S& s) { s.brain = BrainState::atk; s.control = controlState::atk; s.duel = true; s.duelForFun = true; s.teamFight = true; }),
       "pvp", 2},
      {"a serious duel", with([](S& s) { s.brain = BrainState::atk; s.control = controlState::atk; s.duel = true; }), "pk", 2},
      {"standing about", S{}, "idle", 8},
      {"a fight with nothing said", with([](S& s) { s.brain = BrainState::atk; s.control = controlState::atk; }), "", 0},
      {"walking about", with([](S& s) { s.control = controlState::move; }), "", 0},
      {"cultivating in good health", with([](S& s) { s.control = controlState::cultivate; }), "", 0},
  };
  for (const Case& c : cases) {
    const NpcControllerv4::ambientLine line = NpcControllerv4::ambientLineFor(c.s);
    EXPECT_EQ(line.prefix, c.prefix) << c.name;
    EXPECT_EQ(line.count, c.count) << c.name;
  }
}

TEST_F(NpcDisplayTest, TheAmbientCountdownRunsFiveToNineteenThenTwentyToNinetyNineSecondsAndWaitsInTalks) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  for (const std::uint64_t seed : {3u, 11u, 29u}) {
    // Seeded before the restart, because the restart draws the first waiting time; this makes each
    // round repeatable.
    engine::Random::shared().seed(seed);
    n->restartAmbientLines();
    frames(1, 0.1f);
    const float first = n->ambientCountdown();
    // One step has already run off the countdown when it is read, so the lower bound gives way by
    // 0.25 s.
    EXPECT_GE(first, NpcControllerv4::kFirstLineMin - 0.25f) << seed;
    EXPECT_LE(first, static_cast<float>(NpcControllerv4::kFirstLineMax)) << seed;
    // It runs down a tenth per step and then starts over at 20 to 99.
    float last = first;
    double waited = 0.0;
    // The countdown falls until it is drawn anew, so a value above the last one marks the new
    // start. The limit of 25 s lies beyond the longest first wait of 19 s and ends the loop if no
    // new start comes.
    while (n->ambientCountdown() <= last && waited < 25.0) {
      last = n->ambientCountdown();
      frames(1, 0.1f);
      waited += 0.1;
    }
    // The time walked must match the first reading: from 6.9 s it takes about 69 steps of 0.1 s.
    // The margin covers the step in which the new start happens.
    EXPECT_NEAR(waited, first, 0.35) << seed;
    EXPECT_GE(n->ambientCountdown(), NpcControllerv4::kNextLineMin - 0.25f) << seed;
    EXPECT_LE(n->ambientCountdown(), static_cast<float>(NpcControllerv4::kNextLineMax)) << seed;
  }
  // In a talk the countdown stands still.
  n->dialogPressed = true;
  ASSERT_TRUE(until([&] { return n->currentState == controlState::dialog; }, 30));
  const float held = n->ambientCountdown();
  // Five seconds of game time, enough for a running countdown to show a clear difference.
  frames(50, 0.1f);
  EXPECT_FLOAT_EQ(n->ambientCountdown(), held);
  n->dialogPressed = false;
  n->mumbling.stop();
}

// ---- The quest mark ----------------------------------------------------------------------------

TEST_F(NpcDisplayTest, TheQuestMarkTellsOpenFromCompletedMissionsOfItsOwn) {
  NpcControllerv4* n = one();
  ASSERT_NE(n, nullptr);
  const int own = record(n).index;
  // A delivery is completed as soon as it is taken; a level mission far
  // above the player is open.
  const auto mission = [](int giver, bool done) {
    // The type decides whether the mission counts as completed. The target level is set for both
    // types but matters for the level mission, which 999 keeps out of reach.
    auto m = std::make_shared<TaskMission>();
    m->setRewardGiver(giver);
    m->mType = done ? MissionType::delivery : MissionType::lv;
    m->targetLv = 999;
    return m;
  };
  EXPECT_EQ(n->shownQuestMark(), 0);
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<TaskMission>> missions;
    int mark;
  };
  // The first case shows that the giver is checked: the other's completed mission would give 2,
  // its own open one gives 1. The second shows that completed wins over open, here with the open
  // one added first.
  const Case cases[] = {
      {"another giver's completed one and an open one of its own", {mission(own + 1, true), mission(own, false)}, 1},
      {"a completed one of its own", {mission(own, false), mission(own, true)}, 2},
      {"an open one", {mission(own, false)}, 1},
  };
  for (const Case& c : cases) {
    // Empties the list left by the case before, whose completed mission would otherwise still
    // count.
    n->GetInteraction()->clearAddition();
    for (const auto& m : c.missions) n->AddMission(m);
    EXPECT_EQ(n->shownQuestMark(), c.mark) << c.name;
    engine::GameObject* anchor = part(n, npcTemplate::kQuestMark);
    ASSERT_GT(anchor->childCount(), 0);
    EXPECT_FLOAT_EQ(anchor->child(0)->transform().localPosition().y, NpcControllerv4::kQuestMarkHeight);
  }
  // An event talk added leaves the mark as it is; taking the last mission away clears it.
  n->GetInteraction()->clearAddition();
  const auto open = mission(own, false);
  n->AddMission(open);
  ASSERT_EQ(n->shownQuestMark(), 1);
  // Emptied directly, past the NPC's own methods, so the mark stays at 1 with no mission behind
  // it. If adding the event talk refreshed the mark, it would drop to 0; that it stays at 1 proves
  // there was no refresh.
  n->GetInteraction()->additionOption.clear();
  n->AddMission(std::make_shared<TaskEvent>());
  EXPECT_EQ(n->shownQuestMark(), 1) << "not refreshed for an event talk";
  // Put back by hand so that `RemoveMission` finds it. The event talk is still in the list
  // afterwards and doesn't count for the mark.
  n->GetInteraction()->additionOption.push_back(open);
  n->RemoveMission(*open);
  EXPECT_EQ(n->shownQuestMark(), 0);
}

}  // namespace
