// The death screen in the real town: its text and its four ways back, the
// price of each and what a short purse gets, and the advert way against
// every answer of the advert relay (scripted here: the relay's stand-in
// never says there is no advert).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/rewardAdTracking.h"
#include "panels/keyedChoices.h"
#include "panels/notification.h"
#include "panels/playerDieManager.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"

namespace {

// Holds what the death-screen tests share. SetUp enters the world and keeps raw pointers to the
// living player and to the advert relay, which db goes on owning. A test then sets the player's
// level and purse, calls die() to kill the player and get the open screen's manager, presses one
// way back, and reads the outcome from the stats, the notes and whether screen() still finds
// anything.
class playerDieManagerTest : public world_test::WorldTest {
 protected:
  // The base set-up and enterWorld() come first because the player and the relay are fetched from
  // the world they prepare. The relay is made to report a connection by default, so a test that
  // needs the offline answer has to replace isOnline itself.
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    p = player();
    ASSERT_NE(p, nullptr);
    frames(30);
    relay = db->rewardAdTrack.get();
    ASSERT_NE(relay, nullptr);
    relay->isOnline = [] { return true; };
  }

  PlayerStats& stats() { return *p->stats; }
  // Level and level-up experience are written together so that they agree. The experience is taken
  // as given, with no check against lvupexp.
  void setLevel(int lv, std::int64_t exp) {
    stats().lv = lv;
    stats().lvupexp = StaticTool::getLvUpExpBasedOnLevel(lv);
    stats().exp = exp;
    stats().breakthoughable = false;
  }
  // Objects already being destroyed are passed over, so a closed screen counts as gone at once,
  // before the engine has removed it. Returns null when no screen is up.
  engine::GameObject* screen() {
    return db->canvas->gameObject().findInTree(
        [](engine::GameObject& o) { return o.name == playerDieManager::kName && !o.isDestroying(); });
  }
  // Opening takes a varying number of frames, so this polls for at most 300 and then runs two more
  // before handing the manager out. It returns null if the screen never came, which is why the
  // tests assert on the result before using it.
  playerDieManager* die() {
    p->changeState(controlState::died);
    for (int n = 0; n < 300 && !screen(); ++n) frames(1);
    frames(2);
    engine::GameObject* s = screen();
    return s ? s->get<playerDieManager>() : nullptr;
  }
  // The newest open note's message, a few frames after it was asked for.
  std::string noteText() {
    // These frames are part of the result: the tests rely on them for a freshly requested note to
    // appear and for the advert's completion to arrive.
    frames(3);
    // A missing holder makes the loop below start at -1 and do nothing, so the answer is an empty
    // string, the same as when no note is open. The walk goes from the last child down, which
    // meets the newest note first.
    engine::GameObject* notes = db->canvas->noteHolder.get();
    for (int n = notes ? notes->childCount() - 1 : -1; n >= 0; --n)
      if (auto* note = notes->child(n)->get<notification>(); note && !notes->child(n)->isDestroying()) return note->shownText();
    return {};
  }
  // Without this, a later noteText() could return a message left from an earlier step.
  void closeNotes() {
    engine::GameObject* notes = db->canvas->noteHolder.get();
    for (int n = notes ? notes->childCount() - 1 : -1; n >= 0; --n)
      if (auto* note = notes->child(n)->get<notification>()) note->close();
    frames(1);
  }
  // Reads the text of the button's first child. A null button, a missing child or a child without
  // text gives an empty string, so a comparison fails cleanly instead of crashing.
  std::string caption(const engine::Handle<engine::ui::Button>& b) {
    engine::GameObject* label = b ? b->gameObject().child(0) : nullptr;
    auto* text = label ? label->get<engine::ui::Text>() : nullptr;
    return text ? text->text() : std::string();
  }

  PlayerControllerv4* p = nullptr;
  rewardAdTracking* relay = nullptr;
};

TEST_F(playerDieManagerTest, TheTextNamesTheAgeAndTheExperienceAndFourWaysStandInAColumn) {
  // 1003 is chosen because it does not divide by five: a fifth is 200.6, which must round to 201,
  // where cutting off the fraction would give 200.
  setLevel(15, 1003);
  playerDieManager* m = die();
  ASSERT_NE(m, nullptr);
  const std::int64_t years = StaticTool::getAgeLimit(15) / 10;
  EXPECT_EQ(years, StaticTool::getDieAgePelnaty(15));
  EXPECT_NE(m->shownText().find(std::to_string(years) + " years"), std::string::npos) << m->shownText();
  EXPECT_NE(m->shownText().find("201 experience"), std::string::npos) << "a fifth of 1003, rounded: " << m->shownText();
  EXPECT_NE(m->shownText().find("watch an advert"), std::string::npos) << "the second text follows";
  // The handle is tested before it is followed, so a missing button fails the assertion and is
  // never dereferenced.
  for (const auto* b : {&m->normalReviveButton, &m->adsReviveButton, &m->diamonReviveButton, &m->goldReviveButton})
    ASSERT_TRUE(b->get() && (*b)->gameObject().activeInHierarchy());
  EXPECT_EQ(caption(m->diamonReviveButton), "2 <size=15><sprite name=\"gold1\"></size>");
  EXPECT_EQ(caption(m->goldReviveButton),
            StaticTool::numBeautify(static_cast<float>(m->goldPrice), 4) + " <size=15><sprite name=\"gold\"></size>");
  EXPECT_TRUE(screen()->get<keyedChoices>()->vertical) << "Up and Down walk the column";
  EXPECT_TRUE(db->canvas->onUIBool);
  m->normalRevive();
  EXPECT_EQ(stats().exp, 1003 - 201);
  EXPECT_EQ(stats().yearMinus, years);
  ASSERT_TRUE(untilLoaded());
}

TEST_F(playerDieManagerTest, TheGoldPriceGrowsWithTheRealm) {
  // Factor 2 * (L / 20) + 1: 1 below level 20, 3 from 20, 5 from 40.
  struct row {
    int lv, factor;
  };
  // With a second argument of 1, level 19 costs 19 enemy rewards, while level 20 costs 20 × 3 = 60
  // of them. A second argument of 3 simply triples that, to 180. The reward itself is also looked
  // up per level.
  for (const row r : {row{19, 1}, row{20, 3}, row{40, 5}}) {
    const std::int64_t oneEnemy = StaticTool::getEnemyRewardGold(r.lv, true);
    EXPECT_EQ(playerDieManager::revivePrice(r.lv, 1), r.lv * oneEnemy * r.factor) << r.lv;
    EXPECT_EQ(playerDieManager::revivePrice(r.lv, 3), 3 * r.lv * oneEnemy * r.factor) << r.lv;
  }
  // The innate value: the innate rank and every trait's rank × (accumulate + 1).
  setLevel(20, 0);
  // Rank and traits are settled before die(), so the price held by the opened screen can take them
  // in. A trait of rank 3 with accumulate 1, for example, adds 3 × 2 = 6.
  stats().innate = 2;
  int traitValue = 0;
  for (const auto& t : stats().innateTraits.elements()) traitValue += t->rank * (t->accumulate + 1);
  playerDieManager* m = die();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->goldPrice, playerDieManager::revivePrice(20, 2 + traitValue));
  m->freeRevive();
  ASSERT_TRUE(untilLoaded());
}

TEST_F(playerDieManagerTest, SpiritStonesAndGoldPayOnlyWhenThePurseHoldsThePrice) {
  setLevel(20, 500);
  stats().gold1 = 1;
  playerDieManager* m = die();
  ASSERT_NE(m, nullptr);
  m->diamonRevive();
  EXPECT_EQ(m->lastNote(), "notenoughgold1");
  EXPECT_EQ(noteText(), "Not enough spirit stones");
  EXPECT_EQ(stats().gold1, 1) << "nothing is taken";
  EXPECT_NE(screen(), nullptr) << "the screen stays";
  closeNotes();

  // One coin below the price is the largest purse that must still be refused, and it has to stay
  // untouched.
  stats().gold = m->goldPrice - 1;
  m->goldRevive();
  EXPECT_EQ(m->lastNote(), "moneynotenough");
  EXPECT_EQ(stats().gold, m->goldPrice - 1);
  EXPECT_NE(screen(), nullptr);
  closeNotes();

  // Three stones above the price show that exactly the price is taken, not the whole purse.
  stats().gold1 = StaticTool::rebornGold1 + 3;
  m->diamonRevive();
  EXPECT_EQ(stats().gold1, 3);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_FALSE(p->isDied);
  EXPECT_EQ(stats().exp, 500) << "no penalty";
  ASSERT_TRUE(untilLoaded());
  frames(150);

  m = die();
  ASSERT_NE(m, nullptr);
  // Copied out first, because a successful goldRevive() takes away the screen that m belongs to.
  const std::int64_t price = m->goldPrice;
  stats().gold = price + 7;
  m->goldRevive();
  EXPECT_EQ(stats().gold, 7);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_FALSE(p->isDied);
  EXPECT_EQ(stats().yearMinus, 0);
  ASSERT_TRUE(untilLoaded());
}

// ---- The advert way, against each answer of the relay ----------------------------------------

struct advertCase {
  // One row of the advert table. The outcome only matters when the relay is online and has an
  // advert; the two rows without a showing still fill it in, and expect the count of shown advert
  // to stay as it was.
  const char* name;
  bool online;
  bool advertReady;
  RewardedAds::completion outcome;
  bool revived;          // the player is back on its feet
  bool screenStays;      // the death screen is still up
  const char* note;      // the note shown, or empty
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const advertCase& c, std::ostream* os) { *os << c.name; }

class playerDieAdvertTest : public playerDieManagerTest, public ::testing::WithParamInterface<advertCase> {};

TEST_P(playerDieAdvertTest, TheAdvertWayFollowsTheRelaysAnswer) {
  const advertCase c = GetParam();
  // Replaces the default from SetUp. The flags are captured by value, so the callbacks do not
  // depend on the local c.
  relay->isOnline = [online = c.online] { return online; };
  relay->hasAdvert = [ready = c.advertReady] { return ready; };
  relay->ads.outcome = c.outcome;
  setLevel(15, 1000);
  playerDieManager* m = die();
  ASSERT_NE(m, nullptr);
  const int shownBefore = relay->ads.shown;
  m->adsRevive();
  // Must run before the checks below: noteText() advances the frames in which the relay answers,
  // and until then neither the revival nor the screen's fate is settled.
  const std::string note = noteText();  // the relay's completion comes within these frames
  EXPECT_EQ(note, c.note) << c.name;
  EXPECT_EQ(screen() != nullptr, c.screenStays) << c.name;
  EXPECT_EQ(!p->isDied, c.revived) << c.name;
  EXPECT_EQ(relay->ads.shown - shownBefore, c.online && c.advertReady ? 1 : 0) << c.name;
  EXPECT_FALSE(relay->reward) << "every advert drops its reward: " << c.name;
  EXPECT_EQ(stats().exp, 1000) << "the advert way costs nothing: " << c.name;
  closeNotes();
  if (c.revived) { ASSERT_TRUE(untilLoaded()); }
}

// Being offline refuses the revival, while being online without an advert grants it along with a
// note. Test names may not contain underscores, so no_ads is renamed, and the name is compared as
// a std::string because comparing two char pointers would compare addresses.
INSTANTIATE_TEST_SUITE_P(
    Answers, playerDieAdvertTest,
    ::testing::Values(
        advertCase{"needinternet", false, true, RewardedAds::completion::completed, false, true,
                   "This needs an internet connection"},
        advertCase{"no_ads", true, false, RewardedAds::completion::completed, true, false,
                   playerDieManager::kNoAdsNote},
        advertCase{"watched", true, true, RewardedAds::completion::completed, true, false, ""},
        advertCase{"skipped", true, true, RewardedAds::completion::skipped, false, true, ""}),
    [](const ::testing::TestParamInfo<advertCase>& info) { return std::string(info.param.name == std::string("no_ads") ? "noads" : info.param.name); });

TEST_F(playerDieManagerTest, ARewardAfterTheScreenHasGoneRevivesOnceAndTouchesNoPanel) {
  setLevel(15, 1000);
  playerDieManager* m = die();
  ASSERT_NE(m, nullptr);
  // The advert is still showing when the screen goes.
  relay->ads.outcome = RewardedAds::completion::unknown;
  m->adsRevive();
  // A copy is taken so the callback can be called twice below, whatever the relay does with its
  // own.
  std::function<void()> pending = relay->reward;
  ASSERT_TRUE(pending) << "the relay keeps the reward while the advert shows";
  engine::GameObject::destroy(screen());
  frames(2);
  ASSERT_EQ(screen(), nullptr);
  int recoveries = 0;
  pending();
  EXPECT_FALSE(p->isDied) << "the reward revives";
  recoveries += p->isDied ? 0 : 1;
  // Health is noted after the first call, so a second revival that refilled or changed it would
  // show as a difference.
  const float hp = p->getStats()->getcurrenthp();
  pending();  // a second report of the same advert
  EXPECT_EQ(p->getStats()->getcurrenthp(), hp) << "once: a living player is not revived again";
  EXPECT_EQ(recoveries, 1);
  EXPECT_EQ(screen(), nullptr);
  ASSERT_TRUE(untilLoaded());
}

}  // namespace
