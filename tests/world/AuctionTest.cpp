// The yearly auction: its stock, drawn from the item templates, and the
// referee's talk that opens it once a year.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "skills/oneSkill.h"
#include "support/TestSupport.h"
#include "world/taskAuction.h"
#include "world/yearSource.h"

namespace {

using thingList = std::vector<std::shared_ptr<Things>>;

// The amount of 7 lies outside the 1 to 4 the stock tests allow a lot, so a lot that merely kept
// its template's amount would be noticed.
template <class T>
std::shared_ptr<Things> thing(const std::string& name, int lv, int rank) {
  auto t = std::make_shared<T>();
  t->itemName = name;
  t->reqlv = lv;
  t->rank = rank;
  t->amount = 7;
  return t;
}

// The level goes into both the item and its skill, so a test holds whichever of the two the stock
// reads. The skill must be made before its level is written, as the pointer is set here by hand.
std::shared_ptr<Things> book(const std::string& name, int skillLv) {
  auto t = std::make_shared<SkillBook>();
  t->itemName = name;
  t->reqlv = skillLv;
  t->rank = 3;
  t->skill = std::make_shared<oneSkill>();
  t->skill->lvReq = skillLv;
  return t;
}

// `n` pieces of equipment that may be sold, named "gear<k>", and the ones that
// never are: rank 1, or no level asked.
thingList gear(int n) {
  thingList all;
  // Levels run from 1 to 120 and ranks cycle through 2, 3 and 4, so no numbered piece can fall out
  // by level or rank. For example k = 17 gives 1 + 119 = 120, and k = 18 wraps to 1 + 6 = 7.
  for (int k = 0; k < n; ++k) all.push_back(thing<Weapon>("gear" + std::to_string(k), 1 + (k * 7) % 120, 2 + k % 3));
  all.push_back(thing<Weapon>("lowrank", 30, 1));
  all.push_back(thing<Armor>("nolevel", 0, 4));
  return all;
}

struct counted {
  std::map<std::string, int> byPrefix;
  std::vector<int> levels;
};

// Searching backwards from position 0 can match only at the very start of the name. So "pill" does
// not count "weakpill", and "book" does not count "topbook"; the fixture's names rely on this to
// keep wanted and unwanted goods apart.
int countPrefix(const std::vector<shopItem>& stock, const std::string& prefix) {
  int n = 0;
  for (const shopItem& s : stock) n += s.item->itemName.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

class AuctionStockTest : public testing_support::EngineTest {
 protected:
  // Three pills qualify. The other two each break one rule only: "weakpill" has a level but rank
  // 2, "freepill" has rank 4 but level 0.
  thingList bills{thing<bill>("pillA", 10, 3), thing<bill>("pillB", 40, 4), thing<bill>("pillC", 60, 3),
                  thing<bill>("weakpill", 20, 2), thing<bill>("freepill", 0, 4)};
  thingList foods{thing<food>("mealA", 5, 3), thing<food>("mealB", 50, 4), thing<food>("plainmeal", 30, 2)};
  // The levels sit on both sides of each limit: 40 and 41 at the bottom, 79 and 80 at the top.
  // Level 80 is a group of its own, and 100 belongs to none.
  thingList books{book("bookA", 41), book("bookB", 60), book("bookC", 79), book("lowbook", 40),
                  book("topbook", 80), book("overbook", 100)};
  // Nets qualify from rank 2, one lower than pills and foods, so "netA" and "netC" would be lost
  // if the pools shared one rank limit.
  thingList nets{thing<Item>("netA", 10, 2), thing<Item>("netB", 30, 3), thing<Item>("netC", 50, 2),
                 thing<Item>("plainnet", 1, 1)};
};

TEST_F(AuctionStockTest, EquipmentIsAFifthToAQuarterOfTheKindsOnSale) {
  struct Case {
    int kinds;
    int least, most;
  };
  // The least is a fifth rounded down and the quarter itself is not reached: 40 kinds give 8 or 9,
  // never 10, and 100 give 20 to 24. With 20 kinds that leaves only 4. Five kinds still give 1,
  // though a fifth and a quarter both round down to 1, while four give none.
  const Case cases[] = {{40, 8, 9}, {4, 0, 0}, {0, 0, 0}, {5, 1, 1}, {20, 4, 4}, {100, 20, 24}};
  for (const Case& c : cases) {
    // The set is ordered, so its first and last entries are the smallest and largest counts met
    // over the 60 seeds. Both ends must really occur, not just stay unbroken.
    std::set<int> seen;
    for (int seed = 1; seed <= 60; ++seed) {
      // The generator seeded here is the one handed to buildStock(), so a failing seed can be
      // repeated.
      engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
      const auto stock = taskAuction::buildStock(gear(c.kinds), {}, {}, {}, {}, false, engine::Random::shared());
      const int pieces = countPrefix(stock, "gear");
      seen.insert(pieces);
      // The pool also holds "lowrank" and "nolevel", whose names lack the prefix; drawing either
      // would make the stock larger than the count of pieces.
      EXPECT_EQ(static_cast<int>(stock.size()), pieces) << "only saleable gear: " << c.kinds;
      std::set<std::string> names;
      for (const shopItem& s : stock) {
        names.insert(s.item->itemName);
        EXPECT_EQ(s.item->amount, 1);
        EXPECT_FALSE(s.isExternal);
        EXPECT_EQ(s.owner, -1);
      }
      // Each template has its own number in its name, so a set as large as the stock proves that
      // none was drawn twice.
      EXPECT_EQ(names.size(), stock.size()) << "no kind twice";
    }
    EXPECT_EQ(*seen.begin(), c.least) << c.kinds;
    EXPECT_EQ(*seen.rbegin(), c.most) << c.kinds;
  }
}

// All pools are filled here, nets too, but the yearly flag is off. One stock per seed is checked
// against the rules of each kind, and the counts are gathered to be compared after the last seed.
TEST_F(AuctionStockTest, PillsFoodsAndBooksComeByTheirRules) {
  std::set<int> pillCounts, mealCounts, amounts;
  for (int seed = 1; seed <= 80; ++seed) {
    engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
    const auto stock = taskAuction::buildStock(gear(40), bills, foods, books, nets, false, engine::Random::shared());
    const int pills = countPrefix(stock, "pill"), meals = countPrefix(stock, "meal");
    pillCounts.insert(pills);
    mealCounts.insert(meals);
    EXPECT_EQ(countPrefix(stock, "weakpill") + countPrefix(stock, "freepill") + countPrefix(stock, "plainmeal"), 0)
        << "rank 3 and up, with a level";
    EXPECT_EQ(countPrefix(stock, "book"), 2) << "two of the books of 41 to 79";
    // The one book at level 80 comes on top of the two from the middle group, so a full pool
    // yields three books.
    EXPECT_EQ(countPrefix(stock, "topbook"), 1);
    EXPECT_EQ(countPrefix(stock, "lowbook") + countPrefix(stock, "overbook"), 0);
    EXPECT_EQ(countPrefix(stock, "net") + countPrefix(stock, "plainnet"), 0) << "nets only in the yearly stock";
    for (const shopItem& s : stock) {
      const std::string& name = s.item->itemName;
      // Gear is matched at the start of the name but "book" anywhere in it, so that "topbook" is
      // also held to a single copy.
      const bool single = name.rfind("gear", 0) == 0 || name.find("book") != std::string::npos;
      if (single) {
        EXPECT_EQ(s.item->amount, 1) << name;
      } else {
        EXPECT_GE(s.item->amount, 1) << name;
        EXPECT_LE(s.item->amount, 4) << name;
        amounts.insert(static_cast<int>(s.item->amount));
      }
    }
    // The stock is sorted by rising level, with ties allowed. Starting at 1 keeps k - 1 in range
    // and makes no comparison for an empty stock.
    for (size_t k = 1; k < stock.size(); ++k) EXPECT_LE(stock[k - 1].item->reqlv, stock[k].item->reqlv);
  }
  // Comparing whole sets asks for two things at once: no count outside 1 and 2, and each of them
  // drawn at least once in the 80 seeds.
  EXPECT_EQ(pillCounts, (std::set<int>{1, 2}));
  EXPECT_EQ(mealCounts, (std::set<int>{1, 2}));
  EXPECT_EQ(amounts, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(AuctionStockTest, TheYearlyStockAddsTwoNetsOfRankTwoAndUp) {
  for (int seed = 1; seed <= 30; ++seed) {
    engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
    // With the other pools empty the nets are the whole stock, and the flag alone lets them in.
    // Three of the four qualify, so two can be drawn on each seed.
    const auto stock = taskAuction::buildStock({}, {}, {}, {}, nets, true, engine::Random::shared());
    EXPECT_EQ(countPrefix(stock, "net"), 2);
    EXPECT_EQ(countPrefix(stock, "plainnet"), 0);
  }
}

TEST_F(AuctionStockTest, AnEmptyPoolIsSkippedAndTheTemplatesStayAsTheyWere) {
  const thingList onlyMidBooks{book("bookA", 41), book("bookB", 60)};
  const auto stock = taskAuction::buildStock({}, {}, foods, onlyMidBooks, {}, false, engine::Random::shared());
  EXPECT_EQ(countPrefix(stock, "book"), 2) << "no book of level 80: the other two still come";
  EXPECT_EQ(countPrefix(stock, "pill"), 0);
  // The lots' amounts are set on the copies; a shared object would have turned the 7 of a template
  // into the lot's own amount.
  for (const auto& t : foods) EXPECT_EQ(t->amount, 7) << "lots are copies";
  for (const shopItem& s : stock)
    for (const auto& t : foods) EXPECT_NE(s.item.get(), t.get());
}

TEST_F(AuctionStockTest, EqualLevelsKeepTheirOrderFoodsBeforePillsBeforeGear) {
  const thingList oneGear{thing<Weapon>("gearX", 30, 3)};
  const thingList oneBill{thing<bill>("pillX", 30, 3)};
  const thingList oneFood{thing<food>("mealX", 30, 3)};
  const thingList oneBook{book("bookX", 50)};
  // Equipment of five kinds gives one piece.
  thingList five = oneGear;
  // All five pieces share name and level, so the expected list holds whichever one is drawn.
  for (int k = 0; k < 4; ++k) five.push_back(thing<Weapon>("gearX", 30, 3));
  const auto stock = taskAuction::buildStock(five, oneBill, oneFood, oneBook, {}, false, engine::Random::shared());
  std::vector<std::string> names;
  for (const shopItem& s : stock) names.push_back(s.item->itemName);
  // Food, pill and gear tie at level 30, so only the order in which the kinds are added, kept by
  // the sort, can separate them. The book comes last by its level of 50.
  EXPECT_EQ(names, (std::vector<std::string>{"mealX", "pillX", "gearX", "bookX"}));
}

// ---- the referee's talk ---------------------------------------------------------------

class AuctionYear : public yearSource {
 public:
  std::int32_t year = 1;
  std::int32_t getCurrentYear() const override { return year; }
};

class AuctionTalkTest : public testing_support::EngineTest {
 protected:
  // The clock is a component on the central object and is reached through the calendar handle, so
  // a test moves the year by writing one field. The auction's numbers and dialogs are filled in
  // before its setUp() runs.
  void SetUp() override {
    EngineTest::SetUp();
    central = engine::GameObject::create("everythingDatabase")->add<everythingDatabase>();
    clock = central->gameObject().add<AuctionYear>();
    central->calendar = engine::Handle<yearSource>(clock);
    auto player = std::make_shared<CharacterStats>();
    player->index = 0;
    central->playerStats = player;
    auction = std::make_shared<taskAuction>();
    auction->requirement = 3;  // by the years
    auction->amount = -1;      // every year
    auction->okDialog = Dialog({"auctionlabel", "auction0"});
    auction->notYetDialog = Dialog({"auctionlabel", "auctionwait0"});
    auction->setUp();
  }

  everythingDatabase* central = nullptr;
  AuctionYear* clock = nullptr;
  std::shared_ptr<taskAuction> auction;
};

// The task type is set after setUp() and must survive copy(), while the copy begins in the not-yet
// stage with a plain talk.
TEST_F(AuctionTalkTest, ItsSetUpIsItsOwn) {
  auction->tasktype = TaskType::npcstart;
  const auto copy = std::static_pointer_cast<taskAuction>(auction->copy());
  EXPECT_EQ(copy->tasktype, TaskType::npcstart) << "the event set-up is not run";
  EXPECT_EQ(copy->eventType, PlayerEvent::auction);
  EXPECT_EQ(copy->currentState, eventStage::notyet);
  EXPECT_EQ(copy->interactiontype, interactionType::normaltalk);
}

TEST_F(AuctionTalkTest, OpeningRecordsItAsHeldThisYearAndTheRefereeThenSaysNotYet) {
  // Asking for the dialog is what moves the stage: the checks below see the task open and waiting
  // for a yes or no without any other call.
  EXPECT_EQ(auction->talkDialog()->getLine(1), "auction0");
  EXPECT_EQ(auction->currentState, eventStage::openforregis);
  EXPECT_EQ(auction->interactiontype, interactionType::yesnotalk);
  EXPECT_EQ(auction->endTaskTalkingYes(nullptr, nullptr), (TalkOutcome{true, true}));
  EXPECT_EQ(central->currentGameEvent, static_cast<int>(PlayerEvent::auction));
  EXPECT_FALSE(central->isEventActivatable(static_cast<int>(PlayerEvent::auction)));
  EXPECT_EQ(central->currentEventTask, auction);

  // The auction panel closes: the event ends, and the year's auction is over.
  central->endEvent(true);
  EXPECT_EQ(central->currentGameEvent, 0);
  // A fresh copy carries no stage from the first talk, so its refusal must come from what the
  // central object has recorded.
  const auto fresh = std::static_pointer_cast<taskAuction>(auction->copy());
  EXPECT_EQ(fresh->talkDialog()->getLine(1), "auctionwait0");
  EXPECT_EQ(fresh->currentState, eventStage::notyet);
  EXPECT_EQ(fresh->interactiontype, interactionType::normaltalk);
  // A yes from a talk opened before the auction was held keeps the talk open.
  EXPECT_EQ(fresh->endTaskTalkingYes(nullptr, nullptr), (TalkOutcome{false, false}));
  EXPECT_EQ(central->currentGameEvent, 0) << "no second auction";

  // A new year: due again.
  central->doneYearEvent.clear();
  clock->year = 2;
  EXPECT_EQ(fresh->talkDialog()->getLine(1), "auction0");
}

TEST_F(AuctionTalkTest, NoStageOfTheAuctionEndsARunningEvent) {
  central->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
  // The open stage comes last in the list, which is why the task is found in it afterwards. The
  // hunt's number must outlast all four changes.
  for (eventStage s : {eventStage::lose, eventStage::wongame, eventStage::notyet, eventStage::openforregis})
    auction->changeStage(s);
  EXPECT_EQ(central->currentGameEvent, static_cast<int>(PlayerEvent::hunt));
  EXPECT_EQ(auction->currentState, eventStage::openforregis);
}

}  // namespace
