#pragma once
// One icon of the HUD's row of the player's buffs: the buff's picture and,
// for a timed buff, its time left ("1:05" minutes and seconds, "1:00" hours
// and minutes from an hour on). The icon removes itself when the time is up.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class buffv2;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class buff : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> timerTxt;
  engine::Handle<engine::ui::Image> sprite;
  std::shared_ptr<buffv2> info;

  // Shows the buff; a timed one counts down.
  void init(std::shared_ptr<buffv2> buf);
  // The countdown's text for whole seconds left: "h:mm" from an hour on, else "m:ss".
  static std::string timeText(int seconds);

 private:
  engine::Routine countDown();
};
