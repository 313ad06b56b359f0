// The note's amount section: how many to buy, sell, give, steal or use, the
// innate purchase, the minus and plus buttons with press and hold, and the
// price with its currency.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "model/Things.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"

namespace {

// Sets up the notes that deal in an amount and keeps amount, bounds and price in step. A kind
// stores its callbacks, item and currency, sets the bounds, enables the buttons and shows the
// section; heading and currency texts are filled in by lookups that check the note still exists. A
// click changes the amount by one and recalculates the price, while a held button runs a routine
// that repeats with growing steps. Confirming passes the amount to the stored callback. The item
// must be stored before the price is calculated.
constexpr std::int64_t kMostBought = 99;

// a × b, held at the int64 bounds instead of overflowing.
std::int64_t timesHeld(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  // The builtin returns true on overflow, so the product is used only when it is exact.
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  // An overflow needs two factors other than zero, so their signs settle the direction: different
  // signs give the lowest value, equal signs the highest.
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

std::string notification::withThousands(std::int64_t value) {
  const bool negative = value < 0;
  // The magnitude as unsigned, so the lowest int64 has one too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const int count = static_cast<int>(digits.size());
  for (int n = 0; n < count; ++n) {
    // A comma goes in wherever a multiple of three digits is left. "1234567" has 7 digits, so
    // commas come before positions 1 and 4: 1,234,567. The test n > 0 keeps "999" from starting
    // with one.
    if (n > 0 && (count - n) % 3 == 0) out += ',';
    out += digits[static_cast<size_t>(n)];
  }
  // The sign is added after the grouping, so it never counts as a digit: -123 stays "-123".
  return negative ? "-" + out : out;
}

void notification::showAmount() {
  if (engine::ui::Text* t = amountTxt.get()) t->setText(std::to_string(amount));
}

void notification::setBounds(std::int64_t least, std::int64_t most) {
  minAmount = least;
  // A maximum below the minimum (nothing owned) leaves only the minimum.
  maxAmount = std::max(least, most);
  // std::clamp requires a lower bound no greater than the upper one, which the line above ensures.
  // With bounds 1 and 0 the range becomes 1 to 1.
  amount = std::clamp(amount, minAmount, maxAmount);
}

// Gives both steppers two behaviours: a click takes one step through Adecrease or Aincrease, and
// pressing starts the repeat with a gap of -1 or 1 until release. The small factories capture a
// handle, so a late event on a closed note has no effect.
void notification::addSteppers() {
  const engine::Handle<notification> self(this);
  const auto call = [self](void (notification::*step)()) {
    return [self, step] {
      if (notification* n = self.get()) (n->*step)();
    };
  };
  const auto hold = [self](std::int64_t gap) {
    return [self, gap] {
      if (notification* n = self.get()) n->onPressed(gap);
    };
  };
  const auto release = [self] {
    if (notification* n = self.get()) n->onRelease();
  };
  enablePanelButton(0, "minus", call(&notification::Adecrease), hold(-1), release);
  enablePanelButton(2, "plus", call(&notification::Aincrease), hold(1), release);
}

void notification::setAmountNote(std::shared_ptr<Things> item, std::int64_t defaultAmount, AmountCallback yes,
                                 int aType, const std::string& line, const std::string& currency) {
  this->currency = currency;
  isBuy = aType == 0;
  disablePanelButtons();
  // Must come before calculatePrice below, which returns at once when there is no item.
  spot = item;
  this->yes = std::move(yes);
  const engine::Handle<notification> self(this);
  no = [self](int) {
    if (notification* n = self.get()) n->close();
  };
  enablePanelButton(1, "confirm", [self] {
    if (notification* n = self.get()) n->yesPressed();
  });
  amount = 1;
  type = 0;
  showAmount();
  if (engine::ui::Text* price = priceTxt.get()) price->gameObject().setActive(aType != 2);
  if (aType != 2) calculatePrice();
  // Only an Item can be counted; other things are fixed at one and get no steppers. The cast of an
  // empty pointer gives null, so a missing item also ends up with the range 1 to 1.
  if (dynamic_cast<const Item*>(item.get())) {
    addSteppers();
    // Buying stops at 99, while the other uses stop at the item's own amount. An amount of 0 still
    // leaves 1 as the only choice.
    setBounds(1, isBuy ? kMostBought : item->amount);
  } else {
    setBounds(1, 1);
  }
  // The lookup captures the item as a shared pointer, which keeps it alive until the name has been
  // printed even if the note closes first.
  StaticTool::setLocalOnText("UI", line, this, [self, item, defaultAmount](const std::string& heading) {
    notification* n = self.get();
    if (!n) return;
    const std::string first = heading + "\n";
    if (!item) {
      if (engine::ui::Text* t = n->itemNameTxt.get()) t->setText(first);
      return;
    }
    // The name is a second lookup nested in the first, so the handle is checked again in its
    // callback: the note may have closed between the two. With a default amount of 3, the name is
    // followed by "x3".
    StaticTool::printThingsName(
        *item,
        [self, first, defaultAmount](const std::string& name) {
          if (notification* still = self.get())
            if (engine::ui::Text* t = still->itemNameTxt.get())
              t->setText(first + name + "x" + std::to_string(defaultAmount) + "\n");
        },
        StaticTool::noAmount);
  });
  showSection(shopTab.get());
  gameObject().setActive(true);
}

void notification::setUse(std::shared_ptr<Things> item, AmountCallback yes, std::int64_t min, std::int64_t max) {
  disablePanelButtons();
  spot = item;
  const engine::Handle<notification> self(this);
  StaticTool::setLocalOnText("UI", "use", this, [self, item](const std::string& heading) {
    notification* n = self.get();
    if (!n || !item) return;
    StaticTool::printThingsName(
        *item,
        [self, heading](const std::string& name) {
          if (notification* still = self.get())
            if (engine::ui::Text* t = still->itemNameTxt.get()) t->setText(heading + "\n" + name);
        },
        StaticTool::ownAmount);
  });
  isBuy = false;
  // Type 1 keeps the steppers from calculating a price, which would turn up in a text that is
  // hidden here.
  type = 1;
  amount = 1;
  // Pulls the starting 1 into the range: with min 2 and max 5 the note opens at 2. showAmount is
  // called after this so that it shows the adjusted value.
  setBounds(min, max);
  this->yes = std::move(yes);
  no = [self](int) {
    if (notification* n = self.get()) n->close();
  };
  addSteppers();
  enablePanelButton(1, "confirm", [self] {
    if (notification* n = self.get()) n->yesPressed();
  });
  showSection(shopTab.get());
  showAmount();
  if (engine::ui::Text* price = priceTxt.get()) price->gameObject().setActive(false);
  gameObject().setActive(true);
}

void notification::setBuyInnate(const innateTrait& d, AmountCallback yes, const std::string& line,
                                const std::string& currency) {
  this->currency = currency;
  this->yes = std::move(yes);
  const engine::Handle<notification> self(this);
  no = [self](int) {
    if (notification* n = self.get()) n->close();
  };
  disablePanelButtons();
  enablePanelButton(1, "confirm", [self] {
    if (notification* n = self.get()) n->yesPressed();
  });
  amount = 1;
  type = 0;
  showAmount();
  // An innate trait is bought once, so the range is 1 to 1 and no steppers are added.
  setBounds(1, 1);
  // The price depends only on the trait's rank, so it is worked out here once and not through
  // calculatePrice.
  const std::string number = StaticTool::numBeautify(static_cast<float>(StaticTool::meritPrice(d.rank)), 4);
  if (engine::ui::Text* price = priceTxt.get()) {
    price->gameObject().setActive(true);
    // The bare number is shown at once; the lookup below replaces it with the coloured price and
    // its currency.
    price->setText(number);
  }
  getLocalCurrency([self, number](const std::string& shown) {
    if (notification* n = self.get())
      if (engine::ui::Text* price = n->priceTxt.get())
        price->setText(StaticTool::coloring(number + " " + shown, StaticTool::atkColor));
  });
  showSection(shopTab.get());
  gameObject().setActive(true);
  startRoutine(buyInnate(d, line), "setBuyInnate");
}

// Trait and line are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
engine::Routine notification::buyInnate(innateTrait d, std::string line) {
  // All three lookups are started before the first co_await, so they can run side by side instead
  // of one after another.
  auto l = StaticTool::getLocalizationAsync("UI", line);
  auto r = StaticTool::getLocalizationAsync("stat", d.getRankCateString());
  auto t = StaticTool::getLocalizationAsync("stat", d.traitName);
  const std::string L = co_await l;
  const std::string R = co_await r;
  const std::string N = co_await t;
  std::string heading = L + "\n" + "(" + StaticTool::coloring(R, StaticTool::getStringRankColor(d.getRank())) + ")" + N;
  // The number shown is one above the stored count: an accumulate of 2 appends " 3", and 0 appends
  // nothing.
  if (d.accumulate != 0) heading += " " + std::to_string(d.accumulate + 1);
  if (engine::ui::Text* shown = itemNameTxt.get()) shown->setText(heading);
}

// ---- Steps -----------------------------------------------------------------------------

void notification::Aincrease() {
  // The price is rewritten even when the amount is already at its maximum, and again after a step.
  // A click therefore always leads to a fresh price for type 0.
  if (type == 0) calculatePrice();
  if (amount >= maxAmount) return;
  ++amount;
  showAmount();
  if (type == 0) calculatePrice();
}

void notification::Adecrease() {
  if (type == 0) calculatePrice();
  if (amount <= minAmount) return;
  --amount;
  showAmount();
  if (type == 0) calculatePrice();
}

void notification::onPressed(std::int64_t gap) {
  pressed = true;
  // Stops an earlier repeat first, so two loops never change the amount together. pressed is set
  // before the start because the routine tests it right away.
  stopRoutine(holding_);
  holding_ = startRoutine(waitForAmount(gap), "waitForAmount");
}

// Only the flag changes here; the loop sees it at its next check and ends by itself.
void notification::onRelease() { pressed = false; }

engine::Routine notification::waitForAmount(std::int64_t gap) {
  // Real time: the note runs while the game stands still.
  float k = 0.0f;
  // Waits for the hold delay frame by frame. Letting go within 0.3 seconds skips both loops, so a
  // tap changes the amount only through its click.
  while (pressed && k <= kHoldDelay) {
    k += engine::Time::unscaledDeltaTime();
    co_await engine::nextFrame();
  }
  k = 0.0f;
  std::int64_t step = gap;
  while (pressed) {
    // After about a second of repeats the step doubles and the count starts again: 1, 2, 4 and so
    // on up to 1024, then 2000, because 2048 is cut to kMaxStep. Clamping on both sides keeps the
    // sign, so minus speeds up in the same way.
    if (k > 1.0f) {
      step = std::clamp<std::int64_t>(step * 2, -kMaxStep, kMaxStep);
      k = 0.0f;
    }
    amount = std::clamp(amount + step, minAmount, maxAmount);
    // The loop writes only the amount. For a held key, the click that holdKeyOn sends after the
    // release brings the price up to date.
    showAmount();
    k += kRepeatGap;
    co_await engine::realSeconds(kRepeatGap);
  }
}

// ---- Price -----------------------------------------------------------------------------

void notification::calculatePrice() {
  if (!spot) return;
  const engine::Handle<notification> self(this);
  getLocalCurrency([self](const std::string& shown) {
    // Amount and item are read when the lookup completes, not when it was requested. If several
    // are still pending after quick clicks, each writes the price of the current amount.
    notification* n = self.get();
    if (!n || !n->spot) return;
    const Things& item = *n->spot;
    // The currency is tested first, so "gold1" uses its own price whether or not isBuy is set.
    // Otherwise isBuy chooses between the buying and the selling price.
    const std::int64_t unit = n->currency == "gold1" ? item.buyDiamondPrice : n->isBuy ? item.buyprice : item.sellprice;
    // An item offered as a bundle of N costs N units a bundle.
    const std::int64_t bundle = item.amount == 0 ? 1 : item.amount;
    // Two bundles of 3 at 50 a unit give 2 * 50 * 3 = 300. Each product is held at the int64
    // limits, so a huge total stays at the limit instead of wrapping round.
    const std::int64_t total = timesHeld(timesHeld(n->amount, unit), bundle);
    if (engine::ui::Text* price = n->priceTxt.get())
      price->setText(StaticTool::coloring(withThousands(total) + " " + shown, StaticTool::goldColor));
  });
}

void notification::getLocalCurrency(std::function<void(const std::string&)> done) const {
  if (!done) return;
  const std::string key = currency;
  if (key != "gold" && key != "gold1" && key != "merit") {
    // An unknown or empty currency answers at once with an empty text, so the caller still shows
    // its number.
    done({});
    return;
  }
  // The key is captured as a copy, so the callback formats the text for the currency that was
  // asked for even if the field has changed since.
  StaticTool::setLocalOnText("UI", key, this, [key, done](const std::string& text) {
    if (key == "merit")
      done(" " + text);
    else
      done(StaticTool::getTextSprite(key) + "(" + text + ")");
  });
}
