// The central object's lookups: the NPCs' floating lines and small talk, the
// talk an NPC opens with the player, skills and traits by index, the maps
// with a facility, the clothing sheets and the rotating counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLibrary.h"
#include "game/ConversationContent.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcStats.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "support/TestSupport.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/taskv2.h"

namespace {

using Kind = npcStartTaskDataType;

// Gives each test its own engine and a new central object, so counters and content lists filled by
// one test do not reach the next.
class LookupsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    central = makeCentral();
  }

  // Kept apart from SetUp because the restart test has to build a second central object in a new
  // engine.
  everythingDatabase* makeCentral() {
    return scene().createObject("everythingDatabase")->add<everythingDatabase>();
  }

  everythingDatabase* central = nullptr;
};

// Every getter's keys over many seeded draws: only the kind's own keys, and
// each of them turns up.
TEST_F(LookupsTest, FloatingLinesStayWithinTheirKindsCount) {
  struct Case {
    const char* name;
    std::function<std::string()> get;
    std::set<std::string> keys;
  };
  // Builds the expected keys from 0 up to count - 1: numbered("farm", 3) gives farm0, farm1 and
  // farm2.
  const auto numbered = [](const std::string& prefix, int count) {
    std::set<std::string> keys;
    for (int n = 0; n < count; ++n) keys.insert(prefix + std::to_string(n));
    return keys;
  };
  // The find-attack lines mix the eight idle keys with a single key of their own, nine in total.
  std::set<std::string> findKeys = numbered("idle", 8);
  findKeys.insert("findatk0");
  const Case cases[] = {
      {"idle", everythingDatabase::getIdleString, numbered("idle", 8)},
      {"farm", everythingDatabase::getfarmDialog, numbered("farm", 3)},
      {"pvp", everythingDatabase::getpvpDialog, numbered("pvp", 2)},
      {"pk", everythingDatabase::getpkDialog, numbered("pk", 2)},
      {"team", everythingDatabase::getTeamFightString, numbered("team", 2)},
      {"flee", everythingDatabase::getfleetrecover, numbered("flee", 2)},
      {"cultivate", everythingDatabase::getCultivate, numbered("cultivate", 2)},
      {"findatk", everythingDatabase::getfindatk, findKeys},
  };
  // A fixed seed makes the draws repeatable. The rarest keys are the idle ones within find-attack:
  // about half of 600 draws shared by eight keys leaves some 37 for each, so a missing key points
  // to the getter and not to bad luck.
  engine::Random::shared().seed(2024);
  for (const Case& c : cases) {
    std::map<std::string, int> seen;
    for (int n = 0; n < 600; ++n) ++seen[c.get()];
    // Two checks together prove the sets equal: no drawn key lies outside the expected ones, and
    // the sizes match, so none was left out.
    for (const auto& [key, count] : seen) EXPECT_TRUE(c.keys.count(key)) << c.name << " gave " << key;
    EXPECT_EQ(seen.size(), c.keys.size()) << c.name << ": not every key was drawn";
  }
}

TEST_F(LookupsTest, FindAttackGivesAnIdleLineAboutHalfTheTime) {
  engine::Random::shared().seed(77);
  int idle = 0;
  // rfind with position 0 tests only the start of the string, and the comparison adds 1 for a line
  // that begins with "idle" and 0 otherwise. With 2000 draws about 1000 are expected; the bounds
  // leave 150 on either side.
  for (int n = 0; n < 2000; ++n) idle += everythingDatabase::getfindatk().rfind("idle", 0) == 0;
  EXPECT_GT(idle, 850);
  EXPECT_LT(idle, 1150);
}

TEST_F(LookupsTest, ConversationsAreDrawnFromTheAskedList) {
  // The argument true asks for the negative list and false for the positive one. The negative list
  // holds one talk, so its lines can be compared exactly; of the two positive talks either may be
  // drawn, so only the prefix is checked.
  central->positiveConversation = {{{"friendly0a", "friendly0b"}}, {{"friendly1a", "friendly1b"}}};
  central->negativeConversation = {{{"hostile0a", "hostile0b"}}};
  for (int n = 0; n < 50; ++n) {
    EXPECT_EQ(central->getNpcConversation(true), (std::vector<std::string>{"hostile0a", "hostile0b"}));
    EXPECT_EQ(central->getNpcConversation(false).front().rfind("friendly", 0), 0u);
  }
  central->negativeConversation.clear();
  EXPECT_TRUE(central->getNpcConversation(true).empty()) << "an empty list gives no talk";
}

TEST(NpcStartCandidatesTest, TheKindsFollowThePointsAndTheTown) {
  struct Case {
    int points;
    bool inCity;
    std::vector<Kind> kinds;
  };
  // The rows sit on both sides of the limits. An introduction is offered at -19 but not at -20,
  // pvp at 20 but not at 19, and an item demand at -31 but not at -30. The town rows show that pvp
  // and the item demand are left out there, while pk at -70 stays. The vectors are compared in
  // order, so the order of the kinds counts as well.
  const Case cases[] = {
      {-70, true, {Kind::ask, Kind::pk}},
      {20, false, {Kind::ask, Kind::intro, Kind::pvp}},
      {-31, false, {Kind::ask, Kind::foritem}},
      {-19, false, {Kind::ask, Kind::intro}},
      {0, false, {Kind::ask, Kind::intro}},
      {20, true, {Kind::ask, Kind::intro}},
      {19, false, {Kind::ask, Kind::intro}},
      {-20, false, {Kind::ask}},
      {-30, false, {Kind::ask}},
      {-70, false, {Kind::ask, Kind::pk, Kind::foritem}},
      {-31, true, {Kind::ask}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(everythingDatabase::npcStartCandidates(c.points, c.inCity), c.kinds)
        << c.points << " points, " << (c.inCity ? "in a town" : "outside");
}

class NpcStartTalkTest : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    npc->index = 5;
    player->index = 0;
    // The number in each asset name is the position in this array, and the tests compare it with
    // the numeric value of a Kind. The order here must therefore agree with that enum; moving an
    // entry would make the drawn numbers mean another kind.
    const npcStartTaskType kinds[] = {npcStartTaskType::intro, npcStartTaskType::ask, npcStartTaskType::pvp,
                                      npcStartTaskType::itemtask, npcStartTaskType::pk};
    for (int k = 0; k < 5; ++k) {
      auto talk = std::make_shared<TaskNpcStart>();
      talk->assetName = "kind" + std::to_string(k);
      talk->npcstartType = kinds[k];
      central->npcStartTaskDatabase.push_back(talk);
    }
  }

  // The kinds drawn over many talks.
  std::set<int> drawnKinds() {
    std::set<int> kinds;
    // Repeats the draw often enough for each of the few possible kinds to turn up, and returns
    // them as a set so that order and frequency do not matter.
    for (int n = 0; n < 200; ++n) {
      const std::shared_ptr<TaskNpcStart> talk = central->getNpcStartTaskv2(*npc, *player);
      if (!talk) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the loop left before the null talk is used.
        ADD_FAILURE() << "no talk";
        break;
      }
      // Takes the digit at the end of the name, so "kind4" gives 4. This works while the templates
      // number ten or fewer.
      kinds.insert(talk->assetName.back() - '0');
    }
    return kinds;
  }

  std::shared_ptr<NpcStats> npc = CharacterStats::create<NpcStats>();
  std::shared_ptr<NpcStats> player = CharacterStats::create<NpcStats>();
};

TEST_F(NpcStartTalkTest, WithoutARelationshipAnNpcAsksOrIntroducesItselfAndMakesNoRecord) {
  engine::Random::shared().seed(9);
  // The kinds are the same as the table above gives for 0 points outside a town. The null record
  // afterwards shows that asking for a talk does not create a relationship as a side effect.
  EXPECT_EQ(drawnKinds(), (std::set<int>{static_cast<int>(Kind::ask), static_cast<int>(Kind::intro)}));
  EXPECT_EQ(npc->findRecordAbout(player->index), nullptr);
}

// Every talk is a copy of its template, prepared for the two; the template
// stays as stored.
TEST_F(NpcStartTalkTest, AFreshCopyIsPreparedForTheTwoAndHandedOut) {
  // The bond is entered on both sides with -75 points, low enough for pk. Being in a town then
  // removes the item demand, which leaves ask and pk.
  npc->addRelationshipWith(player.get(), -75, relationshipType::friend_, relationshipType::friend_);
  player->addRelationshipWith(npc.get(), -75, relationshipType::friend_, relationshipType::friend_);
  ASSERT_NE(npc->findRecordAbout(player->index), nullptr);
  central->isInCity = true;
  engine::Random::shared().seed(3);
  EXPECT_EQ(drawnKinds(), (std::set<int>{static_cast<int>(Kind::ask), static_cast<int>(Kind::pk)}));
  for (int n = 0; n < 20; ++n) {
    const std::shared_ptr<TaskNpcStart> talk = central->getNpcStartTaskv2(*npc, *player);
    ASSERT_NE(talk, nullptr);
    for (const auto& stored : central->npcStartTaskDatabase) EXPECT_NE(talk, stored) << "a copy, not the template";
    // The templates start without any dialog, so the two lines found here were put in while the
    // copy was prepared.
    ASSERT_EQ(talk->dialog.getSize(), 2);
    // The NPC knows no one but the player: its question becomes an introduction.
    const std::string line = talk->dialog.getLine(1);
    EXPECT_TRUE(line == "npcstartpk10" || line.rfind("intro", 0) == 0) << line;
  }
  // After 220 prepared talks the templates still have no lines. Had the stored objects been
  // prepared themselves, text meant for one pair would show up in a later talk.
  for (const auto& stored : central->npcStartTaskDatabase) EXPECT_EQ(stored->dialog.getSize(), 0) << stored->assetName;
}

TEST_F(NpcStartTalkTest, AKindWithoutATemplateGivesNoTalk) {
  central->npcStartTaskDatabase.clear();
  EXPECT_EQ(central->getNpcStartTaskv2(*npc, *player), nullptr);
  // The two overloads read different lists: a Kind looks among the start templates, a plain number
  // is a position in the answer list. Both give null when nothing is there, including for -1.
  EXPECT_EQ(central->getNpcStartTask(Kind::ask), nullptr);
  EXPECT_EQ(central->getNpcStartTask(3), nullptr);
  central->npcStartAnswerTaskDatabase = {std::make_shared<TaskNpcStart>()};
  // Looked up by number, the stored task itself is returned, not a copy, so a change to it would
  // change the database entry.
  EXPECT_EQ(central->getNpcStartTask(0), central->npcStartAnswerTaskDatabase[0]);
  EXPECT_EQ(central->getNpcStartTask(-1), nullptr);
}

TEST_F(LookupsTest, SkillsByIndexAndBySkill) {
  for (int n = 0; n < 3; ++n) {
    auto definition = std::make_shared<oneSkill>();
    definition->index = n;
    central->skillDatabase.push_back(definition);
  }
  // The lookups differ in how they treat a miss. A number outside the list gives null, while a
  // skill that is absent or has an unknown index falls back to definition 0. Callers that pass a
  // number must check the result.
  EXPECT_EQ(central->getOneSkill(2), central->skillDatabase[2]);
  EXPECT_EQ(central->getOneSkill(3), nullptr) << "one past the end";
  EXPECT_EQ(central->getOneSkill(-1), nullptr);
  // The cast states that the pointer overload is meant.
  EXPECT_EQ(central->getOneSkill(static_cast<const atk*>(nullptr)), central->skillDatabase[0]) << "an absent skill";
  atk skill;
  skill.index = 1;
  EXPECT_EQ(central->getOneSkill(&skill), central->skillDatabase[1]);
  skill.index = 9;
  EXPECT_EQ(central->getOneSkill(skill), central->skillDatabase[0]) << "a skill whose definition is missing";
}

TEST_F(LookupsTest, AnInnateTraitIsAFreshCopyOfItsTemplate) {
  innateTrait trait;
  trait.index = 0;
  trait.traitName = "tough";
  trait.rank = 2;
  central->allInnate = {trait};
  // The optional holds a value of its own, so changing rank and name afterwards must leave the
  // template at rank 2 and "tough".
  std::optional<innateTrait> mine = central->getInnate(0);
  ASSERT_TRUE(mine);
  mine->rank = 4;
  mine->traitName = "changed";
  EXPECT_EQ(central->allInnate[0].rank, 2);
  EXPECT_EQ(central->allInnate[0].traitName, "tough");
  engine::LogCapture log;
  // With one trait stored, index 1 is just past the end; the result is empty and an error is
  // logged, so the miss can be noticed.
  EXPECT_FALSE(central->getInnate(1));
  EXPECT_FALSE(log.lines(engine::LogLevel::error).empty());
}

TEST_F(LookupsTest, MapsWithAFacilityTheNearestFromTheCurrentMapAndAll) {
  auto* maps = central->gameObject().add<MapManager>();
  central->map = engine::Handle<MapManager>(maps);
  const std::int32_t board = mapFacilities::submimssionpanel;
  // Appends a map to the manager and returns it. The calls below go in index order, so a map's
  // position in the list equals its index.
  const auto make = [&](int index, std::int32_t facilities, std::vector<routingRow> routes) {
    auto m = std::make_shared<MapObject>();
    m->index = index;
    m->Facilities = facilities;
    m->routeTable = std::move(routes);
    maps->map.push_back(m);
    return m;
  };
  // In a route row the first number is the destination and the second the distance in steps: map 1
  // is 3 away, map 2 is 1 away and map 3 is 2 away. Map 2 is nearest but has no board, so the
  // answer must be 3 and not 2, nor map 1 just because it comes first.
  auto here = make(0, 0, {{1, 3, 1}, {2, 1, 2}, {3, 2, 3}});
  make(1, board, {});
  make(2, 0, {});
  make(3, board, {});
  maps->setCurrentMap(here);
  EXPECT_EQ(central->getMapWithFacility(board), 3) << "map 3 is two steps away, map 1 three";
  EXPECT_EQ(central->getAllMapWithFacility(board), (std::vector<int>{1, 3}));
  // Map 1 has an empty route table, so the answer cannot come from a route; the current map has to
  // be tested itself.
  maps->setCurrentMap(maps->map[1]);
  EXPECT_EQ(central->getMapWithFacility(board), 1) << "the current map when it has the facility";
  // When no map has the facility, the single lookup answers -1 and the list is empty.
  EXPECT_EQ(central->getMapWithFacility(mapFacilities::auction), -1);
  EXPECT_TRUE(central->getAllMapWithFacility(mapFacilities::auction).empty());
}

TEST_F(LookupsTest, ClothingSheetsHaveNoSeparatorBeforeClothAndTheArtAnswersBoth) {
  EXPECT_EQ(everythingDatabase::getDressedPath(3, true, 0), "MAINSPRITESHEET/Official/Male/3cloth/body");
  EXPECT_EQ(everythingDatabase::getFacePath(2, false, 1), "MAINSPRITESHEET/Official/Female/Head/Hair/h2");
  // The path is built as "3cloth", yet the sheet has to equal the one stored under "3/cloth". The
  // library accepts both spellings, so the path builder and the art folders need not be changed
  // together.
  const everythingDatabase::SpriteSheet body = everythingDatabase::getDressed(3, true, 0);
  ASSERT_FALSE(body.empty()) << "the art draws grade 3";
  EXPECT_EQ(body, engine::SpriteLibrary::shared().loadAll("MAINSPRITESHEET/Official/Male/3/cloth/body"));
  EXPECT_FALSE(everythingDatabase::getFace(2, false, 1).empty());
}

TEST_F(LookupsTest, CountersWrapAtTheirCountsAndGoOnAfterARestart) {
  struct Case {
    const char* key;
    int count;
    std::function<int(everythingDatabase&)> next;
  };
  // Pairs a preference key with its count and the getter that advances it. A counter of 8 gives 0
  // to 7, then 0 and 1 again, which leaves 2 as the next number when the engine is restarted
  // below.
  const Case cases[] = {
      {"askposindex", 12, [](everythingDatabase& c) { return c.getAskPosIndex(); }},
      {"askintroindex", 23, [](everythingDatabase& c) { return c.getaskIntroIndex(); }},
      {"asknegindex", 8, [](everythingDatabase& c) { return c.getAskNeIndex(); }},
      {"teamName", 20, [](everythingDatabase& c) { return c.getTeamIndex(false); }},
  };
  for (const Case& c : cases) {
    for (int n = 0; n < c.count; ++n) ASSERT_EQ(c.next(*central), n) << c.key;
    EXPECT_EQ(c.next(*central), 0) << c.key << " wraps";
    EXPECT_EQ(c.next(*central), 1) << c.key;
  }
  // A new run reads the stored file: every counter goes on at 2.
  engine.reset();
  EngineTest::SetUp();
  central = makeCentral();
  for (const Case& c : cases) EXPECT_EQ(c.next(*central), 2) << c.key << " after a restart";
}

TEST_F(LookupsTest, RandomTeamNumbersCoverZeroToNineteen) {
  engine::Random::shared().seed(5);
  // A set is sorted, so its first and last entries are the lowest and highest numbers drawn; 20
  // distinct values between 0 and 19 then prove there is no gap. A thousand draws give about 50
  // for each number.
  std::set<int> seen;
  for (int n = 0; n < 1000; ++n) seen.insert(everythingDatabase::getRandomTeamIndex());
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 19);
  EXPECT_EQ(seen.size(), 20u);
}

// ---- The small-talk content ------------------------------------------------------

TEST(ConversationContentTest, TheGameHasAtLeastThreeTalksOfEachKind) {
  engine::LogCapture log;
  std::vector<std::string> faults;
  // Reads the game's real content folder, so a mistake in the shipped talks fails here.
  const conversationContent::talks talks = conversationContent::load(engine::ContentFolder::path(), &faults);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_GE(talks.positive.size(), 3u);
  EXPECT_GE(talks.negative.size(), 3u);
  for (const auto* list : {&talks.positive, &talks.negative})
    for (const npcConversation& talk : *list) EXPECT_GE(talk.conversation.size(), 2u);
}

TEST(ConversationContentTest, AFaultyFileNamesTheFaultAndGivesNoTalks) {
  // Two positive and three negative talks, one positive short of the minimum. Adding one good
  // positive talk makes the list valid, and adding nothing gives the count fault.
  const std::string threeEach =
      R"({"kind": "positive", "conversation": ["a", "b"]}, {"kind": "positive", "conversation": ["a", "b"]},
         {"kind": "negative", "conversation": ["a", "b"]}, {"kind": "negative", "conversation": ["a", "b"]},
         {"kind": "negative", "conversation": ["a", "b"]})";
  struct Case {
    std::string list;
    std::string fault;
  };
  // An empty fault text marks the valid list. The rows with a bad sixth entry also have just two
  // usable positive talks, yet exactly one fault is expected, so the bad entry is reported without
  // a second complaint about the count.
  const Case cases[] = {
      {"[" + threeEach + R"(, {"kind": "positive", "conversation": ["a", "b"]}])", ""},
      {"[" + threeEach + "]", "expected at least 3 positive talks, found 2"},
      {"[" + threeEach + R"(, {"kind": "friendly", "conversation": ["a", "b"]}])", "\"friendly\""},
      {"[" + threeEach + R"(, {"kind": "positive", "conversation": ["a"]}])", "at least 2 line keys"},
      {"[" + threeEach + R"(, {"kind": "positive", "conversation": ["a", "zzz"]}])", "\"zzz\" has no entry"},
      {"[" + threeEach + R"(, {"kind": "positive"}])", "conversation"},
      {"{}", "expected a list"},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps one case's files out of the next.
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "npc");
    std::filesystem::create_directories(folder.path() / "loc" / "en");
    // Only the keys a and b have a text, which is why a talk naming "zzz" is refused.
    ASSERT_TRUE(engine::files::writeAll(folder.path() / "loc" / "en" / "conversation.json", R"({"a": "A", "b": "B"})"));
    ASSERT_TRUE(engine::files::writeAll(folder.path() / conversationContent::conversationFile, c.list));
    engine::LogCapture log;
    std::vector<std::string> faults;
    const conversationContent::talks talks = conversationContent::load(folder.path(), &faults);
    if (c.fault.empty()) {
      EXPECT_TRUE(faults.empty()) << faults.front();
      EXPECT_EQ(talks.positive.size(), 3u);
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << c.list;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("npc/conversations.json"), std::string::npos) << faults[0];
    // One fault discards the whole content: the five good talks are not handed out either.
    EXPECT_TRUE(talks.positive.empty() && talks.negative.empty());
    EXPECT_FALSE(log.lines(engine::LogLevel::error).empty());
  }
}

}  // namespace
