#pragma once
// One entry of a shop's list: the item's picture, its name, "x" + amount and
// its price in gold or spirit stones; a press hands the item to the panel.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Things;
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class itemSlot : public engine::Component {
 public:
  engine::Handle<engine::ui::Image> sprite;
  engine::Handle<engine::ui::Text> itemN;
  engine::Handle<engine::ui::Text> itemAmount;
  engine::Handle<engine::ui::Text> itemPrice;
  engine::Handle<engine::ui::Button> but;

  // `local` is the currency: "gold" or "gold1" (spirit stones).
  void setUi(std::shared_ptr<Things> t, const std::string& local, std::function<void(std::shared_ptr<Things>)> a);
  // The price text after "Price: ": the short number and the currency's sprite.
  static std::string priceText(const Things& t, const std::string& local);
};
