// The speech bubble's placement (inside the view, clear of earlier bubbles),
// the content the NPCs' labels need, and the display figures of the maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "characters/PlayerControllerv4.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcForShow.h"
#include "npc/NpcTalkFixture.h"
#include "npc/NpcTemplate.h"
#include "npc/speechBubble.h"
#include "support/TestSupport.h"
#include "world/PopulationFixture.h"
#include "ui/canvasManager.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Rect;

// ---- Placement ---------------------------------------------------------------------

TEST(SpeechBubblePlacementTest, AFrameIsMovedInsideTheViewAsLittleAsItMust) {
  // A Rect is x, y, width and height with y at the bottom, so this view spans 0 to 20 across and 0
  // to 10 up.
  const Rect view{0.0f, 0.0f, 20.0f, 10.0f};
  struct Case {
    const char* name;
    Rect box;
    Rect placed;
  };
  // A box moves only by what sticks out: 18 + 4 = 22 is 2 past the right edge, so x becomes 16. A
  // box larger than the view cannot fit, so one edge wins: 26 wide starts at x = 0, and 12 tall
  // sits at y = -2 so that its top meets the view's top at 10.
  const Case cases[] = {
      {"inside", {5, 5, 4, 2}, {5, 5, 4, 2}},
      {"over the right edge", {18, 5, 4, 2}, {16, 5, 4, 2}},
      {"over the left edge", {-1, 5, 4, 2}, {0, 5, 4, 2}},
      {"over the top", {5, 9, 4, 2}, {5, 8, 4, 2}},
      {"under the bottom", {5, -1, 4, 2}, {5, 0, 4, 2}},
      {"wider than the view: its left edge shows", {-3, 2, 26, 2}, {0, 2, 26, 2}},
      {"taller than the view: its top shows", {5, 3, 4, 12}, {5, -2, 4, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(speechBubble::keepInside(c.box, view), c.placed) << c.name;
  // An empty view means there is nothing to stay inside of, so even a box at negative coordinates
  // is left alone.
  EXPECT_EQ(speechBubble::keepInside({-5, -5, 2, 2}, {}), (Rect{-5, -5, 2, 2})) << "no view: as it is";
}

// Lifting changes only y. The top of the high frame is 1.2 + 1 = 2.2, and the gap of 0.1 gives
// 2.3. Rising over the low one alone would end at 1.1, which is still inside the high one. The
// frame called aside starts at x = 10 and plays no part.
TEST(SpeechBubblePlacementTest, AFrameRisesOverEveryEarlierFrameItWouldCover) {
  const Rect low{0, 0, 4, 1};
  const Rect high{1, 1.2f, 4, 1};
  const Rect aside{10, 0, 4, 1};
  // Covering the low one it rises over it, and then over the high one.
  EXPECT_EQ(speechBubble::liftOver({2, 0.5f, 4, 1}, {high, low, aside}, 0.1f), (Rect{2, 2.3f, 4, 1}));
  EXPECT_EQ(speechBubble::liftOver({20, 0, 4, 1}, {high, low, aside}, 0.1f), (Rect{20, 0, 4, 1})) << "far away";
  // Sharing an edge does not count as covering, so a frame may stand exactly on top of another.
  EXPECT_FALSE(speechBubble::overlaps({0, 0, 1, 1}, {1, 0, 1, 1})) << "touching edges";
  EXPECT_TRUE(speechBubble::overlaps({0, 0, 1, 1}, {0.5f, 0.5f, 1, 1}));
}

// ---- Content -----------------------------------------------------------------------------

TEST(NpcLabelLinesTest, TheShippedTableHasTheLabelsLinesAndAMissingOneIsReported) {
  // The shipped content must give no faults. The folder made below holds one key, so the check has
  // a missing line to report.
  EXPECT_TRUE(NpcControllerv4::checkLabelLines(engine::ContentFolder::path()).empty());
  testing_support::TempFolder folder;
  // An output stream does not create folders, so the path has to exist before the file is opened.
  std::filesystem::create_directories(folder.path() / "loc" / "en");
  // The stream is a temporary that closes at the end of this statement, so the table is on disk
  // before the check reads it.
  std::ofstream(folder.path() / "loc" / "en" / "UI.json") << R"({"emotion1": "Bond"})";
  engine::LogCapture log;
  const std::vector<std::string> faults = NpcControllerv4::checkLabelLines(folder.path());
  // This is fatal because faults[0] is read next. The fault must name both the missing key and the
  // table it belongs in, and it must reach the log as well.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("\"npcemotion\""), std::string::npos) << faults[0];
  EXPECT_NE(faults[0].find("loc/en/UI.json"), std::string::npos);
  EXPECT_TRUE(log.contains("npcemotion"));
}

// ---- In the world --------------------------------------------------------------------------

class NpcBubbleWorldTest : public npc_talk_test::NpcTalkTest {};

// The second speaker stands one unit beside the first, and the later line has to give way by
// rising. The frames run between the two calls make the first line the earlier one.
TEST_F(NpcBubbleWorldTest, TwoLinesSideBySideStayApartAndInsideTheView) {
  const std::vector<NpcControllerv4*> found = residents(2);
  ASSERT_EQ(found.size(), 2u);
  NpcControllerv4* a = found[0];
  NpcControllerv4* b = found[1];
  // Mumbling is stopped on both residents before the test gives them lines of its own.
  for (NpcControllerv4* n : found) n->mumbling.stop();
  engine::Vec3 beside = a->transform().position();
  beside.x += 1.0f;
  b->placeFeetAt({beside.x, a->getFeet()->position().y, 0.0f});
  a->setNonCanvasDialog("idle0", "noncanvasdialog");
  frames(2);
  b->setNonCanvasDialog("idle3", "noncanvasdialog");
  frames(4);
  const auto* first = a->gameObject().child(npcTemplate::kBubble)->get<speechBubble>();
  const auto* second = b->gameObject().child(npcTemplate::kBubble)->get<speechBubble>();
  ASSERT_TRUE(first->gameObject().activeInHierarchy() && second->gameObject().activeInHierarchy());
  EXPECT_FALSE(speechBubble::overlaps(first->frame(), second->frame()));
  EXPECT_GE(second->frame().y, first->frame().y + first->frame().h) << "the later line stands over the earlier";
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // The camera's position is the centre of the view. Half the view width reaches each side edge,
  // and orthographicSize, itself a half height, reaches the top.
  const engine::Vec3 at = camera->transform().position();
  for (const speechBubble* bubble : {first, second}) {
    const Rect f = bubble->frame();
    EXPECT_GE(f.x, at.x - camera->viewWidth() * 0.5f);
    EXPECT_LE(f.x + f.w, at.x + camera->viewWidth() * 0.5f);
    EXPECT_LE(f.y + f.h, at.y + camera->orthographicSize);
    // The words sit inside the frame, over the speaker's label.
    const Rect words = bubble->text()->worldBounds();
    // The 0.01 on both sides allows for rounding in the text's measured bounds.
    EXPECT_GE(words.x, f.x - 0.01f);
    EXPECT_LE(words.x + words.w, f.x + f.w + 0.01f);
  }
  const Rect label = a->gameObject().child(npcTemplate::kName)->get<engine::WorldText>()->worldBounds();
  EXPECT_GE(first->frame().y, label.y + label.h) << "over the name label";
}

// This checks how the two placement rules work together: moving a line into the view can push it
// onto a neighbour it did not touch before, so overlaps have to be settled for the moved position.
TEST_F(NpcBubbleWorldTest, ALinePushedInFromTheViewsEdgeDoesNotLandOnItsNeighbours) {
  const std::vector<NpcControllerv4*> found = residents(2);
  ASSERT_EQ(found.size(), 2u);
  NpcControllerv4* a = found[0];
  NpcControllerv4* b = found[1];
  for (NpcControllerv4* n : found) n->mumbling.stop();
  const auto* first = a->gameObject().child(npcTemplate::kBubble)->get<speechBubble>();
  const auto* second = b->gameObject().child(npcTemplate::kBubble)->get<speechBubble>();
  // Both lines are shown first because the positions below are worked out from their measured
  // widths.
  a->setNonCanvasDialog("idle0", "noncanvasdialog");
  frames(2);
  b->setNonCanvasDialog("idle3", "noncanvasdialog");
  frames(2);
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const float edge = camera->transform().position().x + camera->viewWidth() * 0.5f;
  const float wa = first->frame().w;
  const float wb = second->frame().w;
  // The later speaker will stand 0.4 from the edge. A centred line wider than 1 reaches more than
  // 0.5 to the right, so it is sure to stick out.
  ASSERT_GT(wa, 1.0f);
  ASSERT_GT(wb, 1.0f);
  // The later speaker at the right edge, its line sticking out of the view;
  // the earlier one just left of where that line would stand.
  const float y = a->getFeet()->position().y;
  const float bx = edge - 0.4f;
  b->placeFeetAt({bx, y, 0.0f});
  // The gap between the unmoved lines is 0.2. With both 4 wide, the later one would span edge -
  // 2.4 to edge + 1.6 and the earlier one edge - 6.6 to edge - 2.6. Pushed in by 1.6, the later
  // one starts at edge - 4 and would cover the earlier one by 1.4.
  a->placeFeetAt({bx - wb * 0.5f - 0.2f - wa * 0.5f, y, 0.0f});
  frames(3);
  ASSERT_TRUE(first->gameObject().activeInHierarchy() && second->gameObject().activeInHierarchy());
  EXPECT_LE(second->frame().x + second->frame().w, edge) << "inside the view";
  EXPECT_FALSE(speechBubble::overlaps(first->frame(), second->frame())) << "the two lines cover each other";
}

// Stacking must not leave a lasting offset: once the residents stand apart, each label has to
// return to its height over its own NPC.
TEST_F(NpcBubbleWorldTest, LabelsOfResidentsOnOneSpotStackAndGoBackWhenTheyPart) {
  const std::vector<NpcControllerv4*> found = residents(3);
  ASSERT_EQ(found.size(), 3u);
  const engine::Vec3 spot = found[0]->getFeet()->position();
  for (NpcControllerv4* n : found) n->placeFeetAt({spot.x, spot.y, 0.0f});
  frames(3);
  const auto labelOf = [](NpcControllerv4* n) {
    return n->gameObject().child(npcTemplate::kName)->get<engine::WorldText>();
  };
  for (size_t i = 0; i < found.size(); ++i)
    for (size_t j = i + 1; j < found.size(); ++j) {
      // A label without text could have empty bounds and pass the overlap check without proving
      // anything.
      ASSERT_FALSE(labelOf(found[i])->text().empty());
      EXPECT_FALSE(speechBubble::overlaps(labelOf(found[i])->worldBounds(), labelOf(found[j])->worldBounds()))
          << "labels " << i << " and " << j << " cover each other";
    }
  // Apart again, every label is back over its own NPC.
  for (size_t i = 0; i < found.size(); ++i)
    found[i]->placeFeetAt({spot.x + 6.0f * static_cast<float>(i), spot.y, 0.0f});
  frames(3);
  for (NpcControllerv4* n : found) {
    // The local position is relative to the NPC, so the same home of 0 and 2.2 holds wherever it
    // was moved to.
    const engine::Vec3 home = n->gameObject().child(npcTemplate::kName)->transform().localPosition();
    EXPECT_NEAR(home.x, 0.0f, 1e-4f);
    EXPECT_NEAR(home.y, 2.2f, 1e-4f);
  }
}

// The marker, the stacked labels and a spoken line share the space over one NPC. The test goes
// from the crowded case to a lone target and ends with a target whose label is switched off.
TEST_F(NpcBubbleWorldTest, TheTargetMarkerStandsOverTheTargetsLabelAndTheLabelsStackedOverIt) {
  const std::vector<NpcControllerv4*> found = residents(3);
  ASSERT_EQ(found.size(), 3u);
  PlayerControllerv4* me = player();
  ASSERT_TRUE(me && me->arrow);
  for (NpcControllerv4* n : found) n->mumbling.stop();
  // The three stand on one spot a little right of the player: their labels stack.
  const engine::Vec3 feet = me->getFeet()->position();
  for (NpcControllerv4* n : found) n->placeFeetAt({feet.x + 1.5f, feet.y, 0.0f});
  frames(3);
  const auto labelOf = [](NpcControllerv4* n) {
    return n->gameObject().child(npcTemplate::kName)->get<engine::WorldText>();
  };
  // Each of the three becomes the target in turn, so the marker is tried for every place in the
  // stack. It has to clear the other labels too, not just its target's.
  for (NpcControllerv4* target : found) {
    SCOPED_TRACE(target->gameObject().name);
    ASSERT_TRUE(me->setTargetAlly(&target->transform()));
    frames(3);
    ASSERT_EQ(me->target.get(), &target->gameObject());
    const Rect marker = me->arrow->get<engine::SpriteRenderer>()->worldBounds();
    const Rect own = labelOf(target)->worldBounds();
    EXPECT_GE(marker.y, own.y + own.h) << "over its target's label";
    // The marker's centre is compared, because worldBounds() gives its left edge.
    EXPECT_NEAR(marker.x + marker.w / 2, target->transform().position().x, 1e-3f) << "straight over the target";
    for (NpcControllerv4* n : found)
      EXPECT_FALSE(speechBubble::overlaps(marker, labelOf(n)->worldBounds())) << "the marker covers a label";
  }
  // Alone again, a line said by the target rises over the marker over its label.
  for (size_t i = 1; i < found.size(); ++i) found[i]->placeFeetAt({feet.x + 40.0f, feet.y, 0.0f});
  ASSERT_TRUE(me->setTargetAlly(&found[0]->transform()));
  found[0]->setNonCanvasDialog("idle0", "noncanvasdialog");
  frames(4);
  const auto* line = found[0]->gameObject().child(npcTemplate::kBubble)->get<speechBubble>();
  // A line of zero width would pass the overlap check below for nothing, so it must have a real
  // frame first.
  ASSERT_TRUE(line && line->frame().w > 0.0f);
  const Rect marker = me->arrow->get<engine::SpriteRenderer>()->worldBounds();
  EXPECT_GT(marker.y, labelOf(found[0])->worldBounds().y) << "the marker stands over the label";
  EXPECT_FALSE(speechBubble::overlaps(line->worldBounds(), marker)) << "the marker covers the line";
  found[0]->mumbling.stop();
  // Far from any label it hangs at its usual height.
  labelOf(found[0])->gameObject().setActive(false);
  // With the label inactive there is nothing to stand on, so the marker falls back to the fixed
  // offset over the actor's position.
  ASSERT_TRUE(me->setTargetAlly(&found[0]->transform()));
  frames(3);
  EXPECT_NEAR(me->arrow->transform().position().y,
              found[0]->transform().position().y + PlayerControllerv4::kMarkerOverActor, 1e-3f);
}

// A map with two display figures.
class NpcForShowTest : public world_test::PopulationTest {
 protected:
  // Builds a map with a spawn point layer and a figure layer, loads it, then collects the figures
  // from the layer's children under the grid. If the grid or the layer is absent the list stays
  // empty, which the caller's size check reports. The second figure differs by its followed
  // property, set to false.
  std::vector<NpcForShow*> figuresOnMap() {
    enterWorld();
    makePopulation(0);
    const std::string layer =
        R"({"type":"objectgroup","name":"SHOWFIGURES","objects":[{"id":300,"name":"f0","type":"figure","x":320,"y":160,"point":true},)"
        R"({"id":301,"name":"f1","type":"figure","x":480,"y":160,"point":true,"properties":[{"name":"followed","type":"bool","value":false}]}]})";
    // The two layers are joined by a comma because they become neighbouring elements of one JSON
    // array.
    load(writeMap(points("ALLYSPAWNPOINTS", {14.0f}) + "," + layer));
    frames(5);
    std::vector<NpcForShow*> out;
    if (engine::GameObject* grid = engine::Scene::current()->find("Grid"))
      if (engine::GameObject* holder = grid->findChild(NpcForShow::kLayer))
        for (int k = 0; k < holder->childCount(); ++k)
          if (auto* f = holder->child(k)->getInChildren<NpcForShow>()) out.push_back(f);
    return out;
  }
};

TEST_F(NpcForShowTest, TheMapsFiguresAreDressedAndSwapEveryFrameByItsNumber) {
  // The shared generator is seeded before the map loads, so that draws from it while the figures
  // are set up repeat from run to run.
  engine::Random::shared().seed(7);
  const std::vector<NpcForShow*> figures = figuresOnMap();
  ASSERT_EQ(figures.size(), 2u);
  for (NpcForShow* f : figures) {
    ASSERT_TRUE(f->allSet);
    EXPECT_FALSE(f->Body.empty());
    EXPECT_FALSE(f->Head.empty());
    // Standing on its point: the feet on the ground.
    EXPECT_NEAR(f->transform().position().y - NpcForShow::kFeetBelow, f->gameObject().parent()->transform().position().y, 0.01f);
    frames(3);
    engine::SpriteRenderer* body = f->body.get();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->sprite, nullptr);
    const int n = body->frameNumber();
    // The number is cast to an unsigned index below, so a negative one must stop the test here.
    ASSERT_GE(n, 0);
    EXPECT_EQ(body->sprite, f->Body[static_cast<size_t>(n)]);
    EXPECT_EQ(f->head.get()->sprite, f->Head[static_cast<size_t>(f->head.get()->frameNumber())]);
    // The hair is looked up with the head's frame number instead of its own, so the two cannot
    // drift apart.
    EXPECT_EQ(f->hair.get()->sprite, f->Hair[static_cast<size_t>(f->head.get()->frameNumber())]) << "the face follows the head";
  }
  NpcForShow* f = figures[0];
  // A part the animation left empty stays empty; the mount shows the sword set's frame.
  f->leg.get()->sprite = nullptr;
  // The mount is handed frame 5 of the leg set. Only the frame number counts: lateUpdate() must
  // replace it with frame 5 of the sword set.
  f->mount.get()->sprite = f->Leg[5];
  // It is called directly, with no frame in between, so that the animation cannot rewrite the
  // sprites set by hand.
  f->lateUpdate();
  EXPECT_EQ(f->leg.get()->sprite, nullptr);
  EXPECT_EQ(f->mount.get()->sprite, f->Sword[5]);
  // If both sets held the same sprite, the check above would pass even without a swap.
  EXPECT_NE(f->Sword[5], f->Leg[5]);
}

}  // namespace
