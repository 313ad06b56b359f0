#pragma once
// The surgery panel: the player changes gender, eyes, hair and accessory for
// gold, with a preview card and a price per change. Each row steps its
// choice back and forth through the face folder of the chosen gender; a
// part left as it is reads "current". A change of gender costs every price
// and starts the face over from the first choices. "confirm" asks, then the
// player takes the new looks and pays; the panel stays open.
//
// The keys: up and down choose a row, left and right step its choice, Enter
// confirms, Escape goes back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "model/characterRecords.h"
#include "panels/canvasDependance.h"

class charForShow;
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class SurgeryManager : public canvasDependance {
 public:
  // Categories: -1 gender, 0 eyes, 1 hair, 2 accessory.
  static constexpr int kGender = -1, kEyes = 0, kHair = 1, kAccessory = 2;

  bodyTraits currentBody;
  bodyTraits targetBody;
  std::int64_t totalPrice = 0;
  engine::Handle<charForShow> playerForshow;
  // By category + 1: the choice's value text and the price text.
  std::array<engine::Handle<engine::ui::Text>, 4> clothEntries;
  std::array<engine::Handle<engine::ui::Text>, 4> priceEntries;
  engine::Handle<engine::ui::Text> totalTxt;
  engine::Handle<engine::ui::Text> playerGoldTxt;

  void openDependency(const std::vector<shopItem>& shop) override;
  // Steps the category's choice (value -1) or takes `value`.
  void nextSurgeryEntry(int category, int step, int value);
  // The price of the category, or of every category with init.
  void updatePriceEntries(int category, bool init);
  // true: asks "suresurgery"; false: the player takes the looks and pays.
  void confirmSurgery(bool needConfirm);

  // What the target costs against the current looks.
  static std::int64_t priceOf(const bodyTraits& current, const bodyTraits& target);
  // Whether the category's price applies (a changed part, or any part once the gender changed).
  static bool charged(const bodyTraits& current, const bodyTraits& target, int category);
  // The number of choices of the part for the gender ("Eyes", "Hair", "Aces").
  static std::vector<std::string> choicesOf(int gender, int category);

  // The template at the surgery address.
  static engine::GameObject* buildTemplate(engine::GameObject* parent);

  void update() override;
  void onDisable() override;
  int chosenRow() const { return row_; }
  // The price text of the category as last written (for the keys and checks).
  const std::string& priceShown(int category) const { return shownPrice_[static_cast<size_t>(category + 1)]; }

 private:
  void showValue(int category);
  void showConfirm();
  void lightRow();
  int row_ = 0;
  std::array<std::string, 4> shownPrice_;
  std::array<engine::Handle<engine::GameObject>, 4> rows_;
};
