/*
 * Compares the date label on the HUD with the world's clock while frames are stepped. The day
 * moves on after a second of running world, and stands still behind the loading screen and while
 * the character menu is open. Further tests load a date directly and measure how well the label
 * stands out from its plate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"
#include "world/worldTimer.h"

namespace {

class HudDateTest : public world_test::WorldTest {
 protected:
  std::string date() const {
    // A missing label gives a placeholder, so the comparison fails with a readable text instead of
    // reading through null.
    const engine::ui::Text* text = db->canvas->timeText.get();
    return text ? text->text() : std::string("(no date)");
  }
  static std::string dayText(int day) { return "Year 1\nMonth 1\nDay " + std::to_string(day); }
};

TEST_F(HudDateTest, TheDateMovesOnADayPerSecondExceptBehindTheLoadingScreen) {
  enterWorld();
  const worldTimer* clock = db->gameObject().get<worldTimer>();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(date(), dayText(1)) << "the first load took more than a second, but the clock waited for it";
  // Steps to the very frame on which the day changes, so the counts below start with a fresh
  // second: 48 frames are 0.96 s, and 3 more make 1.02 s.
  int n = 0;
  while (clock->getDay() == 1 && n++ < 100) frames(1);
  ASSERT_EQ(date(), dayText(2));
  frames(48);
  EXPECT_EQ(date(), dayText(2));
  frames(3);
  EXPECT_EQ(date(), dayText(3));

  int ended = 0;
  maps->endMapChange.subscribe(this, "count", [&] { ++ended; });
  maps->LoadMap(maps->getMap(0), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  const std::string before = date();
  int behind = 0;
  while (ended == 0 && behind < 1000) {
    frames(1);
    // Looked at again after the frame, because the load may have ended within it; that frame is
    // not counted as behind the screen.
    if (ended == 0) {
      ++behind;
      EXPECT_EQ(date(), before) << "frame " << behind << " of the load";
    }
  }
  // The callback refers to a local counter, so it must be gone before the test returns.
  maps->endMapChange.unsubscribe(this, "count");
  // The load is short, but long enough that a clock running behind it would
  // bring the next day well before a second after the map stands.
  ASSERT_GT(behind, 5) << "the loading screen stands for some frames";
  frames(48);
  EXPECT_EQ(date(), before);
  frames(3);
  EXPECT_EQ(date(), dayText(4)) << "a day a second after the map stands";
}

TEST_F(HudDateTest, TheDateHoldsWhileTheCharacterMenuHoldsTheWorld) {
  enterWorld();
  const worldTimer* clock = db->gameObject().get<worldTimer>();
  ASSERT_NE(clock, nullptr);
  frames(60);
  const int day = clock->getDay();
  db->canvas->openCharUI(db->getPlayer());
  ASSERT_TRUE(db->canvas->getUIOn());
  const std::string before = date();
  frames(500);  // ten seconds
  EXPECT_EQ(clock->getDay(), day);
  EXPECT_EQ(date(), before);
  db->canvas->closeCharUI();
  ASSERT_FALSE(db->canvas->getUIOn());
  // The part of a second gathered before the menu opened is not carried over. After 0.96 s the day
  // still holds, and after 1.06 s it has moved on once.
  frames(48);
  EXPECT_EQ(clock->getDay(), day) << "a fresh second begins once the menu closes";
  frames(5);
  EXPECT_EQ(clock->getDay(), day + 1);
}

TEST_F(HudDateTest, ALoadedDateShowsAtOnce) {
  enterWorld();
  // The time is a count of days from zero, with 360 to a year and 30 to a month: 4 years, 5 months
  // and 9 days have passed. The label counts from one, hence year 5, month 6, day 10.
  db->gameObject().get<worldTimer>()->loadTime(WorldTime(360 * 4 + 30 * 5 + 9));
  EXPECT_EQ(date(), "Year 5\nMonth 6\nDay 10");
}

// Luminance of a colour, as the eye weighs its parts.
float lightness(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

TEST_F(HudDateTest, TheDateReadsOnItsPlateInEveryWeather) {
  enterWorld();
  canvasManager& ui = *db->canvas;
  engine::GameObject* plate = ui.gameObject().findChild("datePlate");
  ASSERT_NE(plate, nullptr);
  for (int weather : {0, 1, 2, 3}) {
    SCOPED_TRACE("weather " + std::to_string(weather));
    ui.changeWeather(weather);
    const engine::Color words = ui.timeText->color;
    const engine::Color backing = plate->get<engine::ui::Image>()->color;
    // The weights add up to 1, so lightness runs from 0 for black to 1 for white; white words
    // would need a plate darker than 0.55.
    EXPECT_GT(std::fabs(lightness(words) - lightness(backing)), 0.45f) << "the date on its plate";
    EXPECT_GE(backing.a, 0.6f) << "the plate hides what passes behind it";
  }
}

}  // namespace
