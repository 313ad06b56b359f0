/*
 * Checks the game's calendar, first as plain arithmetic between a day count and a date, then as a
 * clock run frame by frame. A year has twelve months of thirty days, and one scaled second of
 * running makes a day. The fixture sets the clock beside a map manager and a dialog manager, since
 * both can stop and restart it, and writes down each calendar event with the date the clock shows
 * at that moment. Time passes only after continueTimer(), so most clock tests call it first, then
 * run some seconds and compare the saved day count or the recorded events.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolConstants.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/WorldTime.h"
#include "world/worldTimer.h"

namespace {

// The count starts at 0 for the first day, while year, month and day start at 1.
struct DayCase {
  std::int64_t count;
  std::int32_t year, month, day;
};

class WorldTimeDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(WorldTimeDays, ADayCountReadsAsItsDateAndBack) {
  const DayCase c = GetParam();
  const WorldTime t(c.count);
  EXPECT_EQ(t.getYear(), c.year);
  EXPECT_EQ(t.getMonth(), c.month);
  EXPECT_EQ(t.getDay(), c.day);
  EXPECT_EQ(t.currentTime, 0.0f);
  EXPECT_EQ(t.toSave(), c.count);
}

// The last case works out as 14760 + 210 + 12 = 14982 days. Dividing by 360 gives 41 whole years,
// so year 42; the 222 days left hold 7 months, so month 8; 12 remain, so day 13. The other cases
// sit on either side of a month's and a year's end.
INSTANTIATE_TEST_SUITE_P(Cases, WorldTimeDays,
                         ::testing::Values(DayCase{0, 1, 1, 1}, DayCase{29, 1, 1, 30}, DayCase{30, 1, 2, 1},
                                           DayCase{359, 1, 12, 30}, DayCase{360, 2, 1, 1},
                                           DayCase{360 * 41 + 30 * 7 + 12, 42, 8, 13}));

TEST(WorldTime, ANewOneIsTheFirstDayAndPrintsIt) {
  const WorldTime t;
  EXPECT_EQ(t.toSave(), 0);
  EXPECT_EQ(t.print(), "Year: 1, Month: 1, Day: 1");
  EXPECT_EQ(WorldTime(359).print(), "Year: 1, Month: 12, Day: 30");
  const dateTime fresh;
  EXPECT_EQ(fresh.currentYear, 1);
  EXPECT_EQ(fresh.currentMonth, 1);
  EXPECT_EQ(fresh.currentDay, 1);
}

// The part of a day is not rounded: 0.75 is dropped from the saved count, and a full 1.0 adds a
// day even before the date itself has moved on.
TEST(WorldTime, APassedPartOfADayCountsOnlyWhole) {
  WorldTime t(100);
  t.currentTime = 0.75f;
  EXPECT_EQ(t.toSave(), 100);
  t.currentTime = 1.0f;
  EXPECT_EQ(t.toSave(), 101);
}

TEST(WorldTime, ADayCountBelowZeroOrTooLargeIsMendedWithALogLine) {
  // The capture has to exist before the first bad count is read, since the warnings are written
  // during construction.
  engine::LogCapture log;
  const WorldTime below(-5);
  EXPECT_EQ(below.toSave(), 0);
  EXPECT_EQ(below.print(), "Year: 1, Month: 1, Day: 1");
  ASSERT_EQ(log.lines(engine::LogLevel::warning).size(), 1u);
  EXPECT_NE(log.lines(engine::LogLevel::warning)[0].find("-5"), std::string::npos);

  // The largest 64-bit count would give a year far beyond 32 bits. The mended date must stay below
  // the largest year, so that adding one more year cannot overflow.
  const WorldTime huge(std::numeric_limits<std::int64_t>::max());
  EXPECT_GT(huge.getYear(), 1);
  EXPECT_LT(huge.getYear(), std::numeric_limits<std::int32_t>::max()) << "a year still to come fits";
  // A mended count must load again unchanged. The total of two warnings below also shows that this
  // second load found nothing to mend.
  EXPECT_EQ(WorldTime(huge.toSave()).toSave(), huge.toSave());
  EXPECT_EQ(log.lines(engine::LogLevel::warning).size(), 2u);
}

// The clock on a central object beside a map manager, with a dialog manager.
class CalendarTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The run state is static and outlives a test, so it is reset both before the objects are made
    // and in TearDown().
    StaticTool::resetRunState();
    engine::GameObject* central = engine::GameObject::create("everythingDatabase");
    db = central->add<everythingDatabase>();
    maps = central->add<MapManager>();
    db->map = maps;
    clock = central->add<worldTimer>();
    dialogs = engine::GameObject::create("DialogManager")->add<DialogManagerv2>();
    ASSERT_TRUE(testing_support::untilStartedUp([this] { frames(1); }));
    frames(1);
    // Recording begins only after start-up has finished, so events raised on the way there do not
    // appear in the lists.
    for (auto* e : {&clock->endAday, &clock->endAmonth, &clock->endAyear, &clock->weatherChange}) {
      const std::string name = e == &clock->endAday     ? "endAday"
                               : e == &clock->endAmonth ? "endAmonth"
                               : e == &clock->endAyear  ? "endAyear"
                                                        : "weatherChange";
      // The date is read inside the handler, not afterwards. That is how the tests can see the
      // half-rolled dates, such as day 31, that exist only while the events are being raised.
      e->subscribe(this, "record", [this, name] { raised.push_back({name, clock->getYear(), clock->getMonth(), clock->getDay()}); });
    }
  }
  void TearDown() override {
    StaticTool::resetRunState();
    EngineTest::TearDown();
  }

  struct Raised {
    std::string event;
    std::int32_t year, month, day;
    bool operator==(const Raised&) const = default;
  };
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Raised& r : raised) out.push_back(r.event);
    return out;
  }
  // Runs scaled seconds in quarter-second frames.
  void run(float secondsToRun) { frames(static_cast<int>(secondsToRun / 0.25f + 0.5f), 0.25f); }

  everythingDatabase* db = nullptr;
  MapManager* maps = nullptr;
  worldTimer* clock = nullptr;
  DialogManagerv2* dialogs = nullptr;
  std::vector<Raised> raised;
};

TEST_F(CalendarTest, ADayPassesEverySecondOnceStarted) {
  EXPECT_FALSE(clock->isRunning()) << "set-up does not start the clock";
  run(3.0f);
  EXPECT_EQ(clock->time.toSave(), 0);
  clock->continueTimer();
  // Three frames of 0.25 s leave the day unchanged; the fourth completes the second and turns it.
  run(0.75f);
  EXPECT_EQ(clock->getDay(), 1);
  run(0.25f);
  EXPECT_EQ(clock->getDay(), 2);
  run(3.0f);
  EXPECT_EQ(clock->getDay(), 5);
  EXPECT_EQ(names(), (std::vector<std::string>{"endAday", "endAday", "endAday", "endAday"}));
  EXPECT_EQ(db->currentYear(), 1) << "the records stamp the calendar's year";
}

TEST_F(CalendarTest, TheLastDayOfAYearEndsTheDayThenTheMonthThenTheYearWithoutWeather) {
  clock->loadTime(WorldTime(359));
  clock->continueTimer();
  run(1.0f);
  // Each event is raised before the next unit is carried over. The day has become 31 when endAday
  // comes, the month 13 when endAmonth comes, and only endAyear sees a proper date. A handler must
  // therefore not take day or month as in range.
  const std::vector<Raised> expected = {{"endAday", 1, 12, 31}, {"endAmonth", 1, 13, 1}, {"endAyear", 2, 1, 1}};
  EXPECT_EQ(raised, expected);
  EXPECT_EQ(clock->time.print(), "Year: 2, Month: 1, Day: 1");
  EXPECT_EQ(db->currentYear(), 2);
}

TEST_F(CalendarTest, TheEndOfFebruaryBringsTheWeatherOfMarch) {
  clock->loadTime(WorldTime(59));
  ASSERT_EQ(clock->time.print(), "Year: 1, Month: 2, Day: 30");
  clock->continueTimer();
  run(1.0f);
  // The weather event follows endAmonth and already sees month 3, unlike endAday, which still sees
  // day 31 of month 2.
  const std::vector<Raised> expected = {{"endAday", 1, 2, 31}, {"endAmonth", 1, 3, 1}, {"weatherChange", 1, 3, 1}};
  EXPECT_EQ(raised, expected);
}

TEST_F(CalendarTest, AYearChangesTheWeatherFourTimes) {
  clock->continueTimer();
  run(360.0f);
  std::vector<std::int32_t> weatherMonths;
  int days = 0, months = 0, years = 0;
  for (const Raised& r : raised) {
    // Each comparison adds 1 when true and 0 when false.
    days += r.event == "endAday";
    months += r.event == "endAmonth";
    years += r.event == "endAyear";
    if (r.event == "weatherChange") weatherMonths.push_back(r.month);
  }
  EXPECT_EQ(days, 360);
  EXPECT_EQ(months, 12);
  EXPECT_EQ(years, 1);
  // The twelfth month's end brings no entry, since the month is then 13 and turns into the first
  // of the next year.
  EXPECT_EQ(weatherMonths, (std::vector<std::int32_t>{3, 6, 9, 12}));
  EXPECT_EQ(clock->time.toSave(), 360);
}

TEST_F(CalendarTest, ADialogOrAMapEventHoldsTheClock) {
  clock->continueTimer();
  dialogs->beginDialog();
  EXPECT_FALSE(clock->isRunning()) << "a dialog stops it";
  clock->continueTimer();
  EXPECT_FALSE(clock->isRunning()) << "and keeps it stopped";
  run(2.0f);
  EXPECT_EQ(clock->time.toSave(), 0);
  dialogs->finishDialog();
  EXPECT_TRUE(clock->isRunning()) << "the dialog's end starts it again";

  // The clock is stopped first, so that the next check shows continueTimer() refusing to start it
  // and not a running clock being halted.
  clock->stopTimer();
  db->currentGameEvent = 1;
  clock->continueTimer();
  EXPECT_FALSE(clock->isRunning()) << "a running map event holds it";
  run(2.0f);
  EXPECT_EQ(clock->time.toSave(), 0);
  db->currentGameEvent = 0;
  clock->continueTimer();
  run(1.0f);
  EXPECT_EQ(clock->time.toSave(), 1);
}

// Time gathered towards a day is thrown away by each start. Twice 0.75 s gives no day, and only
// the further 0.25 s completes a second counted from the restart.
TEST_F(CalendarTest, ARestartLosesThePartOfASecondThatHadPassed) {
  clock->continueTimer();
  run(0.75f);
  clock->stopTimer();
  run(5.0f);
  clock->continueTimer();
  run(0.75f);
  EXPECT_EQ(clock->time.toSave(), 0) << "1.5 s of running, but never a whole second at once";
  run(0.25f);
  EXPECT_EQ(clock->time.toSave(), 1) << "a day 1 s after the restart";
  // Here the clock is already running. The second call discards the 0.75 s just gathered, so 1.5 s
  // pass without a day.
  clock->continueTimer();
  run(0.75f);
  clock->continueTimer();
  run(0.75f);
  EXPECT_EQ(clock->time.toSave(), 1) << "continuing a running clock restarts its second too";
}

TEST_F(CalendarTest, TheDeveloperSwitchStopsTime) {
  StaticTool::timePassing = false;
  clock->continueTimer();
  run(5.0f);
  EXPECT_EQ(clock->time.toSave(), 0);
  EXPECT_TRUE(raised.empty());
}

TEST_F(CalendarTest, AMapChangeStopsTheClockAndItsEndRestartsItAndChangesTheWeather) {
  clock->continueTimer();
  maps->startMapChange.raise();
  EXPECT_FALSE(clock->isRunning());
  run(3.0f);
  EXPECT_EQ(clock->time.toSave(), 0) << "no day passes while a map loads";
  // Hooked once, however often the hooks are made.
  const size_t starts = maps->startMapChange.count(), ends = maps->endMapChange.count();
  const size_t opens = dialogs->onDialog.count(), closes = dialogs->offDialog.count();
  // Further calls must find the hooks in place. The two frames give any work started by the calls
  // time to add a second set before the counts are compared.
  clock->initWorldTimer();
  clock->initWorldTimer();
  frames(2);
  EXPECT_EQ(maps->startMapChange.count(), starts);
  EXPECT_EQ(maps->endMapChange.count(), ends);
  EXPECT_EQ(dialogs->onDialog.count(), opens);
  EXPECT_EQ(dialogs->offDialog.count(), closes);
  maps->endMapChange.raise();
  EXPECT_TRUE(clock->isRunning());
  // A doubled hook on the map's end would show here as two weather events.
  EXPECT_EQ(names(), std::vector<std::string>{"weatherChange"}) << "once per map";
  run(1.0f);
  EXPECT_EQ(clock->time.toSave(), 1);
}

TEST_F(CalendarTest, ItsHooksGoWithIt) {
  const size_t starts = maps->startMapChange.count(), opens = dialogs->onDialog.count();
  clock->continueTimer();
  clock->destroySelf();
  frames(1);
  EXPECT_EQ(maps->startMapChange.count(), starts - 1);
  EXPECT_EQ(dialogs->onDialog.count(), opens - 1);
  // The manager outlives the clock, so raising its event would reach a hook left behind.
  maps->endMapChange.raise();
  run(2.0f);
  EXPECT_TRUE(raised.empty()) << "a gone clock neither ticks nor answers";
}

}  // namespace
