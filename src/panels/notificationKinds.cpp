// The note's message and text-input kinds: notices, questions, the bid and
// refresh questions, the food question and the typed name.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "model/Things.h"
#include "panels/notification.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "world/TaskMission.h"

namespace {

// Closes the note after the action (when it still stands).
notification::Action thenClose(const engine::Handle<notification>& self, notification::Action a) {
  // The action runs first and may itself destroy the note, so the handle is resolved again
  // afterwards instead of keeping a raw pointer. An empty action is allowed: the button then just
  // closes the note, as the cancel button of setOverrideFood does.
  return [self, a = std::move(a)] {
    if (a) a();
    if (notification* n = self.get()) n->close();
  };
}

}  // namespace

void notification::writeLocalMessage(const std::string& key, const Dictionary& dict) {
  // The text is delivered to a callback, which may run after the note has gone. The handle then
  // gives null and the text is dropped.
  const engine::Handle<notification> self(this);
  StaticTool::setLocalOnText(
      "UI", key, this,
      [self](const std::string& text) {
        if (notification* n = self.get()) n->writeMessage(text);
      },
      dict);
}

void notification::setInform(const std::string& content, Action a, Action b, const Dictionary& dict, Action exit) {
  startInform(std::move(a), std::move(b));
  // The exit action is added beside the closing listener that the template put on this button, not
  // set in its place, so a press still closes the note.
  if (exit)
    if (engine::ui::Button* closeButton = exitBut.get()) closeButton->onClick.addListener(std::move(exit));
  writeLocalMessage(content, dict);
}

// Writes content as it stands, without a lookup, so the caller passes finished text here and a key
// of the "UI" table to setInform.
void notification::setInformError(const std::string& content, Action a, Action b) {
  startInform(std::move(a), std::move(b));
  writeMessage(content);
}

// Here content is a key of the "UI" table, with dict filling its arguments. setYesNo asks the same
// kind of question with text that is already finished.
void notification::SetLocalYesNo(const std::string& content, Action yes, Action no, const Dictionary& dict) {
  askQuestion(std::move(yes), std::move(no));
  writeLocalMessage(content, dict);
}

void notification::setYesNo(const std::string& literalContent, Action yes, Action no) {
  askQuestion(std::move(yes), std::move(no));
  writeMessage(literalContent);
}

void notification::setSureDelete(const std::string& content, const std::string& charName, Action yes, Action no) {
  askQuestion(std::move(yes), std::move(no));
  const engine::Handle<notification> self(this);
  // The name is joined on after the lookup, so the table's text has no placeholder for it:
  // "Delete" and "Ann" would give "Delete Ann". charName is captured by value because the callback
  // can outlive the caller's string.
  StaticTool::setLocalOnText("UI", content, this, [self, charName](const std::string& text) {
    if (notification* n = self.get()) n->writeMessage(text + " " + charName);
  });
}

// Both buttons report to the same callback. Its last argument carries the answer, true from
// confirm and false from cancel, so the caller hears of a refusal too; the middle argument is
// false either way.
void notification::setAbandonTask(std::shared_ptr<TaskMission> t, AbandonCallback yes) {
  showSection(informTab ? &informTab->gameObject() : nullptr);
  disablePanelButtons();
  const engine::Handle<notification> self(this);
  enablePanelButton(0, "cancel", thenClose(self, [t, yes] {
                      if (yes) yes(t, false, false);
                    }));
  enablePanelButton(2, "confirm", thenClose(self, [t, yes] {
                      if (yes) yes(t, false, true);
                    }));
  gameObject().setActive(true);
  StaticTool::setLocalOnText("UI", "areyousureabandon", this, [self](const std::string& text) {
    if (notification* n = self.get()) n->writeMessage(text);
  });
}

namespace {

// "Lv <level> <name>" in the level's colour.
std::string foodName(const Things& food, const std::string& name) {
  // The colour covers the whole string, not just the number: level 12 and the name "Bread" give
  // "Lv 12 Bread" in the colour for level 12.
  return StaticTool::coloring("Lv " + std::to_string(food.reqlv) + " " + name, StaticTool::getStringLvColor(food.reqlv));
}

}  // namespace

void notification::setOverrideFood(std::shared_ptr<Things> t, std::shared_ptr<Things> o, AmountCallback yes) {
  // The callback is kept in the field instead of in the button's action. The confirm button goes
  // through foodYes, which must run before the note closes; thenClose keeps that order.
  this->yes = std::move(yes);
  showSection(informTab ? &informTab->gameObject() : nullptr);
  disablePanelButtons();
  const engine::Handle<notification> self(this);
  enablePanelButton(2, "confirm", thenClose(self, [self] {
                      if (notification* n = self.get()) n->foodYes();
                    }));
  enablePanelButton(0, "cancel", thenClose(self, {}));
  gameObject().setActive(true);
  // overrideFoodText dereferences both items without a check, so this test is its guard. With one
  // of them missing the note still opens with its buttons, but this method writes no message.
  if (t && o) startRoutine(overrideFoodText(std::move(t), std::move(o)), "overridefood");
}

// The items are taken by value, so the routine shares their ownership and they stay alive across
// its waits even if the caller lets go of them.
engine::Routine notification::overrideFoodText(std::shared_ptr<Things> t, std::shared_ptr<Things> o) {
  // All five lookups start at once; the text is written when every one is in.
  auto c = StaticTool::getLocalizationAsync("UI", "overridefood2");
  auto a = StaticTool::getLocalizationAsync("UI", "overridefood");
  auto b = StaticTool::getLocalizationAsync("UI", "overridefood1");
  auto oName = StaticTool::getLocalizationAsync("Item", o->itemName);
  auto tName = StaticTool::getLocalizationAsync("Item", t->itemName);
  const std::string C = co_await c;
  const std::string A = co_await a;
  const std::string B = co_await b;
  const std::string nameO = co_await oName;
  const std::string nameT = co_await tName;
  // The pieces are not joined in the order they were requested: A, the food t, B, the food o, then
  // C on a line of its own. With level 3 "Apple" as t and level 5 "Bread" as o, the first line
  // reads A "Lv 3 Apple" B "Lv 5 Bread".
  writeMessage(A + " " + foodName(*t, nameT) + " " + B + " " + foodName(*o, nameO) + "\n" + C);
}

void notification::setConfirmBid(const std::string& local, std::shared_ptr<Things> item, std::int64_t bidPrice,
                                 Action yes, Action no, Action exitPanel, const std::string& currency) {
  // Stored before the routine starts, because getLocalCurrency, which printBidName calls, is
  // handed a callback and no currency.
  this->currency = currency;
  // This must stay a copy: item is tested and moved into the routine further down, and
  // printBidName reads the rank through spot.
  spot = item;
  showSection(informTab ? &informTab->gameObject() : nullptr);
  disablePanelButtons();
  const engine::Handle<notification> self(this);
  enablePanelButton(0, "cancel", thenClose(self, std::move(no)));
  enablePanelButton(2, "confirm", thenClose(self, std::move(yes)));
  if (exitPanel)
    if (engine::ui::Button* closeButton = exitBut.get()) closeButton->onClick.addListener(std::move(exitPanel));
  gameObject().setActive(true);
  // Without an item there is nothing to name, so the routine is not started; the buttons work all
  // the same, since they were set up above.
  if (item) startRoutine(printBidName(local, std::move(item), bidPrice), "printBidName");
}

// The arguments are taken by value since the routine goes on after setConfirmBid has returned,
// when a reference to the caller's key could dangle.
engine::Routine notification::printBidName(std::string local, std::shared_ptr<Things> it, std::int64_t bidPrice) {
  co_await engine::nextFrame();
  std::string name;
  // A skill book is named by the word for "book+" followed by its skill's name, and both lookups
  // start before the first wait. A book without a skill takes the other branch and is named like
  // an ordinary item.
  if (const auto* book = dynamic_cast<const SkillBook*>(it.get()); book && book->skill) {
    auto word = StaticTool::getLocalizationAsync("skill", "book+");
    auto skill = StaticTool::getLocalizationAsync("skill", book->skill->skillName);
    const std::string w = co_await word;
    name = w + " " + co_await skill;
  } else {
    auto item = StaticTool::getLocalizationAsync("Item", it->itemName);
    name = co_await item;
  }
  // Shared with the callback, so a late answer still has somewhere to write if the routine has
  // ended. The optional tells "not yet answered" from an answer that is an empty text, which a
  // bare string could not.
  auto shownCurrency = std::make_shared<std::optional<std::string>>();
  getLocalCurrency([shownCurrency](const std::string& text) { *shownCurrency = text; });
  auto currencyReady = engine::until([shownCurrency] { return shownCurrency->has_value(); });
  co_await currencyReady;
  // setConfirmBid makes spot and it the same item. The fallback covers a spot that has been
  // emptied during the waits.
  const int rank = spot ? spot->rank : it->rank;
  // The question is looked up last because these arguments need the name and the currency first.
  // An item "Iron" with amount 3 becomes "Ironx3", without a space, and a bid of 500 becomes "500
  // " and the currency's text.
  const engine::TextArguments arguments = {
      {"price", std::to_string(bidPrice) + " " + **shownCurrency},
      {"item", StaticTool::coloring(name + "x" + std::to_string(it->amount), StaticTool::getStringRankColor(rank))}};
  auto question = StaticTool::getLocalizationAsync("UI", local, arguments);
  const std::string text = co_await question;
  writeMessage(text + "\n");
  showSection(informTab ? &informTab->gameObject() : nullptr);
}

// The price is not a parameter: printRefresh reads it from StaticTool::refreshGold1, so the caller
// gives just the question's key.
void notification::sureReset(const std::string& local, Action yes, Action no, const std::string& currency) {
  this->currency = currency;
  showSection(informTab ? &informTab->gameObject() : nullptr);
  disablePanelButtons();
  const engine::Handle<notification> self(this);
  enablePanelButton(0, "cancel", thenClose(self, std::move(no)));
  enablePanelButton(2, "confirm", thenClose(self, std::move(yes)));
  gameObject().setActive(true);
  startRoutine(printRefresh(local), "printRefresh");
}

// The key is taken by value for the same reason as in printBidName: the routine outlives the call
// that started it.
engine::Routine notification::printRefresh(std::string local) {
  const engine::TextArguments arguments = {
      {"price", StaticTool::coloring(std::to_string(StaticTool::refreshGold1), StaticTool::atkColor)}};
  auto question = StaticTool::getLocalizationAsync("UI", local, arguments);
  const std::string text = co_await question;
  writeMessage(text);
  co_await engine::nextFrame();
  showSection(informTab ? &informTab->gameObject() : nullptr);
}

// The note has two ways out. Confirm passes the text to the check a and closes if it agrees or if
// there is no check; a press on the dimmed background passes the text to b.
void notification::setInpuNote(const std::string& header, const std::string& placeholder, TextCheck a, TextAction b) {
  showSection(inputTab.get());
  disablePanelButtons();
  const engine::Handle<notification> self(this);
  // Reads the field at the moment of the press, not when the note is set up. If the note or its
  // field has gone, the result is an empty string.
  const auto typed = [self]() -> std::string {
    notification* n = self.get();
    engine::ui::InputField* field = n ? n->inputField.get() : nullptr;
    return field ? field->text() : std::string();
  };
  if (engine::ui::Button* background = parentbutton.get()) {
    // With an action b the background does not close the note by itself, so closing is left to b.
    // Without one the press simply closes.
    if (b)
      background->onClick.setListener([typed, b = std::move(b)] { b(typed()); });
    else
      background->onClick.setListener([self] {
        if (notification* n = self.get()) n->close();
      });
  }
  enablePanelButton(1, "confirm", [self, typed, a = std::move(a)] {
    // A check that refuses the text keeps the note open with what was typed.
    if (a && !a(typed())) return;
    // Resolved after the check has run, since the check is the caller's code and may have closed
    // the note already.
    if (notification* n = self.get()) n->close();
  });
  if (engine::ui::Text* heading = inputHeader.get()) heading->setText(header);
  if (engine::ui::Text* hint = inputPlacehohlder.get()) hint->setText(placeholder);
  gameObject().setActive(true);
  if (engine::ui::InputField* field = inputField.get()) field->activate();
}
