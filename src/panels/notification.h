#pragma once
// The one modal note of the game. A part that must tell the player something,
// ask a yes-or-no question, let the player choose an amount or type a name
// asks the main interface for a fresh note (canvasManager::setNote) and calls
// exactly one kind operation on it. A note serves one question; closing it
// destroys it.
//
// The note shows one of three sections (the message, the amount section with
// its heading, amount and price, or the text input) and up to three buttons
// in a row: 0 left, 1 middle, 2 right; a button's first child is its label.
// The close button always closes, whatever a kind adds to it.
//
// Keys, while it is the latest note open (it holds the keyboard, so the game
// behind it reads none): Enter presses "confirm"; Escape presses "cancel"
// when the note shows one, else the close button; Left/Right (or A/D) press
// "minus"/"plus" in the amount kinds, held down they repeat as the buttons do.
//
// Texts arrive later than the note (lookups); a lookup that completes after
// the note has closed writes nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StringTables.h"
#include "model/innateTrait.h"

class Things;
class TaskMission;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

class notification : public engine::Component {
 public:
  using Action = std::function<void()>;
  // The amount kinds' confirm: true lets the note close.
  using AmountCallback = std::function<bool(std::int64_t)>;
  using TextAction = std::function<void(const std::string&)>;
  using TextCheck = std::function<bool(const std::string&)>;
  using AbandonCallback = std::function<void(std::shared_ptr<TaskMission> task, bool needNote, bool approve)>;
  using Dictionary = std::optional<engine::TextArguments>;

  static constexpr const char* kTemplate = "UI/Panel/Note";
  // Registers the note's template.
  static void registerTemplate();

  // ---- Fields ---------------------------------------------------------------
  engine::Handle<engine::GameObject> shopNote;
  AmountCallback yes;
  std::function<void(int)> no;
  engine::Handle<engine::ui::Text> amountTxt, priceTxt, itemNameTxt;
  engine::Handle<engine::GameObject> allButtonParent;
  engine::Handle<engine::ui::Button> exitBut;
  // 0 while buying or selling (the price follows the amount), 1 while using.
  std::int32_t type = 0;
  std::int64_t amount = 1, minAmount = 1, maxAmount = 1;
  std::shared_ptr<Things> spot;
  bool isBuy = false;
  // "gold", "gold1" or "merit".
  std::string currency;
  engine::Handle<engine::ui::InputField> inputField;
  engine::Handle<engine::ui::Text> inputPlacehohlder, inputHeader;
  // The message; its object is the message section.
  engine::Handle<engine::ui::Text> informTab;
  engine::Handle<engine::GameObject> shopTab, inputTab;
  bool pressed = false;
  engine::Handle<engine::ui::Button> parentbutton;
  // The line under the buttons that names the keys.
  engine::Handle<engine::ui::Text> keyHint;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // ---- The kinds --------------------------------------------------------------
  // The "UI" text of `content`: "confirm" runs a, then closes; the background
  // runs b (or closes); the close button also runs exit.
  void setInform(const std::string& content, Action a = {}, Action b = {}, const Dictionary& dict = std::nullopt,
                 Action exit = {});
  // The same with a literal text, without exit.
  void setInformError(const std::string& content, Action a = {}, Action b = {});
  // Right "confirm": yes, then close. Left "cancel": no in place of closing (close without no).
  void SetLocalYesNo(const std::string& content, Action yes, Action no = {}, const Dictionary& dict = std::nullopt);
  void setYesNo(const std::string& literalContent, Action yes, Action no = {});
  // The question of `content` followed by " " and the name.
  void setSureDelete(const std::string& content, const std::string& charName, Action yes, Action no = {});
  // "cancel" calls back with approve false, "confirm" with approve true; both close.
  void setAbandonTask(std::shared_ptr<TaskMission> t, AbandonCallback yes);
  // Eating `t` would replace the effect of `o`: "confirm" runs yes(1).
  void setOverrideFood(std::shared_ptr<Things> t, std::shared_ptr<Things> o, AmountCallback yes);
  // A bid on `item` at `bidPrice`; the close button also runs exitPanel.
  void setConfirmBid(const std::string& local, std::shared_ptr<Things> item, std::int64_t bidPrice, Action yes,
                     Action no, Action exitPanel, const std::string& currency);
  // Refreshing a shop for its price.
  void sureReset(const std::string& local, Action yes, Action no, const std::string& currency);
  // How many of `item` to buy (aType 0), give or steal (2) or sell (any other).
  void setAmountNote(std::shared_ptr<Things> item, std::int64_t defaultAmount, AmountCallback yes, int aType,
                     const std::string& line, const std::string& currency);
  // How many of `item` to use, between min and max.
  void setUse(std::shared_ptr<Things> item, AmountCallback yes, std::int64_t min, std::int64_t max);
  // Buying an innate trait for merit.
  void setBuyInnate(const innateTrait& d, AmountCallback yes, const std::string& line, const std::string& currency);
  // A typed text: "confirm" runs a(text) and closes when it returns true;
  // the background runs b(text) (or closes).
  void setInpuNote(const std::string& header, const std::string& placeholder, TextCheck a = {}, TextAction b = {});

  // ---- Buttons and steps ---------------------------------------------------------
  void disablePanelButtons();
  // The button at `child` shows the "UI" text of subKey and runs `a` (with
  // the click sound) and nothing else; with both down and up given, pressing
  // it runs down and letting go runs up.
  void enablePanelButton(int child, const std::string& subKey, Action a, Action down = {}, Action up = {});
  void startInform(Action a, Action b);
  void yesPressed();
  void foodYes();
  void noPressed();
  void Aincrease();
  void Adecrease();
  void onPressed(std::int64_t gap);
  void onRelease();
  engine::Routine waitForAmount(std::int64_t gap);
  // The total price into the price text, once the currency text is there.
  void calculatePrice();
  // The currency's text, with its sprite for gold and spirit stones.
  void getLocalCurrency(std::function<void(const std::string&)> done) const;

  // Closing destroys the note.
  void noDefault();
  void noDefault(int);
  void noDefault(const std::string&);
  void endBuySell();
  void close();

  // The message as written so far.
  const std::string& shownText() const;
  // The label key of the button at the position, or empty when it is hidden.
  std::string buttonKey(int child) const;
  engine::ui::Button* button(int child) const;

  // The price text's number: thousands separated by ",", no decimals.
  static std::string withThousands(std::int64_t value);

  // Step timings of press and hold, in real seconds.
  static constexpr float kHoldDelay = 0.3f;
  static constexpr float kRepeatGap = 0.05f;
  static constexpr std::int64_t kMaxStep = 2000;

 private:
  void showSection(engine::GameObject* section);
  void showAmount();
  void writeMessage(const std::string& text);
  // The message is the text of the "UI" key, once its lookup is done.
  void writeLocalMessage(const std::string& key, const Dictionary& dict);
  void refreshKeyHint();
  void askQuestion(Action yes, Action no);
  void setBounds(std::int64_t least, std::int64_t most);
  // "minus" at 0 and "plus" at 2, each a step on click and a repeat while held.
  void addSteppers();
  engine::Routine overrideFoodText(std::shared_ptr<Things> t, std::shared_ptr<Things> o);
  engine::Routine printBidName(std::string local, std::shared_ptr<Things> it, std::int64_t bidPrice);
  engine::Routine printRefresh(std::string local);
  engine::Routine buyInnate(innateTrait d, std::string line);
  bool pressKey(const std::string& key);
  void holdKeyOn(int child, bool down);

  std::string message_;
  std::string keys_[3];
  std::string hintKey_;
  engine::RoutineHandle holding_;
  long long openedFrame_ = -1;
  int heldByKey_ = -1;
};
