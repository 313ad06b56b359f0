/*
 * Plays the canvas's narrations and mission banners and checks their text, timing and keys. A
 * narration types a line, shows the hint, and waits for skipPressed; a press while it still types
 * completes the line instead. Entering a new world plays an opening narration, so most tests
 * finish that first and then start their own with typeDialog or a banner. The black bars move by
 * their anchored positions, and the bars and Escape are checked together with the rest of the
 * interface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StringTables.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "panels/mapOpenHeader.h"
#include "panels/notification.h"
#include "support/KeyTap.h"
#include "ui/canvasManager.h"
#include "ui/quitQuestion.h"
#include "world/WorldFixture.h"
#include "world/taskv2.h"

namespace {

class NarrationTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    ui = db->canvas.get();
  }
  // Frames until the opening narration shows; it waits for the map's name
  // to come and go first. How many it took.
  int untilOpening(int limit = 600) {
    int n = 0;
    // The narration's object may not exist yet, so it is tested for null before its state is read.
    // The limit ends the wait if no narration comes.
    while (!(ui->animatorObject && ui->animatorObject->activeSelf()) && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }
  // The new world's opening narration, confirmed line by line until it ends.
  int finishOpening() {
    untilOpening();
    int presses = 0;
    while (ui->animatorObject && ui->animatorObject->activeSelf() && presses < 20) {
      // Waiting for the hint first makes each press confirm a finished line, so the number of
      // presses equals the number of lines. A press during typing would only complete the text and
      // raise the count.
      untilHint();
      ui->skipPressed();
      ++presses;
      frames(2);
    }
    return presses;
  }
  static std::string en(const std::string& table, const std::string& key) {
    engine::StringTables* strings = engine::StringTables::current();
    // The table is loaded on the spot, so the lookup does not depend on what the game has loaded
    // so far. A missing entry gives its key in angle brackets, which names it in a failed
    // comparison.
    strings->loadNow(table);
    return strings->findEntry(table, key).value_or("<" + key + ">");
  }
  // At rest both bars stand at 0; slid in, the upper one is at -30 and the lower one at 30.
  float upY() const { return engine::ui::rectOf(*ui->upRect).anchoredPosition.y; }
  float downY() const { return engine::ui::rectOf(*ui->downRect).anchoredPosition.y; }
  bool hintShown() const { return ui->nextLineTxt->activeInHierarchy(); }
  // Frames until the hint shows (at most `limit`); how many it took.
  int untilHint(int limit = 500) {
    int n = 0;
    while (!hintShown() && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }

  // Starts a narration of `lines` from "timeline"; `done` is set at its end.
  void narrate(Dialog lines, bool* done) {
    // The lambda captures nothing and takes all it needs as parameters. A coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda at the end
    // of this statement. `done` must outlive the routine.
    ui->startRoutine([](canvasManager* c, Dialog d, bool* over) -> engine::Routine {
      auto narration = c->typeDialog("timeline", d);
      co_await std::move(narration);
      *over = true;
    }(ui, std::move(lines), done));
  }
  // A note that is being destroyed may still be a child of the holder, so it is left out of the
  // count.
  int notesOpen() const {
    engine::GameObject* holder = ui->noteHolder.get();
    int count = 0;
    for (int n = 0; holder && n < holder->childCount(); ++n)
      count += holder->child(n)->get<notification>() && !holder->child(n)->isDestroying() ? 1 : 0;
    return count;
  }

  canvasManager* ui = nullptr;
};

TEST_F(NarrationTest, ANewWorldOpensWithItsNarration) {
  frames(2);
  untilOpening();
  ASSERT_TRUE(ui->animatorObject && ui->animatorObject->activeSelf());
  EXPECT_EQ(scene().find(mapOpenHeader::kTemplate), nullptr) << "the map's name has gone before the narration opens";
  EXPECT_FALSE(ui->openDialogPending());
  untilHint();
  EXPECT_EQ(ui->narrationText(), en("timeline", "opendialog0"));
  // One press for each line of the opening dialogue.
  EXPECT_EQ(finishOpening(), ui->openDialog.getSize());
  EXPECT_EQ(ui->narrationText(), "");
  // A second load of a map in the same world must not bring the narration back.
  maps->LoadMap(maps->getMap(0), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  frames(2);
  EXPECT_FALSE(ui->animatorObject->activeSelf()) << "once only";
}

TEST_F(NarrationTest, ThreeLinesTypeAtFiftyCharactersASecondAndNeedThreePresses) {
  finishOpening();
  const Dialog lines({"opendialog0", "opendialog1", "opendialog2"});
  bool over = false;
  ui->startRoutine([](canvasManager* c, Dialog d, bool* done) -> engine::Routine {
    auto narration = c->typeDialog("timeline", d);
    co_await std::move(narration);
    *done = true;
  }(ui, lines, &over));
  ASSERT_TRUE(ui->animatorObject->activeSelf());
  frames(1);
  EXPECT_FALSE(hintShown()) << "no hint while typing";
  // With the frame before, 51 frames are 1.02 s, or about 51 characters at 50 a second; the
  // tolerance of 3 allows for frame steps.
  frames(50);  // a second
  const std::string first = en("timeline", "opendialog0");
  EXPECT_NEAR(static_cast<double>(ui->narrationText().size()), 50.0, 3.0) << ui->narrationText();
  EXPECT_EQ(first.compare(0, ui->narrationText().size(), ui->narrationText()), 0) << "the start of the line";
  untilHint();
  EXPECT_EQ(ui->narrationText(), first);

  for (const char* key : {"opendialog1", "opendialog2"}) {
    // Confirms the line that is waiting and starts the next. Three frames type only about three
    // characters, so the next press still falls within the typing.
    ui->skipPressed();
    frames(3);
    EXPECT_FALSE(hintShown()) << key;
    EXPECT_FALSE(over);
    ui->skipPressed();  // "next" while typing shows the whole line
    frames(2);
    EXPECT_EQ(ui->narrationText(), en("timeline", key));
    ASSERT_TRUE(hintShown()) << key;
  }
  EXPECT_FALSE(over);
  ui->skipPressed();
  frames(2);
  EXPECT_TRUE(over) << "the third line confirmed ends it";
  EXPECT_FALSE(ui->animatorObject->activeSelf());
  EXPECT_EQ(ui->narrationText(), "");
}

TEST_F(NarrationTest, TheBarsSlideInAndOutInRealTimeEvenWhilePaused) {
  finishOpening();
  EXPECT_FLOAT_EQ(upY(), 0.0f);
  // Scaled time stands still from here on, so bars that still move must run on real time.
  engine::Time::setTimeScale(0.0f);
  ui->enableDialogAnim();
  frames(80);  // 1.6 s
  EXPECT_FLOAT_EQ(upY(), -30.0f);
  EXPECT_FLOAT_EQ(downY(), 30.0f);
  ui->disableDialogAnim();
  frames(80);
  EXPECT_FLOAT_EQ(upY(), 0.0f);
  EXPECT_FLOAT_EQ(downY(), 0.0f);
  // The time scale is shared by the whole engine, so it is put back for whatever runs next.
  engine::Time::setTimeScale(1.0f);
}

TEST_F(NarrationTest, EscapeClosesTheOpeningNarrationAndAsksNothingOverIt) {
  // The question is installed as a hook on the engine, and its number is needed to remove it at
  // the end of the test.
  const int asks = quitQuestion::install(*engine);
  untilOpening();
  ASSERT_TRUE(ui->animatorObject->activeSelf());
  frames(5);
  ASSERT_FALSE(hintShown()) << "the first line is still typing";
  // Both the narration and the question listen for Escape. While a narration is open, the key must
  // reach only the narration.
  testing_support::tapKey(*engine, engine::Key::escape);
  frames(2);
  EXPECT_FALSE(ui->animatorObject->activeSelf()) << "the narration closed";
  EXPECT_EQ(ui->narrationText(), "");
  EXPECT_EQ(notesOpen(), 0) << "no question whether to leave over the narration";
  // Four seconds, long enough for a next line to show itself if the narration were still running
  // behind the closed panel.
  frames(200);
  EXPECT_FALSE(ui->animatorObject->activeSelf()) << "no later line comes back";
  testing_support::tapKey(*engine, engine::Key::escape);
  EXPECT_EQ(notesOpen(), 1) << "with the narration gone, Escape asks whether to leave";
  engine->removeHook(asks);
}

TEST_F(NarrationTest, EscapeEndsANarrationAsItsLastLineWouldWhileTypingOrWaiting) {
  finishOpening();
  const int asks = quitQuestion::install(*engine);
  const Dialog lines({"opendialog0", "opendialog1", "opendialog2"});
  // Escape is tried in both states of a line: first during typing, then with the whole text up and
  // the hint shown.
  for (const bool waiting : {false, true}) {
    bool over = false;
    narrate(lines, &over);
    frames(3);
    if (waiting) {
      // This press completes the typed line, which brings the hint at once.
      ui->skipPressed();
      untilHint();
      ASSERT_TRUE(hintShown());
    }
    testing_support::tapKey(*engine, engine::Key::escape);
    frames(2);
    EXPECT_TRUE(over) << "what waits for the narration goes on; waiting " << waiting;
    EXPECT_FALSE(ui->animatorObject->activeSelf()) << waiting;
    EXPECT_FALSE(hintShown()) << waiting;
    EXPECT_EQ(notesOpen(), 0) << waiting;
  }
  // The next narration opens whole again.
  bool over = false;
  // A close or skip request left over from Escape would cut this narration short, so it must type
  // to its end and wait for its press.
  narrate(Dialog({"opendialog0"}), &over);
  untilHint();
  EXPECT_EQ(ui->narrationText(), en("timeline", "opendialog0"));
  ui->skipPressed();
  frames(2);
  EXPECT_TRUE(over);
  engine->removeHook(asks);
}

// The interface's objects in the order they are drawn, with their words if any.
struct Drawn {
  engine::GameObject* object;
  engine::ui::Text* words;
};
// Depth first: a parent comes before its children, and siblings follow in child order, so a later
// place in the list means drawn on top. An inactive object is left out with its whole branch.
void inDrawOrder(engine::GameObject& object, std::vector<Drawn>& out) {
  if (!object.activeInHierarchy()) return;
  auto* text = object.get<engine::ui::Text>();
  out.push_back({&object, text && !text->text().empty() ? text : nullptr});
  for (int n = 0; n < object.childCount(); ++n) inDrawOrder(*object.child(n), out);
}

bool crosses(const engine::Rect& a, const engine::Rect& b) {
  // The comparisons are strict, so rectangles that merely touch do not cross: one that ends at 10
  // and one that starts at 10 give 10 < 10, which is false.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(NarrationTest, TheBarsOfATalkHideNoWordsOfTheInterface) {
  finishOpening();
  ui->enableDialogAnim();
  frames(80);
  ASSERT_FLOAT_EQ(upY(), -30.0f);
  std::vector<Drawn> drawn;
  inDrawOrder(ui->gameObject(), drawn);
  const auto order = [&](const engine::GameObject* o) {
    for (size_t n = 0; n < drawn.size(); ++n)
      if (drawn[n].object == o) return n;
    // An object that is not drawn gets the place after the last one.
    return drawn.size();
  };
  int crossing = 0;
  for (engine::GameObject* bar : {ui->upRect.get(), ui->downRect.get()}) {
    const engine::Rect place = engine::ui::rectOf(*bar).screenRect();
    for (const Drawn& d : drawn) {
      // Only objects with words that overlap the bar matter, and the bar itself is passed over.
      if (!d.words || d.object == bar || !crosses(d.words->rectTransform().screenRect(), place)) continue;
      ++crossing;
      EXPECT_GT(order(d.object), order(bar)) << "\"" << d.words->text() << "\" lies under " << bar->name;
    }
  }
  // Guards the loop above: if no words crossed a bar, it would pass without having compared a
  // thing.
  EXPECT_GT(crossing, 0) << "the health numbers stand where the top bar comes";
}

TEST_F(NarrationTest, ANewBannerReplacesTheOldAtOnceAndShowsForThreeSeconds) {
  finishOpening();
  const std::string title = en("enemy", "slime");
  ui->playMissionProgessAnim("enemy", "slime", 3, 10, false);
  frames(2);
  EXPECT_EQ(ui->bannerText(), title + ": 3/10");
  EXPECT_FLOAT_EQ(upY(), -30.0f) << "the top bar frames it";
  // With the 2 frames before, the first banner has stood for 2 s of its 3 when the second replaces
  // it.
  frames(98);  // 2 s
  ui->playMissionProgessAnim("enemy", "slime", 10, 10, true);
  frames(1);
  EXPECT_EQ(ui->bannerText(), title + ": 10/10 (" + en("TASK", "missioncomplete") + ")");
  // The first banner would have ended 1 s into the second one's time. If its end still took
  // effect, the text would be empty here, 2.82 s after the replacement.
  frames(140);  // 2.8 s: the first banner's time is long over
  EXPECT_NE(ui->bannerText(), "");
  // Now 156 frames, or 3.12 s, have passed since the second banner came, just past its three
  // seconds.
  frames(15);
  EXPECT_EQ(ui->bannerText(), "");
  EXPECT_FALSE(ui->animatorObject->activeSelf());
}

}  // namespace
