/*
 * Exercises what the canvas lays over the world: the loading screen, the weather with the date's
 * colour, the fight countdown, the kill counter, the team box and the buff row. The tests call the
 * canvas manager directly and then read its public widgets. Several effects come a frame later,
 * such as loaded pictures and removed rows, so frames are stepped between a call and its check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Controller2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"
#include "model/buffv2.h"
#include "npc/NpcStats.h"
#include "npc/Team.h"
#include "panels/buff.h"
#include "panels/mapOpenHeader.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"

namespace {

using engine::GameObject;

// A team member: a controller whose stats component holds character stats.
class member : public Controller2D {
 public:
  // Null until makeMember attaches the component.
  StatsObject* getStats() override { return held; }
  CharacterStatsObject* held = nullptr;
};

class HudOverlaysTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    ui = db->canvas.get();
  }
  // Builds a scene object that can stand in a team: the controller and the stats component share
  // one object, and the component holds freshly made stats.
  member* makeMember(const std::string& name, int level, float hp) {
    GameObject* o = scene().createObject(name);
    auto* c = o->add<member>();
    c->held = o->add<CharacterStatsObject>();
    auto stats = CharacterStats::create<NpcStats>();
    stats->INIT(nullptr);
    // Written after INIT, so that these values stand whatever INIT sets.
    stats->characterName = name;
    stats->lv = level;
    stats->currentHp = hp;
    c->held->stats = stats;
    // The controller serves only as a holder of stats here, so it is switched off and takes no
    // part in the frames.
    c->setEnabled(false);
    return c;
  }
  std::string rowText(int n) const { return ui->teamMemName[static_cast<size_t>(n)]->text(); }
  // The bar shows health by its horizontal scale: 1 is full, 0.5 is half.
  float rowBar(int n) const { return ui->teamHp[static_cast<size_t>(n)]->transform().localScale().x; }

  canvasManager* ui = nullptr;
};

TEST_F(HudOverlaysTest, TheLoadingScreenHoldsOneBackgroundAndShowsItOnceLoaded) {
  ui->setupTrasition();
  ASSERT_TRUE(ui->transitionShown());
  auto* image = ui->transitionImg->get<engine::ui::Image>();
  EXPECT_EQ(image->sprite, nullptr) << "shown at once, the picture comes with the load";
  // The panel is up at once, but its background arrives with a later frame, so the sprite is null
  // before this step and set after it.
  frames(1);
  ASSERT_NE(ui->CurrentBack, nullptr);
  EXPECT_EQ(image->sprite, ui->CurrentBack);

  ui->updateTransition("10%", 0.1f);
  EXPECT_EQ(ui->transitionText(), "10%");
  EXPECT_FLOAT_EQ(ui->transitionSlide->transform().localScale().x, 0.1f);

  // A second set-up while a background is held must drop that one before the next arrives, so
  // CurrentBack is null again straight after the call.
  ui->setupTrasition();
  EXPECT_EQ(ui->CurrentBack, nullptr) << "the earlier background is let go first";
  EXPECT_TRUE(ui->transitionShown());
  frames(1);
  ui->releaseTransition();
  EXPECT_FALSE(ui->transitionShown());
  EXPECT_EQ(ui->CurrentBack, nullptr);
  EXPECT_EQ(image->sprite, nullptr);
  // A repeated release finds no background and must leave the screen hidden.
  ui->releaseTransition();
  EXPECT_FALSE(ui->transitionShown()) << "with nothing loaded it only hides";
}

TEST_F(HudOverlaysTest, TheDateTakesTheWeathersColourAndTheWeatherItsPicture) {
  const struct {
    int weather;
    const char* colour;
  } cases[] = {{0, StaticTool::summerColor}, {1, StaticTool::rainyColor}, {2, StaticTool::rainyColor},
               {3, StaticTool::cloudColor}, {4, StaticTool::rainyColor}};
  // The weather number is also the index into weatherImgList. The colour is kept as a string, and
  // the label takes the parsed value, so both are checked.
  for (const auto& c : cases) {
    ui->changeWeather(c.weather);
    EXPECT_EQ(ui->weatherColor, c.colour) << c.weather;
    EXPECT_EQ(ui->timeText->color, StaticTool::stringToColor(c.colour)) << c.weather;
    ASSERT_NE(ui->weatherImgList[static_cast<size_t>(c.weather)], nullptr);
    EXPECT_EQ(ui->weather->sprite, ui->weatherImgList[static_cast<size_t>(c.weather)]) << c.weather;
  }
}

TEST_F(HudOverlaysTest, TheFightCountdownHoldsTheScreenCountsDownAndThenRunsTheAction) {
  // Read before the countdown starts, because the banner's place is checked against it: 5 units
  // above the camera, at depth 1.
  const engine::Vec3 camera = engine::Camera::main()->transform().position();
  bool ran = false;
  double ranAt = 0.0;
  ui->countDownStart([&] {
    ran = true;
    ranAt = engine::Time::time();
  });
  EXPECT_FALSE(ui->getUIOn()) << "a frame first";
  frames(1);
  EXPECT_TRUE(ui->getUIOn());
  frames(2);
  // Taken a few frames after the start, so the length measured below is a little uncertain; the
  // tolerance of 0.1 s covers five frames.
  const double wordsAt = engine::Time::time();
  GameObject* header = scene().find(mapOpenHeader::kTemplate);
  ASSERT_NE(header, nullptr);
  auto* banner = header->get<mapOpenHeader>();
  EXPECT_FLOAT_EQ(banner->camPos.x, camera.x);
  EXPECT_FLOAT_EQ(banner->camPos.y, camera.y + 5.0f);
  EXPECT_FLOAT_EQ(banner->camPos.z, 1.0f);
  std::vector<std::string> seen;
  while (!ran && seen.size() < 400) {
    // The banner is looked up anew each frame, since it may be gone by then. A text is kept only
    // when it differs from the last one, so the list holds the sequence and not one entry a frame.
    if (GameObject* h = scene().find(mapOpenHeader::kTemplate))
      if (seen.empty() || seen.back() != h->get<mapOpenHeader>()->text()) seen.push_back(h->get<mapOpenHeader>()->text());
    frames(1);
  }
  ASSERT_TRUE(ran);
  EXPECT_EQ(seen, (std::vector<std::string>{"Start after: 3", "Start after: 2", "Start after: 1", "Start after: 0", "Fight!"}));
  EXPECT_NEAR(ranAt - wordsAt, 4.5, 0.1);
  EXPECT_FALSE(ui->getUIOn()) << "the screen is given back";
}

TEST_F(HudOverlaysTest, TheKillCounterTakesTheDatesPlace) {
  // The date's label and the counter's box are switched in opposite directions, here and again
  // when the event ends.
  ui->onKillEvent();
  EXPECT_FALSE(ui->timeText->gameObject().activeSelf());
  GameObject* box = scene().find("killEventBox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->activeSelf());
  ui->endKillEvent();
  EXPECT_TRUE(ui->timeText->gameObject().activeSelf());
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(HudOverlaysTest, TheTeamBoxShowsEveryMemberButThePlayer) {
  member* mate = makeMember("Lan Yue", 12, 0.0f);
  auto stats = mate->held->stats;
  // The most health is read from the stats themselves, so that half of it gives a bar of 0.5
  // whatever the level yields.
  const float most = stats->gethp();
  ASSERT_GT(most, 0.0f);
  stats->setcurrenthp(most * 0.5f);
  auto team = Team::create(*player(), -1);
  // Only the mate is entered in the list; the player leads the team and gets no row.
  team->teamMem.emplace_back(mate);
  ui->updateTeamMem(team.get());
  ASSERT_EQ(ui->teamStats.size(), 1u);
  EXPECT_EQ(rowText(0), "Lan Yue(12)");
  EXPECT_NEAR(rowBar(0), 0.5f, 1e-4f);
  // Each member's stats keep their row number, the same index that updateTeamStatus takes below to
  // refresh a single row.
  EXPECT_EQ(stats->teamIndex, 0);
  EXPECT_TRUE(ui->teamViewerHolder->parent()->activeSelf());

  stats->lv = 13;
  // Far more than the most health: the bar must stay at full scale and not grow past its frame.
  stats->setcurrenthp(1e9f);
  ui->updateTeamStatus(0);
  EXPECT_EQ(rowText(0), "Lan Yue(13)");
  EXPECT_FLOAT_EQ(rowBar(0), 1.0f) << "clamped";
  ui->updateTeamStatus(5);  // no such row: nothing

  team->teamMem.clear();  // a leader alone is no team
  ui->updateTeamMem(team.get());
  // The emptied rows are counted after a frame, when the removed objects have left the holder.
  frames(1);
  EXPECT_FALSE(ui->teamViewerHolder->parent()->activeSelf());
  EXPECT_EQ(ui->teamViewerHolder->childCount(), 0);
  EXPECT_TRUE(ui->teamStats.empty());
  ui->updateTeamMem(nullptr);
  EXPECT_FALSE(ui->teamViewerHolder->parent()->activeSelf());
}

TEST_F(HudOverlaysTest, TheBuffRowAddsAndRemovesIconsByBuff) {
  // Null empties the row, so the icon counts below start from nothing.
  ui->resetPlayerBuffUI(nullptr);
  frames(1);
  auto timed = std::make_shared<buffv2>();
  timed->timeCount = true;
  timed->duration = 90;
  auto other = std::make_shared<buffv2>();
  ui->displayPlayerBuffSingle(timed);
  ui->displayPlayerBuffSingle(other);
  // Adding does not look for duplicates: the same buff shown twice gives two icons, three in all
  // with the other one.
  ui->displayPlayerBuffSingle(timed);
  frames(2);
  ASSERT_EQ(ui->buffParent->childCount(), 3);
  // 90 seconds read as 1:30; the two frames passed are far less than a second.
  EXPECT_EQ(ui->buffParent->child(0)->get<buff>()->timerTxt->text(), "1:30") << "it counts down";
  // Icons are matched by the buff object they show, so this takes both of its icons and leaves the
  // other buff's.
  ui->removePlayerBuffSingle(timed);
  frames(1);
  ASSERT_EQ(ui->buffParent->childCount(), 1) << "both icons of the buff go";
  EXPECT_EQ(ui->buffParent->child(0)->get<buff>()->info, other);

  const std::vector<std::shared_ptr<buffv2>> list{timed, other};
  // A list replaces the row instead of adding to it: one icon was there and two are listed, and
  // the row ends with two in the order of the list.
  ui->resetPlayerBuffUI(&list);
  frames(1);
  ASSERT_EQ(ui->buffParent->childCount(), 2);
  EXPECT_EQ(ui->buffParent->child(0)->get<buff>()->info, timed);
}

}  // namespace
