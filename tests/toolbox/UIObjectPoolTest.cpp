/*
 * Posts notices to the pool of on-screen lines through addUILine, steps frames, and checks which
 * texts appear, when and where. A notice at the origin goes to the centre routine held in `lines`,
 * and one elsewhere to the status routine held in `statusLines`. A post only queues the text; the
 * line comes on at the end of a later frame, so tests step at least one frame before they read
 * uiPool. The pool's real clock is replaced by a member of the fixture, which lets a test choose
 * whether a notice fits the time budget of a frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/TestSupport.h"
#include "game/PoolTemplates.h"
#include "toolbox/UILine.h"
#include "toolbox/UIObjectPool.h"
#include "game/objectPool.h"

namespace {

// "s12": built by appending (a prepended literal trips a false GCC 12 warning).
std::string poolLabel(int n) {
  std::string text = "s";
  text += std::to_string(n);
  return text;
}

class UIObjectPoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pools must stand in the scene before sharedI is read. The assertion leaves the set-up on
    // null, before the clock is assigned through the pointer.
    buildPools(scene());
    lines = UIObjectPool::sharedI;
    ASSERT_NE(lines, nullptr);
    // Real time stands still unless a test moves it: every notice fits the budget.
    lines->realClock = [this] { return clock; };
  }

  // The texts of the lines on screen now.
  std::vector<std::string> shown() const {
    // Texts come in the pool's own iteration order, not in the order of posting, so tests with
    // several lines on screen compare the size or look texts up by name.
    std::vector<std::string> out;
    for (const auto& [index, handle] : lines->uiPool->pool)
      if (UILine* line = handle.get(); line && line->gameObject().activeSelf()) out.push_back(line->linetxt->text());
    return out;
  }
  // Frames of 0.02 s, remembering when each text was first on screen.
  void watch(int count) {
    // One frame at a time, with a look after each: a status line stays for about five frames, and
    // a longer stride could step over it unseen.
    for (int n = 0; n < count; ++n) {
      frames(1);
      seen();
    }
  }
  void seen() {
    // The first time stays when a text is seen again in later frames, so the notices of one test
    // need distinct texts to be told apart.
    for (const std::string& text : shown())
      if (!firstSeen.count(text)) firstSeen[text] = engine::Time::time();
  }

  UIObjectPool* lines = nullptr;
  double clock = 0.0;
  std::map<std::string, double> firstSeen;
};

TEST_F(UIObjectPoolTest, TheOriginMeansACentreNotice) {
  struct Case {
    engine::Vec3 pos;
    bool centre;
  };
  // The comparison with the origin has a tolerance: an offset of 0.000001 still counts as the
  // origin, 0.00001 no longer does. Depth counts too, as the case with z = 0.5 shows.
  const std::vector<Case> cases = {{{0, 0, 0}, true},        {{1e-6f, 0, 0}, true}, {{1e-5f, 0, 0}, false},
                                   {{0, 0, 0.5f}, false},     {{3, 2, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(UIObjectPool::isCentreNotice(c.pos), c.centre) << c.pos.x << " " << c.pos.z;

  lines->addUILine("centre", {0, 0, 0}, "none");
  EXPECT_TRUE(lines->lines.has_value()) << "the centre routine waits between notices";
  EXPECT_FALSE(lines->statusLines.has_value());
}

// Of 60 queued notices the backlog limit of 50 drops 0 to 9. Then 10 to 40 are shown: with 30
// lines out the test still passes, so a 31st goes out. The remaining 41 to 59, 19 in number, are
// dropped when the limit is met.
TEST_F(UIObjectPoolTest, SixtyStatusNoticesInOneFrameDropTenThenShowThirtyOne) {
  for (int n = 0; n < 60; ++n) lines->addUILine(poolLabel(n), {1.0f, 1.0f, 0.0f}, "none");
  EXPECT_TRUE(shown().empty()) << "served from the end of the frame";
  frames(1);
  seen();
  EXPECT_EQ(shown().size(), 31u) << "the limit of 30 is tested before counting";
  EXPECT_EQ(lines->uiPool->OutForDuty, 31);
  EXPECT_FALSE(lines->statusLines.has_value()) << "the queue emptied within the frame";
  for (int n = 0; n < 10; ++n) EXPECT_FALSE(firstSeen.count(poolLabel(n))) << "oldest excess " << n;
  for (int n = 10; n < 41; ++n) EXPECT_TRUE(firstSeen.count(poolLabel(n))) << n;
  // Ten frames are 0.2 s, twice the life of a status line, so the pool empties and a late notice
  // would have been recorded.
  watch(10);
  EXPECT_EQ(firstSeen.size(), 31u) << "the last 19 were dropped";
  EXPECT_TRUE(shown().empty()) << "status lines go after 0.1 s";
  EXPECT_EQ(lines->uiPool->OutForDuty, 0);
}

TEST_F(UIObjectPoolTest, ABacklogBeyondFiftyLosesItsOldestStatusNotices) {
  // Every notice overruns the budget, so the routine shows one a frame.
  lines->realClock = [this] { return clock += 0.01; };
  for (int n = 0; n < 60; ++n) lines->addUILine(poolLabel(n), {1.0f, 1.0f, 0.0f}, "none");
  // Fifty notices at one a frame need 50 frames, which leaves 30 to spare. Each line lives about
  // five frames, so the limit on lines out at once is not reached here.
  watch(80);
  EXPECT_EQ(firstSeen.size(), 50u) << "one a frame, none lost past the first turn";
  for (int n = 0; n < 10; ++n) EXPECT_FALSE(firstSeen.count(poolLabel(n))) << n;
  for (int n = 10; n < 60; ++n) EXPECT_TRUE(firstSeen.count(poolLabel(n))) << n;
}

TEST_F(UIObjectPoolTest, ThreeCentreNoticesShowAFifthOfASecondApartAtTheMainInterface) {
  engine::GameObject* main = engine::GameObject::create("canvasManager", &lines->gameObject());
  auto& mainRect = engine::ui::rectOf(*main);
  mainRect.sizeDelta = {200.0f, 100.0f};
  mainRect.anchoredPosition = {100.0f, 50.0f};
  lines->manager = main;

  const double start = engine::Time::time();
  // All three are posted within one frame, so the gaps measured below come from the routine and
  // not from the posting.
  for (const char* text : {"one", "two", "three"}) lines->addUILine(text, {0, 0, 0}, "colorful");
  // Forty frames are 0.8 s; the third notice is due after about 0.02 + 0.2 + 0.2 = 0.42 s.
  watch(40);
  ASSERT_EQ(firstSeen.size(), 3u);
  EXPECT_NEAR(firstSeen["one"] - start, 0.02, 1e-6) << "at the end of the next frame";
  // A line can appear only on a frame, so the gap may be off by one frame of 0.02 s; the tolerance
  // is just above that.
  EXPECT_NEAR(firstSeen["two"] - firstSeen["one"], 0.2, 0.021);
  EXPECT_NEAR(firstSeen["three"] - firstSeen["two"], 0.2, 0.021);
  EXPECT_FALSE(lines->lines.has_value());
}

TEST_F(UIObjectPoolTest, ACentreLineRisesFromTheMainInterfaceAndResetsOnReturn) {
  engine::GameObject* main = engine::GameObject::create("canvasManager", &lines->gameObject());
  engine::ui::rectOf(*main).anchoredPosition = {100.0f, 50.0f};
  lines->manager = main;
  lines->addUILine("gold", {0, 0, 0}, "none");
  frames(1);
  // Entry 4 is the line that serves the first notice in this pool; the assertion below confirms
  // that it is the one in use.
  UILine* line = lines->uiPool->pool.at(4).get();
  ASSERT_TRUE(line->gameObject().activeSelf());
  const engine::Rect target = engine::ui::rectOf(*main).canvasRect();
  const engine::Rect at = line->rect->canvasRect();
  // The centres are compared, not the corners, because the line and the main interface differ in
  // size.
  EXPECT_NEAR(at.x + at.w / 2, target.x + target.w / 2, 0.5f);
  EXPECT_NEAR(at.y + at.h / 2, target.y + target.h / 2, 0.5f);

  const engine::Vec2 startMin = line->min;
  frames(10);
  // Ten frames are 0.2 s, and 0.2 * 0.35 = 0.07 of the parent's height. The rise moves the
  // anchors, so x must stay where it began.
  EXPECT_NEAR(line->rect->anchorMin.y - startMin.y, 0.2f * 0.1f * 3.5f, 0.01f) << "0.35 of the parent a second";
  EXPECT_FLOAT_EQ(line->rect->anchorMin.x, startMin.x);
  frames(20);
  EXPECT_FALSE(line->gameObject().activeSelf());
  EXPECT_TRUE(line->isInPool());
  // The line is reused, so the anchors moved by the rise must be back at the stored min and max
  // before it serves again.
  EXPECT_EQ(line->rect->anchorMin, line->min);
  EXPECT_EQ(line->rect->anchorMax, line->max);
  EXPECT_EQ(line->count, nullptr);
}

TEST_F(UIObjectPoolTest, ALineSwitchedOffEarlyStartsItsNextNoticeFromTheTemplateAnchors) {
  lines->addUILine("early", {0, 0, 0}, "none");
  frames(1);
  UILine* line = lines->uiPool->pool.at(4).get();
  frames(10);
  // Makes sure that the line has really risen; otherwise the reset checked below would prove
  // nothing.
  ASSERT_GT(line->rect->anchorMin.y, line->min.y);
  // The line itself is not switched off, only its ancestor, so it has to go back to the pool
  // without having finished its rise.
  lines->gameObject().child(0)->setActive(false);  // its whole branch goes
  EXPECT_TRUE(line->isInPool());
  EXPECT_EQ(line->rect->anchorMin, line->min);
  EXPECT_EQ(line->count, nullptr);
  lines->gameObject().child(0)->setActive(true);
  frames(20);
  lines->addUILine("next", {0, 0, 0}, "none");
  frames(1);
  // The same line must serve the second notice, or the anchor check would look at one that was
  // never interrupted.
  EXPECT_EQ(lines->uiPool->pool.at(4).get(), line);
  EXPECT_EQ(line->rect->anchorMin, line->min);
}

TEST_F(UIObjectPoolTest, AfterAQueueEmptiesTheNextNoticeStartsANewRoutine) {
  lines->addUILine("first", {2, 2, 0}, "none");
  frames(1);
  EXPECT_EQ(shown(), std::vector<std::string>{"first"});
  EXPECT_FALSE(lines->statusLines.has_value());
  // The first line's time runs out here, so that the second text stands alone in the list below.
  frames(10);
  lines->addUILine("second", {2, 2, 0}, "none");
  // The routine starts within the call, before a frame has run.
  EXPECT_TRUE(lines->statusLines.has_value());
  frames(1);
  EXPECT_EQ(shown(), std::vector<std::string>{"second"});
}

TEST_F(UIObjectPoolTest, AStoppedPoolDropsItsQueuesAndServesAgainWhenBack) {
  for (const char* text : {"a", "b", "c"}) lines->addUILine(text, {0, 0, 0}, "none");
  // Switching the pool's object off ends the routine with three notices still queued. If the queue
  // were kept, "a" would come up in place of "again".
  lines->gameObject().setActive(false);
  EXPECT_FALSE(lines->lines.has_value());
  lines->gameObject().setActive(true);
  lines->addUILine("again", {0, 0, 0}, "none");
  frames(1);
  EXPECT_EQ(shown(), std::vector<std::string>{"again"});
}

// Two status notices posted at one spot in one frame do not stand on each
// other: the second starts a line above the first.
TEST_F(UIObjectPoolTest, StatusNoticesThatStartTogetherOnOneSpotStandApart) {
  const engine::Vec3 spot{3.0f, 4.0f, 0.0f};
  lines->addUILine("first", spot, "none");
  lines->addUILine("second", spot, "none");
  frames(1);
  std::map<std::string, engine::Rect> at;
  for (const auto& [index, handle] : lines->uiPool->pool)
    if (UILine* line = handle.get(); line && line->gameObject().activeSelf()) at[line->linetxt->text()] = line->rect->canvasRect();
  // Looking up a missing key in the map would add an empty rectangle, so both texts must be
  // present before they are compared.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NE(at["first"].y, at["second"].y) << "one above the other";
  EXPECT_FLOAT_EQ(at["first"].x, at["second"].x);
}

TEST_F(UIObjectPoolTest, TheSceneWidePoolsIgnoreLines) {
  lines->addUILine("x", {2, 2, 0}, "none");
  frames(1);
  UILine* line = lines->uiPool->pool.at(4).get();
  // Hands the line to the other pool, which must neither hide it nor change the count of lines
  // out; that count belongs to uiPool.
  objectPool::sharedI->setAvailable(line, PoolType::uiline);
  EXPECT_TRUE(line->gameObject().activeSelf());
  EXPECT_EQ(lines->uiPool->OutForDuty, 1);
}

}  // namespace
