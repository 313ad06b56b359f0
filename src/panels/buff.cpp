/*
 * Fills a buff's icon and, for a timed buff, runs a routine that rewrites the time text once a
 * second until the icon destroys its own object. init activates the object before it starts that
 * routine, and an untimed buff hides the text instead.
 */
#include "panels/buff.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "model/buffv2.h"

namespace {

std::string twoDigits(int n) {
  char out[8];
  std::snprintf(out, sizeof out, "%02d", n);
  return out;
}

}  // namespace

std::string buff::timeText(int seconds) {
  // Seconds are dropped from an hour on, so 3900 and 65 both read "1:05".
  if (seconds >= 3600) return std::to_string(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60);
  return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void buff::init(std::shared_ptr<buffv2> buf) {
  info = std::move(buf);
  if (!info) return;
  if (engine::ui::Image* icon = sprite.get()) {
    icon->setSprite(info->getBuffSprite());
    icon->gameObject().setActive(true);
  }
  gameObject().setActive(true);
  engine::ui::Text* text = timerTxt.get();
  if (!info->timeCount) {
    if (text) text->gameObject().setActive(false);
    return;
  }
  if (text) text->gameObject().setActive(true);
  startRoutine(countDown(), "countDown");
}

engine::Routine buff::countDown() {
  if (engine::ui::Text* text = timerTxt.get()) text->setText("---");
  co_await engine::nextFrame();
  while (info) {
    const float left = info->getTimer();
    // Infinity is tested first because converting it to int is undefined. The conversion drops the
    // fraction, so 0.9 s left already ends the icon.
    if (std::isinf(left) || static_cast<int>(left) <= 0) {
      engine::GameObject::destroy(&gameObject());
      co_return;
    }
    if (engine::ui::Text* text = timerTxt.get()) text->setText(timeText(static_cast<int>(left)));
    co_await engine::seconds(1.0f);
  }
}
