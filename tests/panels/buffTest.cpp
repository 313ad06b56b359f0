/*
 * Checks the countdown text of a buff icon and when the icon removes itself. The icon and the test
 * share one buffv2, so a test changes the duration there and runs frames until the icon has read
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "model/buffv2.h"
#include "panels/buff.h"
#include "support/TestSupport.h"

namespace {

class buffTest : public testing_support::EngineTest {
 protected:
  buff* icon(const std::shared_ptr<buffv2>& b) {
    engine::GameObject* object = scene().createObject("buff");
    auto* shown = object->add<buff>();
    // The picture and the timer text are put in place before init, as the icon's parts are here
    // built by hand.
    shown->sprite = engine::ui::createPanel(object, "sprite", engine::Color::white());
    shown->timerTxt = engine::ui::createText(object, "timer", "", 10);
    shown->init(b);
    return shown;
  }
};

TEST(buffText, HoursAndMinutesFromAnHourElseMinutesAndSeconds) {
  // 3725 seconds are 1 h 2 min 5 s and read "1:02" with the seconds dropped, while 61 reads "1:01"
  // as minutes and seconds.
  const std::pair<int, const char*> cases[] = {{3600, "1:00"}, {3725, "1:02"}, {61, "1:01"}, {59, "0:59"}, {1, "0:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(buff::timeText(seconds), text) << seconds;
}

TEST_F(buffTest, ATimedBuffCountsDownFromDashesAndGoesAtZero) {
  auto b = std::make_shared<buffv2>();
  b->timeCount = true;
  b->duration = 61;
  buff* shown = icon(b);
  // The icon destroys its own object, so a handle is kept that turns false then; the raw pointer
  // could not be asked.
  engine::Handle<engine::GameObject> object(&shown->gameObject());
  EXPECT_EQ(shown->timerTxt->text(), "---");
  frames(1);
  EXPECT_EQ(shown->timerTxt->text(), "1:01");
  b->duration = 59;
  frames(55, 0.02f);  // 1.1 s
  EXPECT_EQ(shown->timerTxt->text(), "0:59");
  b->duration = 0;
  frames(55, 0.02f);
  EXPECT_FALSE(object) << "a spent buff loses its icon";
}

TEST_F(buffTest, AnUntimedBuffHidesItsText) {
  auto b = std::make_shared<buffv2>();
  b->timeCount = false;
  // A duration of 0 would end a timed buff, but it must not remove this one.
  b->duration = 0;
  buff* shown = icon(b);
  frames(3);
  EXPECT_FALSE(shown->timerTxt->gameObject().activeSelf());
  EXPECT_TRUE(shown->gameObject().activeSelf()) << "it stays without a countdown";
}

}  // namespace
