/*
 * Drives pop-up notes on a canvas inside a running test engine and checks what they show, run and
 * leave behind. A test hands a set-up function to `open()`, which steps frames until the note
 * stands, then presses its buttons directly or queues keys for the next frame. Time, input and
 * pending lookups move on only in `frames()`, so an action is followed by at least one frame
 * before its effect is read. Expected texts come from the string tables and the `StaticTool`
 * helpers, so they follow the table contents. Callbacks append words to a list that is compared in
 * order, so a callback that is extra, absent or misplaced fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "model/innateTrait.h"
#include "panels/notification.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/TaskMission.h"

namespace {

using Lines = std::vector<std::string>;

// Holds the canvas under test, the input waiting for the next frame and the words recorded by
// callbacks. The input hook captures `this`, so the queues are reached through the fixture itself.
class notificationTest : public testing_support::EngineTest {
 protected:
  // The base set-up comes first because the UI system, the scene and the hook all need the engine.
  // One frame runs at the end, so a test body starts on a canvas that has already been through a
  // frame.
  void SetUp() override {
    EngineTest::SetUp();
    uiSystem = std::make_unique<engine::ui::UiSystem>(*engine);
    ui = scene().createObject("Canvas")->add<canvasManager>();
    // Input is fed from inside the frame, so a test only queues changes and they take effect in
    // the next `frames()` call. Keys go in before text, in the order queued. Both queues are
    // emptied after use; otherwise a single tap would be pressed again in the following frames.
    engine->addInputHook(-100, [this] {
      engine::Input& input = engine->input();
      for (const auto& [key, down] : scripted) down ? input.press(key) : input.release(key);
      scripted.clear();
      if (!typed.empty()) input.typeText(typed);
      typed.clear();
    });
    frames(1);
  }
  // Undoes the set-up in reverse: the UI system was built on a reference to the engine, so it goes
  // before the base class tears down.
  void TearDown() override {
    uiSystem.reset();
    EngineTest::TearDown();
  }

  // Loads the table before looking in it, so the answer doesn't depend on which tables a note has
  // already loaded. An absent key gives the key in angle brackets, for example `<invfull>`, which
  // names the culprit in a failed comparison.
  static std::string en(const std::string& table, const std::string& key) {
    engine::StringTables* strings = engine::StringTables::current();
    strings->loadNow(table);
    return strings->findEntry(table, key).value_or("<" + key + ">");
  }

  // A fresh note set up by `kind`, once it stands and its texts are in.
  notification* open(std::function<void(notification&)> kind) {
    ui->setNote(std::move(kind));
    frames(3);
    // Null if no note stands after the three frames, which is why several tests assert on the
    // result before using it.
    return newest();
  }
  // Walks the holder's children from the last to the first and skips those being destroyed, since
  // a closed note can still be a child for a while. With three children of which the last is
  // closing, index 2 is passed over and index 1 returned. A null holder starts the loop at -1, so
  // it never runs.
  notification* newest() const {
    engine::GameObject* holder = ui->noteHolder.get();
    for (int n = holder ? holder->childCount() - 1 : -1; n >= 0; --n)
      if (notification* note = holder->child(n)->get<notification>(); note && !note->gameObject().isDestroying())
        return note;
    return nullptr;
  }
  // Counts the holder's children that are not being destroyed. Unlike `newest()`, it doesn't ask
  // whether a child carries a `notification`.
  int notesOpen() const {
    int count = 0;
    if (engine::GameObject* holder = ui->noteHolder.get())
      for (int n = 0; n < holder->childCount(); ++n) count += holder->child(n)->isDestroying() ? 0 : 1;
    return count;
  }
  // Names the first active section in the order message, amount, input. A tab pointer that is null
  // counts as hidden, so a note without one of them is still readable.
  static std::string section(const notification& n) {
    if (n.informTab && n.informTab->gameObject().activeSelf()) return "message";
    if (n.shopTab && n.shopTab->activeSelf()) return "amount";
    if (n.inputTab && n.inputTab->activeSelf()) return "input";
    return "none";
  }
  // Keys of the buttons in child order: left, middle, right. An empty string stands for a place
  // without a button in use.
  static Lines keys(const notification& n) { return {n.buttonKey(0), n.buttonKey(1), n.buttonKey(2)}; }
  // The caption sits in a `Text` on the button's first child. If the button, the child or the
  // `Text` is absent the result is empty, so the comparison fails rather than the test crashing.
  static std::string label(const notification& n, int child) {
    engine::ui::Button* b = n.button(child);
    engine::GameObject* first = b ? b->gameObject().child(0) : nullptr;
    engine::ui::Text* t = first ? first->get<engine::ui::Text>() : nullptr;
    return t ? t->text() : "";
  }
  // A key pressed or released at the next frame's input.
  void key(engine::Key k, bool down) { scripted.emplace_back(k, down); }
  // Press and release need a frame of their own: the hook empties the whole queue at once, so
  // queuing both together would put the key down and up within one frame.
  void tap(engine::Key k) {
    key(k, true);
    frames(1);
    key(k, false);
    frames(1);
  }
  // Arguments run: amount owned, buying price, selling price, price in spirit stones. The name is
  // fixed to a key that tests look up in the `Item` table.
  static std::shared_ptr<Item> item(std::int64_t own, std::int64_t buy, std::int64_t sell, std::int64_t diamond) {
    auto it = std::make_shared<Item>();
    it->itemName = "bamboobracers";
    it->amount = own;
    it->buyprice = buy;
    it->sellprice = sell;
    it->buyDiamondPrice = diamond;
    return it;
  }
  // Merit has no sprite, just its name after a space; other currencies show a sprite tag with the
  // name in parentheses.
  std::string currencyText(const std::string& key) {
    if (key == "merit") return " " + en("UI", key);
    return StaticTool::getTextSprite(key) + "(" + en("UI", key) + ")";
  }
  // The colour wraps number and currency together. As merit's text brings its own leading space, a
  // merit price has two spaces after the number.
  std::string price(std::int64_t total, const std::string& currency) {
    return StaticTool::coloring(notification::withThousands(total) + " " + currencyText(currency), StaticTool::goldColor);
  }
  // Starts a hold without clicking. Nothing is added at this moment; the amount moves when the
  // repeat begins or when the click of `pressUp()` arrives.
  void pressDown(notification& n, int child) { n.button(child)->onPointerDownListeners.invoke(); }
  // Up listeners run before the click, the order in which a pointer release reaches a button.
  // After a short hold it is this click that makes the single step.
  void pressUp(notification& n, int child) {
    n.button(child)->onPointerUpListeners.invoke();
    n.button(child)->press();
  }

  std::unique_ptr<engine::ui::UiSystem> uiSystem;
  // Plain pointer to a component that lives on the scene's Canvas object; the fixture doesn't
  // delete it.
  canvasManager* ui = nullptr;
  // Key changes for the next frame, `true` for down. The hook empties it, as it does `typed`.
  std::vector<std::pair<engine::Key, bool>> scripted;
  std::string typed;
  // Words left by callbacks, oldest first. It keeps growing when a test opens several notes, so
  // later checks list the earlier words too.
  Lines ran;
};

// The word is copied into the action but the list is held by reference, so the list must outlive
// the note that keeps the action.
notification::Action record(Lines& ran, std::string what) {
  return [&ran, what] { ran.push_back(what); };
}

// ---- The kinds -------------------------------------------------------------------------

TEST_F(notificationTest, EachKindShowsItsSectionButtonsAndText) {
  // One row per kind of note. An empty entry in `keys` means no button in that place, and
  // `message` stays empty for kinds that show the input or amount section.
  struct Case {
    const char* name;
    std::function<void(notification&)> kind;
    const char* section;
    Lines keys;
    std::string message;
  };
  const auto nothing = [] {};
  // The rows tell apart texts that are looked up from texts shown as given: `setInform` and
  // `SetLocalYesNo` translate `invfull`-style keys, while `setInformError` and `setYesNo` print
  // the argument unchanged. `setSureDelete` translates its key and then adds the given name after
  // a space.
  const std::vector<Case> cases = {
      {"setInform", [](notification& n) { n.setInform("moneynotenough"); }, "message", {"", "confirm", ""},
       en("UI", "moneynotenough")},
      {"setInform with dict",
       [](notification& n) { n.setInform("killmerit", {}, {}, engine::TextArguments{{"amount", "3"}, {"lv", "x"}, {"merit", "9"}}); },
       "message", {"", "confirm", ""},
       engine::StringTables::fillPlaceholders(en("UI", "killmerit"), {{"amount", "3"}, {"lv", "x"}, {"merit", "9"}})},
      {"setInformError", [](notification& n) { n.setInformError("moneynotenough"); }, "message", {"", "confirm", ""},
       "moneynotenough"},
      {"SetLocalYesNo", [nothing](notification& n) { n.SetLocalYesNo("invfull", nothing); }, "message",
       {"cancel", "", "confirm"}, en("UI", "invfull")},
      {"setYesNo", [nothing](notification& n) { n.setYesNo("invfull", nothing); }, "message",
       {"cancel", "", "confirm"}, "invfull"},
      {"setSureDelete", [nothing](notification& n) { n.setSureDelete("invfull", "Lin Shu", nothing); }, "message",
       {"cancel", "", "confirm"}, en("UI", "invfull") + " Lin Shu"},
      {"setAbandonTask", [](notification& n) { n.setAbandonTask(std::make_shared<TaskMission>(), {}); }, "message",
       {"cancel", "", "confirm"}, en("UI", "areyousureabandon")},
      {"setInpuNote", [](notification& n) { n.setInpuNote("Name", "a name"); }, "input", {"", "confirm", ""}, ""},
      {"setUse", [](notification& n) { n.setUse(item(4, 1, 1, 1), {}, 1, 4); }, "amount", {"minus", "confirm", "plus"},
       ""},
  };
  for (const Case& c : cases) {
    notification* n = open(c.kind);
    // Stops the test here because the lines below dereference the note.
    ASSERT_NE(n, nullptr) << c.name;
    EXPECT_EQ(section(*n), c.section) << c.name;
    EXPECT_EQ(keys(*n), c.keys) << c.name;
    EXPECT_EQ(n->shownText(), c.message) << c.name;
    for (int child = 0; child < 3; ++child) {
      if (c.keys[static_cast<size_t>(child)].empty()) continue;
      // A button's key doubles as its caption's key in the `UI` table.
      EXPECT_EQ(label(*n, child), en("UI", c.keys[static_cast<size_t>(child)])) << c.name << " " << child;
    }
    // The note is closed and a frame run before the next row, so rows don't see each other's
    // notes.
    n->close();
    frames(1);
  }
  EXPECT_EQ(notesOpen(), 0);
}

TEST_F(notificationTest, WhatEachControlRuns) {
  enum control { left, middle, right, closeButton, background };
  // `ran` is the complete list of words expected from one press, and `closes` tells whether the
  // note should be gone a frame later.
  struct Case {
    const char* name;
    std::function<void(notification&, Lines&)> kind;
    control pressed;
    Lines ran;
    bool closes;
  };
  // Turns the three callback arguments into one string, such as `task refuse`. The expected rows
  // contain no ` note`, so they also require the middle flag to be false.
  const auto abandon = [](Lines& ran) {
    return [&ran](std::shared_ptr<TaskMission> t, bool needNote, bool approve) {
      ran.push_back(std::string(t ? "task" : "none") + (needNote ? " note" : "") + (approve ? " approve" : " refuse"));
    };
  };
  // Records the amount handed over and returns a fixed answer. For the amount note this answer
  // decides whether it closes.
  const auto amountYes = [](Lines& ran, bool answer) {
    return [&ran, answer](std::int64_t a) {
      ran.push_back("yes " + std::to_string(a));
      return answer;
    };
  };
  // The callbacks of `setInform` belong, in order, to the middle button, the background and, after
  // the text arguments, the close button. A background callback replaces closing, and so does the
  // `no` of a yes-no note. The food note closes on confirm even when its callback answers false,
  // whereas the amount note stays open then.
  const std::vector<Case> cases = {
      {"inform confirm", [](notification& n, Lines& r) { n.setInform("invfull", record(r, "a"), record(r, "b"), {}, record(r, "exit")); },
       middle, {"a"}, true},
      {"inform close runs exit", [](notification& n, Lines& r) { n.setInform("invfull", record(r, "a"), {}, {}, record(r, "exit")); },
       closeButton, {"exit"}, true},
      {"inform background b", [](notification& n, Lines& r) { n.setInform("invfull", {}, record(r, "b")); }, background,
       {"b"}, false},
      {"inform background closes without b", [](notification& n, Lines&) { n.setInform("invfull"); }, background, {},
       true},
      {"inform confirm without a", [](notification& n, Lines&) { n.setInform("invfull"); }, middle, {}, true},
      {"error confirm", [](notification& n, Lines& r) { n.setInformError("x", record(r, "a")); }, middle, {"a"}, true},
      {"yes-no confirm", [](notification& n, Lines& r) { n.SetLocalYesNo("invfull", record(r, "yes"), record(r, "no")); },
       right, {"yes"}, true},
      {"yes-no cancel runs no in place of closing",
       [](notification& n, Lines& r) { n.SetLocalYesNo("invfull", record(r, "yes"), record(r, "no")); }, left, {"no"},
       false},
      {"yes-no cancel without no closes", [](notification& n, Lines& r) { n.setYesNo("x", record(r, "yes")); }, left, {},
       true},
      {"yes-no close", [](notification& n, Lines& r) { n.setYesNo("x", record(r, "yes"), record(r, "no")); },
       closeButton, {}, true},
      {"delete confirm", [](notification& n, Lines& r) { n.setSureDelete("invfull", "A", record(r, "yes")); }, right,
       {"yes"}, true},
      {"abandon cancel still calls back",
       [abandon](notification& n, Lines& r) { n.setAbandonTask(std::make_shared<TaskMission>(), abandon(r)); }, left,
       {"task refuse"}, true},
      {"abandon confirm", [abandon](notification& n, Lines& r) { n.setAbandonTask(std::make_shared<TaskMission>(), abandon(r)); },
       right, {"task approve"}, true},
      {"food confirm", [amountYes](notification& n, Lines& r) { n.setOverrideFood(item(1, 1, 1, 1), item(1, 1, 1, 1), amountYes(r, false)); },
       right, {"yes 1"}, true},
      {"food cancel", [amountYes](notification& n, Lines& r) { n.setOverrideFood(item(1, 1, 1, 1), item(1, 1, 1, 1), amountYes(r, true)); },
       left, {}, true},
      {"bid close also runs exitPanel",
       [](notification& n, Lines& r) {
         n.setConfirmBid("invfull", item(1, 1, 1, 1), 10, record(r, "yes"), record(r, "no"), record(r, "exitPanel"), "gold");
       },
       closeButton, {"exitPanel"}, true},
      {"bid cancel", [](notification& n, Lines& r) {
         // Here `no` runs and the note closes as well, unlike the cancel of a yes-no note, where
         // `no` takes the place of closing.
         n.setConfirmBid("invfull", item(1, 1, 1, 1), 10, record(r, "yes"), record(r, "no"), record(r, "exitPanel"), "gold");
       },
       left, {"no"}, true},
      {"bid confirm", [](notification& n, Lines& r) {
         n.setConfirmBid("invfull", item(1, 1, 1, 1), 10, record(r, "yes"), {}, record(r, "exitPanel"), "gold");
       },
       right, {"yes"}, true},
      {"reset cancel without no", [](notification& n, Lines& r) { n.sureReset("invfull", record(r, "yes"), {}, "gold1"); },
       left, {}, true},
      {"reset confirm", [](notification& n, Lines& r) { n.sureReset("invfull", record(r, "yes"), {}, "gold1"); }, right,
       {"yes"}, true},
      {"amount confirm refused", [amountYes](notification& n, Lines& r) { n.setAmountNote(item(1, 1, 1, 1), 1, amountYes(r, false), 0, "invfull", "gold"); },
       middle, {"yes 1"}, false},
      {"amount confirm accepted", [amountYes](notification& n, Lines& r) { n.setAmountNote(item(1, 1, 1, 1), 1, amountYes(r, true), 0, "invfull", "gold"); },
       middle, {"yes 1"}, true},
      {"amount close", [amountYes](notification& n, Lines& r) { n.setAmountNote(item(1, 1, 1, 1), 1, amountYes(r, true), 0, "invfull", "gold"); },
       closeButton, {}, true},
      {"input background b", [](notification& n, Lines& r) {
         // The background callback receives the field's text. Nothing was typed, so the recorded
         // word is `b` followed by a bare space.
         n.setInpuNote("h", "p", {}, [&r](const std::string& t) { r.push_back("b " + t); });
       },
       background, {"b "}, false},
  };
  for (const Case& c : cases) {
    ran.clear();
    notification* n = open([&c, this](notification& note) { c.kind(note, ran); });
    ASSERT_NE(n, nullptr) << c.name;
    switch (c.pressed) {
      case left: n->button(0)->press(); break;
      case middle: n->button(1)->press(); break;
      case right: n->button(2)->press(); break;
      case closeButton: n->exitBut->press(); break;
      case background: n->parentbutton->press(); break;
    }
    frames(1);
    EXPECT_EQ(ran, c.ran) << c.name;
    EXPECT_EQ(notesOpen(), c.closes ? 0 : 1) << c.name;
    // Rows that expect the note to stay leave it open, so it is closed here; otherwise the next
    // row's count would be one too high.
    if (notification* still = newest()) still->close();
    frames(1);
  }
}

TEST_F(notificationTest, TheMessagesOfTheBidTheRefreshAndTheFood) {
  // The owned amount of 3 shows up in the bid text as `x3`, and the rank set below picks the
  // colour of the item's name.
  auto it = item(3, 1, 1, 1);
  it->rank = 2;
  notification* bid = open([it](notification& n) { n.setConfirmBid("killmerit", it, 1200, {}, {}, {}, "gold"); });
  // The expected price is written as 1200 without a thousands mark, unlike `price()`, which would
  // give 1,200. The message then ends in a line break.
  const std::string bidText = engine::StringTables::fillPlaceholders(
      en("UI", "killmerit"), {{"price", "1200 " + currencyText("gold")},
                              {"item", StaticTool::coloring(en("Item", "bamboobracers") + "x3", StaticTool::getStringRankColor(2))}});
  EXPECT_EQ(bid->shownText(), bidText + "\n");
  bid->close();
  notification* reset = open([](notification& n) { n.sureReset("killmerit", {}, {}, "gold1"); });
  // The expected price of the reset is a bare coloured 1: the currency passed in adds no text to
  // it.
  EXPECT_EQ(reset->shownText(), engine::StringTables::fillPlaceholders(
                                    en("UI", "killmerit"), {{"price", StaticTool::coloring("1", StaticTool::atkColor)}}));
  reset->close();
  auto eat = item(1, 1, 1, 1);
  // Only this item gets a required level. The other keeps its default, which the expected text
  // shows as `Lv 0`.
  eat->reqlv = 25;
  auto active = item(1, 1, 1, 1);
  active->itemName = "bambooring";
  notification* food = open([eat, active](notification& n) { n.setOverrideFood(eat, active, {}); });
  // Level and name are coloured as one piece, with the colour chosen by the level, for example `Lv
  // 25` before the first item's name.
  const auto named = [](int lv, const std::string& name) {
    return StaticTool::coloring("Lv " + std::to_string(lv) + " " + name, StaticTool::getStringLvColor(lv));
  };
  EXPECT_EQ(food->shownText(), en("UI", "overridefood") + " " + named(25, en("Item", "bamboobracers")) + " " +
                                   en("UI", "overridefood1") + " " + named(0, en("Item", "bambooring")) + "\n" +
                                   en("UI", "overridefood2"));
}

TEST_F(notificationTest, TheCloseButtonAlwaysClosesAndTheMainInterfaceOpensNotesForItsInforms) {
  notification* n = open([](notification& note) { note.setConfirmBid("invfull", item(1, 1, 1, 1), 1, {}, {}, {}, "gold"); });
  EXPECT_EQ(n->exitBut->onClick.listenerCount(), 1) << "no exit panel: only the close";
  n->exitBut->press();
  frames(1);
  EXPECT_EQ(notesOpen(), 0);
  // The canvas creates this note by itself, so the test steps the same three frames that `open()`
  // uses.
  ui->setInform("moneynotenough");
  frames(3);
  ASSERT_NE(newest(), nullptr);
  EXPECT_EQ(newest()->shownText(), en("UI", "moneynotenough"));
  // `lastInform()` gives the translated text, not the key that was passed in.
  EXPECT_EQ(ui->lastInform(), en("UI", "moneynotenough"));
}

// ---- The amount section ---------------------------------------------------------------------

TEST_F(notificationTest, AmountBounds) {
  // `usable` chooses between an item and a piece of equipment. `aType` is 0 for buying, 1 for
  // selling and 2 for giving, as the row names show.
  struct Case {
    const char* name;
    bool usable;
    int aType;
    std::int64_t own;
    std::int64_t min, max;
    bool steppers, price;
  };
  // Buying an item is bounded by 99 whatever is owned, so owning 5 doesn't matter; selling and
  // giving stop at the amount owned, 12 and 7 here. Equipment is fixed at one, and with both
  // bounds equal the minus and plus buttons are absent. Giving shows no price.
  const std::vector<Case> cases = {
      {"buying an item", true, 0, 5, 1, 99, true, true},
      {"giving an item", true, 2, 7, 1, 7, true, false},
      {"selling an item", true, 1, 12, 1, 12, true, true},
      {"buying equipment", false, 0, 1, 1, 1, false, true},
      {"giving equipment", false, 2, 1, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Things> thing;
    if (c.usable)
      thing = item(c.own, 10, 4, 2);
    else
      thing = std::make_shared<Equipment>();
    // Needed for the equipment, which was created without a name.
    thing->itemName = "bamboobracers";
    notification* n = open([&](notification& note) { note.setAmountNote(thing, 1, {}, c.aType, "invfull", "gold"); });
    ASSERT_NE(n, nullptr) << c.name;
    EXPECT_EQ(n->minAmount, c.min) << c.name;
    EXPECT_EQ(n->maxAmount, c.max) << c.name;
    EXPECT_EQ(n->amount, 1) << c.name;
    EXPECT_EQ(n->amountTxt->text(), "1") << c.name;
    EXPECT_EQ(keys(*n), (c.steppers ? Lines{"minus", "confirm", "plus"} : Lines{"", "confirm", ""})) << c.name;
    EXPECT_EQ(n->priceTxt->gameObject().activeSelf(), c.price) << c.name;
    n->close();
    frames(1);
  }
}

TEST_F(notificationTest, PlusAtTheMaximumAndMinusAtOneChangeNeitherAmountNorPrice) {
  notification* n = open([](notification& note) { note.setAmountNote(item(1, 10, 4, 2), 1, {}, 0, "invfull", "gold"); });
  const std::string atOne = n->priceTxt->text();
  EXPECT_EQ(atOne, price(10, "gold"));
  n->button(0)->press();
  frames(1);
  EXPECT_EQ(n->amount, 1);
  EXPECT_EQ(n->priceTxt->text(), atOne);
  // Written straight into the field to avoid 97 presses. This doesn't touch the price; the press
  // that follows goes to 99 and recalculates it as 99 times 10.
  n->amount = 98;
  n->button(2)->press();
  frames(1);
  EXPECT_EQ(n->amount, 99);
  const std::string atMost = n->priceTxt->text();
  EXPECT_EQ(atMost, price(990, "gold"));
  // Already at 99, so this press must leave number, text and price as they are.
  n->button(2)->press();
  frames(1);
  EXPECT_EQ(n->amount, 99);
  EXPECT_EQ(n->amountTxt->text(), "99");
  EXPECT_EQ(n->priceTxt->text(), atMost);
}

TEST_F(notificationTest, PricesTakeTheRightUnitTimesTheBundle) {
  // `own` is the item's own amount, which a purchase counts as the size of one bundle; `amount` is
  // how many bundles are chosen.
  struct Case {
    const char* name;
    int aType;
    const char* currency;
    std::int64_t own, amount;
    std::int64_t total;
  };
  // Unit prices: buy 10, sell 4, spirit stones 7.
  const std::vector<Case> cases = {
      {"a bundle of 5 at 10, three of them", 0, "gold", 5, 3, 150},
      {"spirit stones when buying", 0, "gold1", 1, 2, 14},
      {"spirit stones when selling", 1, "gold1", 1, 1, 7},
      {"selling takes the selling price", 1, "gold", 1, 1, 4},
      {"merit", 0, "merit", 1, 1, 10},
  };
  for (const Case& c : cases) {
    notification* n = open([&](notification& note) {
      note.setAmountNote(item(c.own, 10, 4, 7), 1, {}, c.aType, "invfull", c.currency);
    });
    ASSERT_NE(n, nullptr) << c.name;
    // The note opens at one, so the loop makes one step fewer than the amount wanted: two calls
    // for three bundles.
    for (std::int64_t k = 1; k < c.amount; ++k) n->Aincrease();
    frames(1);
    EXPECT_EQ(n->priceTxt->text(), price(c.total, c.currency)) << c.name;
    n->close();
    frames(1);
  }
  notification* big = open([](notification& note) { note.setAmountNote(item(1, 1234567, 1, 1), 1, {}, 0, "invfull", "gold"); });
  EXPECT_NE(big->priceTxt->text().find("1,234,567 "), std::string::npos) << big->priceTxt->text();
}

TEST_F(notificationTest, NumbersWithThousandsAndCurrencyTexts) {
  // The values sit around the first separator (999 and 1000) and at the lowest 64-bit number,
  // whose magnitude is one more than a signed 64-bit integer can hold, so simply negating it would
  // overflow.
  const std::vector<std::pair<std::int64_t, std::string>> numbers = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {150, "150"}, {1234567, "1,234,567"}, {-45000, "-45,000"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
  for (const auto& [value, text] : numbers) EXPECT_EQ(notification::withThousands(value), text) << value;
  notification* n = open([](notification& note) { note.setInform("invfull"); });
  for (const char* key : {"gold", "gold1", "merit", "other"}) {
    n->currency = key;
    // A marker that no currency produces: if the callback never runs it stays, which tells that
    // case from the empty text expected for an unknown currency.
    std::string shown = "<none>";
    n->getLocalCurrency([&shown](const std::string& text) { shown = text; });
    frames(1);
    EXPECT_EQ(shown, std::string(key) == "other" ? "" : currencyText(key)) << key;
  }
  // Pins down the helper's own output, since the other checks compare the note with this helper.
  EXPECT_EQ(currencyText("gold"), "<sprite name=\"gold\">(" + en("UI", "gold") + ")");
}

TEST_F(notificationTest, AHoldOfAFifthOfASecondAddsExactlyOne) {
  // An upper bound of 50 leaves room, so exactly one step is the result of timing and not of the
  // limit.
  notification* n = open([](notification& note) { note.setUse(item(50, 1, 1, 1), {}, 1, 50); });
  pressDown(*n, 2);
  // Twenty frames of 0.01 s make 0.2 s, short of the 0.3 s after which a hold starts repeating.
  frames(20, 0.01f);
  pressUp(*n, 2);
  // Another 0.4 s, longer than the repeat's delay, so a repeat still running after the release
  // would show in the amount.
  frames(40, 0.01f);
  EXPECT_EQ(n->amount, 2);
  EXPECT_FALSE(n->pressed);
}

TEST_F(notificationTest, ALongHoldRepeatsAfterThreeTenthsEveryTwentiethAndDoublesEachSecond) {
  // The maximum is far out of reach, so the limit can't cut a step short and spoil the pattern.
  notification* n = open([](notification& note) { note.setUse(item(1, 1, 1, 1), {}, 1, 1000000000); });
  pressDown(*n, 2);
  // Frames of 0.01 s; the amount after each.
  std::vector<std::int64_t> amounts;
  for (int f = 0; f < 400; ++f) {
    frames(1, 0.01f);
    amounts.push_back(n->amount);
  }
  int first = -1;
  for (int f = 0; f < static_cast<int>(amounts.size()); ++f)
    if (amounts[static_cast<size_t>(f)] > 1) {
      first = f;
      break;
    }
  ASSERT_GE(first, 0);
  // The tolerance of 0.025 s accepts frames 28 to 32 as the first change.
  EXPECT_NEAR(first * 0.01, 0.3, 0.025) << "the repeat waits three tenths of a second";
  // The steps seen, in order: each step at least 0.05 s after the last.
  std::vector<std::int64_t> steps;
  std::vector<int> at;
  for (int f = 1; f < static_cast<int>(amounts.size()); ++f)
    if (const std::int64_t d = amounts[static_cast<size_t>(f)] - amounts[static_cast<size_t>(f - 1)]; d != 0) {
      steps.push_back(d);
      at.push_back(f);
    }
  // Five frames of 0.01 s are one twentieth of a second; one frame either way is allowed because a
  // step can only fall on a frame.
  for (size_t s = 1; s < at.size(); ++s) EXPECT_NEAR(at[s] - at[s - 1], 5, 1) << "every twentieth of a second";
  // The 3.7 s left after the delay hold 74 steps at five frames each and still 61 at six, so 60 is
  // a lower bound with some slack.
  ASSERT_GE(steps.size(), 60u);
  EXPECT_EQ(steps.front(), 1);
  // About 21 steps of each size, then double.
  const auto count = [&steps](std::int64_t size) { return std::count(steps.begin(), steps.end(), size); };
  // One second at twenty steps a second gives about 20 of each size, with a little room for the
  // step at the changeover.
  const auto ones = count(1), twos = count(2);
  EXPECT_GE(ones, 20);
  EXPECT_LE(ones, 22);
  EXPECT_GE(twos, 20);
  EXPECT_LE(twos, 22);
  // Checks the whole sequence: a step repeats the size before it or doubles it, and never shrinks
  // or skips a size.
  for (size_t s = 1; s < steps.size(); ++s)
    EXPECT_TRUE(steps[s] == steps[s - 1] || steps[s] == 2 * steps[s - 1]) << s;
  pressUp(*n, 2);
  frames(5, 0.01f);
}

TEST_F(notificationTest, HoldingNeverPassesTheMaximumNorAStepOfTwoThousand) {
  notification* capped = open([](notification& note) { note.setUse(item(1, 1, 1, 1), {}, 1, 30); });
  pressDown(*capped, 2);
  // Six seconds, though about 21 single steps and a few of two already reach 30. The rest of the
  // hold shows that the amount stays there.
  frames(300, 0.02f);
  EXPECT_EQ(capped->amount, 30);
  pressUp(*capped, 2);
  frames(2);
  // The click that comes with the release must not push past the maximum either.
  EXPECT_EQ(capped->amount, 30);
  capped->close();
  frames(1);

  notification* n = open([](notification& note) { note.setUse(item(1, 1, 1, 1), {}, 1, 1000000000); });
  pressDown(*n, 2);
  std::int64_t last = n->amount, biggest = 0;
  // The step doubles each second, so from 1 it takes ten seconds to reach 1024. Sixteen leave time
  // to meet the cap. Frames of 0.02 s are shorter than the 0.05 s between steps, so one frame's
  // change is one step.
  for (int f = 0; f < 800; ++f) {  // 16 s
    frames(1, 0.02f);
    biggest = std::max(biggest, n->amount - last);
    last = n->amount;
  }
  EXPECT_EQ(biggest, notification::kMaxStep);
  pressUp(*n, 2);
  // Minus held runs down to the minimum and no further.
  pressDown(*n, 0);
  // Sixty seconds going down against sixteen going up, so the minimum is reached with time to
  // spare.
  frames(3000, 0.02f);
  EXPECT_EQ(n->amount, 1);
  pressUp(*n, 0);
  frames(1);
  EXPECT_EQ(n->amount, 1);
}

TEST_F(notificationTest, AConfirmThatSaysNoKeepsTheNoteWithItsAmount) {
  int asked = 0;
  bool answer = false;
  std::int64_t given = 0;
  // The callback holds `answer` by reference, so changing the variable later changes the reply of
  // the note that is already open.
  notification* n = open([&](notification& note) {
    note.setAmountNote(item(1, 5, 1, 1), 1, [&](std::int64_t a) {
      ++asked;
      given = a;
      return answer;
    }, 0, "invfull", "gold");
  });
  n->Aincrease();
  n->Aincrease();
  n->button(1)->press();
  frames(1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(given, 3);
  // Compares pointers: the refused note itself must still be there, not a new one in its place.
  ASSERT_EQ(newest(), n);
  EXPECT_EQ(n->amount, 3);
  EXPECT_EQ(n->amountTxt->text(), "3");
  // The second confirm gets the same amount, 3, and this time the note closes.
  answer = true;
  n->button(1)->press();
  frames(1);
  EXPECT_EQ(given, 3);
  EXPECT_EQ(notesOpen(), 0);
}

TEST_F(notificationTest, TheInnatePurchase) {
  struct Case {
    int accumulate;
    std::string tail;
  };
  // The suffix after the name is one more than `accumulate`, so 2 shows as 3, and 0 adds nothing.
  for (const Case& c : {Case{0, ""}, Case{2, " 3"}}) {
    innateTrait d("strength");
    d.rank = 1;
    d.accumulate = c.accumulate;
    notification* n = open([&d](notification& note) { note.setBuyInnate(d, {}, "invfull", "merit"); });
    ASSERT_NE(n, nullptr);
    // The price follows from the trait's rank, 1. It is formatted by `numBeautify` and coloured
    // with `atkColor`, so the `price()` helper doesn't fit here.
    const std::string number = StaticTool::numBeautify(static_cast<float>(StaticTool::meritPrice(1)), 4);
    EXPECT_EQ(n->priceTxt->text(), StaticTool::coloring(number + " " + currencyText("merit"), StaticTool::atkColor));
    EXPECT_EQ(n->itemNameTxt->text(), en("UI", "invfull") + "\n(" +
                                          StaticTool::coloring(en("stat", d.getRankCateString()),
                                                               StaticTool::getStringRankColor(d.getRank())) +
                                          ")" + en("stat", "strength") + c.tail);
    EXPECT_EQ(keys(*n), (Lines{"", "confirm", ""}));
    // A trait is bought once: both bounds are one, which goes with the absent minus and plus
    // buttons.
    EXPECT_EQ(n->minAmount, 1);
    EXPECT_EQ(n->maxAmount, 1);
    n->close();
    frames(1);
  }
}

TEST_F(notificationTest, TheAmountHeadings) {
  auto it = item(6, 1, 1, 1);
  // The 4 passed here appears in the heading as `x4`, although the item itself has an amount of 6.
  notification* n = open([it](notification& note) { note.setAmountNote(it, 4, {}, 0, "invfull", "gold"); });
  std::string name;
  // The name arrives through a callback, so a frame is run before it is compared; `name` is
  // captured by reference and outlives that frame.
  StaticTool::printThingsName(*it, [&name](const std::string& t) { name = t; }, StaticTool::noAmount);
  frames(1);
  EXPECT_EQ(n->itemNameTxt->text(), en("UI", "invfull") + "\n" + name + "x4\n");
  n->close();
  notification* use = open([it](notification& note) { note.setUse(it, {}, 1, 6); });
  // The use note prints the name together with the owned amount and, unlike the purchase heading,
  // ends without a line break.
  StaticTool::printThingsName(*it, [&name](const std::string& t) { name = t; }, StaticTool::ownAmount);
  frames(1);
  EXPECT_EQ(use->itemNameTxt->text(), en("UI", "use") + "\n" + name);
  EXPECT_FALSE(use->priceTxt->gameObject().activeSelf());
}

TEST_F(notificationTest, LookupsThatCompleteAfterTheNoteClosedWriteNothing) {
  // Each kind is closed in the frame it is set up, before its texts and its
  // waiting routines are done.
  const std::vector<std::function<void(notification&)>> kinds = {
      [](notification& n) { n.setConfirmBid("invfull", item(2, 1, 1, 1), 10, {}, {}, {}, "gold"); },
      [](notification& n) { n.sureReset("invfull", {}, {}, "gold1"); },
      [](notification& n) { n.setOverrideFood(item(1, 1, 1, 1), item(1, 1, 1, 1), {}); },
      [](notification& n) { n.setAmountNote(item(3, 1, 1, 1), 1, {}, 0, "invfull", "gold"); },
      [](notification& n) { n.setBuyInnate(innateTrait("strength"), {}, "invfull", "merit"); },
      [](notification& n) { n.setInform("invfull"); },
  };
  for (const auto& kind : kinds) {
    // The notes are set up without a frame between them. `calculatePrice()` is called for kinds
    // without an amount section too, so a price lookup is asked for just before closing.
    ui->setNote([kind](notification& n) {
      kind(n);
      n.calculatePrice();
      n.close();
    });
  }
  // Ten frames give the outstanding lookups time to finish against notes that are already closed.
  frames(10);
  EXPECT_EQ(notesOpen(), 0);
}

// ---- Keys ----------------------------------------------------------------------------------

TEST_F(notificationTest, EnterConfirmsEscapeCancelsOrClosesAndTheGameSeesNoKey) {
  int gameSaw = 0;
  // Plays the part of the game: it counts presses of three keys as seen through the engine's input
  // during updates.
  engine->addUpdateHook(0, [this, &gameSaw] {
    for (engine::Key k : {engine::Key::enter, engine::Key::escape, engine::Key::right})
      gameSaw += engine->input().getKeyDown(k) ? 1 : 0;
  });
  open([this](notification& n) { n.SetLocalYesNo("invfull", record(ran, "yes"), record(ran, "no")); });
  tap(engine::Key::enter);
  EXPECT_EQ(ran, Lines{"yes"});
  EXPECT_EQ(notesOpen(), 0);

  open([this](notification& n) { n.SetLocalYesNo("invfull", record(ran, "yes"), record(ran, "no")); });
  tap(engine::Key::escape);
  EXPECT_EQ(ran, (Lines{"yes", "no"}));
  // Escape ran `no`, which replaces closing, so the note is still open and has to be closed by
  // hand.
  newest()->close();
  frames(1);

  // An inform has no cancel button, so Escape goes to the close button and runs the exit callback.
  open([this](notification& n) { n.setInform("invfull", record(ran, "a"), {}, {}, record(ran, "exit")); });
  tap(engine::Key::escape);
  EXPECT_EQ(ran, (Lines{"yes", "no", "exit"}));
  EXPECT_EQ(notesOpen(), 0);
  EXPECT_EQ(gameSaw, 0) << "the note holds the keyboard";
  tap(engine::Key::enter);
  // The tap spans two frames, yet the count is one, because `getKeyDown` reports only the frame in
  // which the key goes down.
  EXPECT_EQ(gameSaw, 1) << "and lets go of it once closed";
}

TEST_F(notificationTest, ArrowsStepTheAmountAndHeldTheyRepeat) {
  notification* n = open([](notification& note) { note.setAmountNote(item(1, 2, 1, 1), 1, {}, 0, "invfull", "gold"); });
  tap(engine::Key::right);
  // The letter steps up just as the right arrow does, so the two taps go from 1 to 3.
  tap(engine::Key::d);
  EXPECT_EQ(n->amount, 3);
  tap(engine::Key::left);
  EXPECT_EQ(n->amount, 2);
  EXPECT_EQ(n->priceTxt->text(), price(4, "gold"));
  // Queued without a release, so the key stays down until the matching call below.
  key(engine::Key::right, true);
  frames(100, 0.02f);  // two seconds
  key(engine::Key::right, false);
  frames(2);
  // After the delay about 1.7 s remain for repeating, which takes the amount from 2 to roughly
  // forty or fifty. The bounds are loose because the exact count depends on how steps fall on
  // frames, and the price below is therefore worked out from the amount reached.
  EXPECT_GT(n->amount, 30);
  EXPECT_LE(n->amount, 99);
  EXPECT_FALSE(n->pressed);
  EXPECT_EQ(n->priceTxt->text(), price(2 * n->amount, "gold")) << "the release's click brings the price up to date";
}

TEST_F(notificationTest, OnlyTheLatestNoteAnswersKeys) {
  open([this](notification& n) { n.setYesNo("first", record(ran, "first")); });
  // Opened while the first note still stands, so both are in the holder and could answer the same
  // key.
  open([this](notification& n) { n.setYesNo("second", record(ran, "second")); });
  tap(engine::Key::enter);
  EXPECT_EQ(ran, Lines{"second"});
  // With the second note gone, the first becomes the latest and answers.
  tap(engine::Key::enter);
  EXPECT_EQ(ran, (Lines{"second", "first"}));
  EXPECT_EQ(notesOpen(), 0);
}

TEST_F(notificationTest, TypedTextIsCheckedAndARefusalKeepsIt) {
  std::vector<std::string> checked;
  open([&checked](notification& n) {
    n.setInpuNote("Name", "a name", [&checked](const std::string& text) {
      checked.push_back(text);
      // Accepts three characters or more, so `Li` is refused and `Lin` passes.
      return text.size() >= 3;
    });
  });
  notification* n = newest();
  EXPECT_TRUE(n->inputField->isFocused()) << "the field takes the keys at once";
  EXPECT_EQ(n->inputHeader->text(), "Name");
  EXPECT_EQ(n->inputPlacehohlder->text(), "a name");
  // Goes into the field through the input hook in the next frame, which is why the focus is
  // checked beforehand.
  typed = "Li";
  frames(1);
  tap(engine::Key::enter);
  EXPECT_EQ(checked, Lines{"Li"});
  ASSERT_EQ(newest(), n) << "refused: still open";
  EXPECT_EQ(n->inputField->text(), "Li");
  frames(1);
  EXPECT_TRUE(n->inputField->isFocused()) << "typing goes on";
  // Only the one letter is typed: it joins the `Li` kept in the field, and the second check
  // receives `Lin`.
  typed = "n";
  frames(1);
  tap(engine::Key::enter);
  EXPECT_EQ(checked, (Lines{"Li", "Lin"}));
  EXPECT_EQ(notesOpen(), 0);
}

}  // namespace
