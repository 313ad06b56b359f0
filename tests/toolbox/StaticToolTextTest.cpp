/*
 * Checks how localized text reaches its receiver: as a return value, through a callback, into a
 * text component or as the result of an awaited lookup. The deciding state is whether the string
 * table is loaded. With a loaded table the text arrives inside the call; otherwise it arrives on a
 * later frame, and by then the receiver may be gone. The tests choose the case by calling loadUI
 * first or by stepping frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Completion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/StringTables.h"
#include "support/TestSupport.h"
#include "support/TextSupport.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/refBool.h"

namespace {

using engine::TextArguments;

using testing_support::ShownText;

// A headless engine whose string tables come from a temp folder; the tables
// load at the next frame unless the test loads them first.
class StaticToolTextTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first; the tables are built on top of it.
    EngineTest::SetUp();
    strings = testing_support::englishStringTables(
        folder.path(), {{"UI", R"({"moneynotenough": "Not enough gold", "greet": "Greetings, {target}."})"}});
  }
  // Call this before a lookup to get the answer inside the call.
  void loadUI() { strings->loadNow("UI"); }

  std::unique_ptr<engine::StringTables> strings;
};

TEST_F(StaticToolTextTest, WithTheTableLoadedTheTextArrivesBeforeTheCallReturns) {
  loadUI();
  std::string got;
  StaticTool::setLocalOnText("UI", "moneynotenough", [&](const std::string& text) { got = text; });
  EXPECT_EQ(got, "Not enough gold");

  auto done = std::make_shared<refBool>(false);
  std::string stored;
  // The same text is delivered twice, as the return value and through the callback, and the shared
  // flag reports completion.
  const std::optional<std::string> result =
      StaticTool::getLocalization("UI", "moneynotenough", std::nullopt, [&](const std::string& text) { stored = text; }, done);
  EXPECT_EQ(result, "Not enough gold");
  EXPECT_EQ(stored, "Not enough gold");
  EXPECT_TRUE(done->b);
}

TEST_F(StaticToolTextTest, WithTheTableNotYetLoadedTheTextArrivesLaterAndTheFlagFollowsTheCallback) {
  std::string got;
  StaticTool::setLocalOnText("UI", "moneynotenough", [&](const std::string& text) { got = text; });
  EXPECT_EQ(got, "");

  auto done = std::make_shared<refBool>(false);
  // Starts as true so that false afterwards proves the callback ran and saw the flag still down.
  bool flagDuringCallback = true;
  std::string stored;
  const std::optional<std::string> result = StaticTool::getLocalization(
      "UI", "moneynotenough", std::nullopt,
      [&](const std::string& text) {
        stored = text;
        flagDuringCallback = done->b;
      },
      done);
  // An empty optional means the text is still on its way, not that the key is missing.
  EXPECT_FALSE(result.has_value());
  EXPECT_FALSE(done->b);

  frames(1);
  EXPECT_EQ(got, "Not enough gold");
  EXPECT_EQ(stored, "Not enough gold");
  // The flag goes up only after the callback returns, so code waiting on the flag can rely on the
  // stored text.
  EXPECT_FALSE(flagDuringCallback);
  EXPECT_TRUE(done->b);
}

TEST_F(StaticToolTextTest, NoDictionaryActsAsAnEmptyOneAndNamedArgumentsFillTheirPlaceholders) {
  loadUI();
  auto done = std::make_shared<refBool>(false);
  const auto ignore = [](const std::string&) {};
  // Without a matching argument the placeholder stays in the text as written and the lookup still
  // succeeds.
  EXPECT_EQ(StaticTool::getLocalization("UI", "greet", std::nullopt, ignore, done), "Greetings, {target}.");
  EXPECT_EQ(StaticTool::getLocalization("UI", "greet", TextArguments{}, ignore, done), "Greetings, {target}.");
  EXPECT_EQ(StaticTool::getLocalization("UI", "greet", TextArguments{{"target", "Elder Mo"}}, ignore, done),
            "Greetings, Elder Mo.");
  // Reading result() straight away works because loadUI has already loaded the table.
  EXPECT_EQ(StaticTool::getLocalAsync("UI", "greet", TextArguments{{"target", "Lin"}}).result(), "Greetings, Lin.");
}

TEST_F(StaticToolTextTest, AWriteThatArrivesAfterItsTargetIsGoneWritesNothing) {
  engine::GameObject* panel = scene().createObject("panel");
  ShownText* label = panel->add<ShownText>();
  ShownText* kept = scene().createObject("kept")->add<ShownText>();
  bool ownerCallbackRan = false;
  // Started during a drain, the lookups' table loads at the next one: after
  // the panel closed at the end of this frame.
  engine->completions().post([&] {
    StaticTool::setLocalOnText("UI", "moneynotenough", label);
    StaticTool::setLocalOnText("UI", "moneynotenough", kept);
    // Here the panel is passed as the owner of the callback: once it is destroyed, the callback is
    // dropped.
    StaticTool::setLocalOnText("UI", "moneynotenough", panel, [&](const std::string&) { ownerCallbackRan = true; });
  });
  engine::GameObject::destroy(panel);
  frames(1);
  // The first frame only starts the lookups. The second loads the table, and the surviving label
  // shows that the text really was delivered. The panel's own label cannot be read any more.
  EXPECT_EQ(kept->text, "");
  frames(1);
  EXPECT_FALSE(ownerCallbackRan);
  EXPECT_EQ(kept->text, "Not enough gold");

  // Loaded table: the target is written at once.
  ShownText* later = scene().createObject("later")->add<ShownText>();
  StaticTool::setLocalOnText("UI", "greet", later, TextArguments{{"target", "Lin"}});
  EXPECT_EQ(later->text, "Greetings, Lin.");
  // Exactly one write: the text is not set first with the bare placeholder and then again.
  EXPECT_EQ(later->writes, 1);
}

// The awaiter is taken by value so that it lives in the coroutine's frame across the wait. The two
// pointers are not owned, so their targets must outlive the routine.
engine::Routine readLine(std::string* out, bool* failed, StaticTool::LocalTextAwaiter awaiter) {
  try {
    *out = co_await awaiter;
  } catch (const std::exception&) {
    *failed = true;
  }
}

// Has no behaviour of its own; it is there because routines are started on a component.
class Reader : public engine::Component {};

TEST_F(StaticToolTextTest, TheAwaitableGivesTheTextAndPassesAFailureOn) {
  Reader* reader = scene().createObject("reader")->add<Reader>();
  std::string line;
  bool failed = false;
  reader->startRoutine(readLine(&line, &failed, StaticTool::getLocalizationAsync("UI", "greet", TextArguments{{"target", "Lin"}})));
  // The table is not loaded, so the routine is suspended at its co_await when startRoutine
  // returns.
  EXPECT_EQ(line, "");
  frames(2);
  EXPECT_EQ(line, "Greetings, Lin.");
  EXPECT_FALSE(failed);

  engine::AsyncOperation<std::string> broken;
  std::string never;
  reader->startRoutine(readLine(&never, &failed, StaticTool::LocalTextAwaiter(broken)));
  // Failing the operation after the routine has started covers a failure that reaches a waiting
  // routine. It surfaces there as an exception, which skips the assignment to never.
  broken.fail("table service down");
  frames(1);
  EXPECT_TRUE(failed);
  EXPECT_EQ(never, "");
}

TEST_F(StaticToolTextTest, MissingKeysGiveTheKeyAndOneLogLine) {
  loadUI();
  engine::LogCapture log;
  std::string got;
  StaticTool::setLocalOnText("UI", "nosuchline", [&](const std::string& text) { got = text; });
  StaticTool::setLocalOnText("UI", "nosuchline", [&](const std::string& text) { got = text; });
  EXPECT_EQ(got, "nosuchline");
  // The second lookup of the same missing key still gives the key as text but adds no log line.
  EXPECT_EQ(log.count("nosuchline"), 1);
}

TEST(StaticToolTextSpriteTest, SpriteTagHasTheNameInQuotes) {
  EXPECT_EQ(StaticTool::getTextSprite("gold"), "<sprite name=\"gold\">");
}

}  // namespace
