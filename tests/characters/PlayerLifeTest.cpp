// The player's life as the player sees it: health and Ki with the HUD's
// bars, experience and the level label, the breakthrough button, death with
// its note, penalty and revival, and old age opening the rebirth note. A new
// character in the real town with the real HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/TrainingCourt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/PlayerStatsData.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "model/StatsObject.h"
#include "engine/ui/InputField.h"
#include "panels/InnateUI.h"
#include "panels/RebornManager.h"
#include "panels/newCharManager.h"
#include "panels/playerDieManager.h"
#include "skills/decoration.h"
#include "support/KeyTap.h"
#include "support/ScreenBoxes.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/UILine.h"
#include "toolbox/UIObjectPool.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"

namespace {

// Brings a new character into the world and waits until it stands idle, so the tests start from a
// known control state. The helpers read the HUD as text and numbers, and the tests change the
// character through `p`, stats() and held().
class PlayerLifeTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    p = player();
    ASSERT_NE(p, nullptr);
    // The player may still be landing after entry. The wait is capped at 200 frames, so a player
    // that never settles cannot hang the run.
    for (int n = 0; n < 200 && !(p->onGround && p->currentState == controlState::idle); ++n) frames(1);
    frames(60);
    // The helpers below dereference these HUD parts without checks, so a missing one has to stop
    // the test here.
    ASSERT_TRUE(p->expHolder && p->hptxt && p->mptxt && p->hpSlider && p->kiSlider && p->cultivateButton);
  }

  PlayerStats& stats() { return *p->stats; }
  // The way to current and full health and Ki; stats() is used for level, experience and age.
  StatsObject& held() { return *p->getStats(); }
  std::string label() const { return p->expHolder->text(); }
  std::string hpText() const { return p->hptxt->text(); }
  // The bar shows its share through its horizontal scale, so 0.75 is three quarters of full
  // health.
  float hpBar() const { return p->hpSlider->transform().localScale().x; }
  // What the HUD's floating lines show now or were asked to show, once the
  // lookups of a frame have come back.
  std::string queuedLines() {
    frames(2);
    std::string all;
    // Without a pool nothing can be shown, and the result is an empty string, in which no search
    // finds a line.
    const UIObjectPool* pool = UIObjectPool::sharedI;
    if (!pool) return all;
    // Waiting lines and lines on screen are both collected, so a message is found whether or not
    // its turn to appear has come.
    for (const auto* queue : {&pool->lines, &pool->statusLines})
      if (*queue)
        for (const ALINE& l : **queue) all += l.line + "\n";
    for (UILine* l : scene().findObjectsOfType<UILine>())
      if (l->gameObject().activeInHierarchy() && l->linetxt) all += l->linetxt->text() + "\n";
    return all;
  }
  // A note is a stand-alone panel somewhere in the interface's tree.
  engine::GameObject* note(const char* name) {
    // Skips objects that are being destroyed, so a note that has just been closed counts as gone.
    // Gives null if there is none.
    return db->canvas->gameObject().findInTree([name](engine::GameObject& o) { return o.name == name && !o.isDestroying(); });
  }
  // Through the rebirth panel into the next life: the shop with nothing
  // bought, then creation with two names and three traits.
  void beginNewLife(RebornManager& rebirth) {
    // The order matters: reborn() has to run before the creation panel is read. The assertions
    // here only leave this helper, so a caller goes on after a failure and has to check the
    // outcome itself.
    rebirth.enterRebornShop();
    rebirth.reborn();
    newCharManager* creation = rebirth.creationPanel.get();
    ASSERT_NE(creation, nullptr);
    creation->nameInputField->setText("Lin Mei");
    creation->teamInputField->setText("Jade Hall");
    // Three different traits: the offer may hold one twice.
    std::vector<int> traits;
    // Stops at three different traits or when the tiles run out. Tiles without a trait are passed
    // over.
    for (int tile = 0; tile < newCharManager::kOfferedTiles && traits.size() < 3; ++tile)
      if (InnateUI* t = creation->tile(tile); t && t->d && std::find(traits.begin(), traits.end(), t->d->index) == traits.end()) {
        traits.push_back(t->d->index);
        creation->innateOnclick(tile);
      }
    creation->evaluateNewGame();
    // An empty fault text means that the names and traits were accepted.
    ASSERT_EQ(creation->lastFault(), "");
  }
  // Writes the level, the experience it needs and the current experience together, so their ratio
  // makes sense, and drops an old breakthrough flag. It goes round takeExp, so nothing levels up
  // and the label is not redrawn by this call.
  void setLevel(int lv, std::int64_t exp) {
    stats().lv = lv;
    stats().lvupexp = StaticTool::getLvUpExpBasedOnLevel(lv);
    stats().exp = exp;
    stats().breakthoughable = false;
  }

  PlayerControllerv4* p = nullptr;
};

// ---- Health and Ki ----------------------------------------------------------------------

TEST_F(PlayerLifeTest, WhileDeadOnlyTheFirstBreathHeals) {
  // Half health leaves room for a heal, so a refusal below cannot come from full health.
  held().setcurrenthp(held().gethp() * 0.5f);
  p->isDied = true;
  const float before = held().getcurrenthp();
  // With the death flag up, a heal of 5 is refused and changes nothing, while the heal of 1
  // passes.
  EXPECT_FALSE(p->TakeHp(5.0f, true, false));
  EXPECT_FLOAT_EQ(held().getcurrenthp(), before);
  EXPECT_TRUE(p->TakeHp(1.0f, false, false));
  EXPECT_FLOAT_EQ(held().getcurrenthp(), before + 1.0f);
  p->isDied = false;
}

TEST_F(PlayerLifeTest, BarsAndTextsFollowHealthAndAHealAtFullIsSilent) {
  const float full = held().gethp();
  // A quarter of full health is taken, so the bar stands at 0.75 and the text gives the reduced
  // and the full value.
  ASSERT_TRUE(p->TakeHp(-full * 0.25f, false, false));
  EXPECT_NEAR(hpBar(), 0.75f, 1e-4f);
  EXPECT_EQ(hpText(), StaticTool::numBeautify(full * 0.75f, 4) + "/ " + StaticTool::numBeautify(full, 4));
  frames(30);
  // Far more than is missing: 0.75 plus 1 would be 1.75 of full health, and the bar must stop at
  // 1.
  ASSERT_TRUE(p->TakeHp(full, true, true));
  EXPECT_NEAR(hpBar(), 1.0f, 1e-4f);
  frames(30);
  const std::string shown = hpText();
  EXPECT_FALSE(p->TakeHp(10.0f, true, true)) << "a heal at full changes nothing";
  EXPECT_EQ(queuedLines().find("+10"), std::string::npos) << "and shows nothing";
  EXPECT_EQ(hpText(), shown);
  EXPECT_FALSE(p->TakeHp(0.0f, true, true));
}

TEST_F(PlayerLifeTest, AKiCostAboveTheKiShowsNotEnoughKiAndGivesMinusOne) {
  frames(30);
  const float ki = held().getcurrentki();
  // TakeKi has three results: -1 for a cost that cannot be met, 0 for no change and 1 for a change
  // made. One more than the Ki held is the smallest whole step over the limit, and the refused
  // cost must take nothing.
  EXPECT_EQ(p->TakeKi(-(ki + 1.0f), true, false, false), -1);
  EXPECT_FLOAT_EQ(held().getcurrentki(), ki);
  EXPECT_NE(queuedLines().find("Not enough Ki"), std::string::npos) << queuedLines();
  EXPECT_EQ(p->TakeKi(0.0f, true, false, false), 0);
  // Half of the current Ki leaves the bar at 0.5 only because the character starts with full Ki.
  EXPECT_EQ(p->TakeKi(-ki * 0.5f, true, false, false), 1);
  EXPECT_NEAR(p->kiSlider->transform().localScale().x, 0.5f, 1e-3f);
  EXPECT_EQ(p->mptxt->text(),
            StaticTool::numBeautify(held().getcurrentki(), 4) + "/ " + StaticTool::numBeautify(held().getki(), 4));
}

// ---- Experience and the level label ------------------------------------------------------

TEST_F(PlayerLifeTest, TheLevelLabelReadsLevelAndShareOrWhatIsNext) {
  // The last column is the exact label, except that "canbreakthrough" and "maxlv" are markers for
  // a check by parts, and an empty string marks the case of one third.
  const struct {
    int lv;
    double share;  // of lvupexp
    bool ready;
    std::string expected;
  } cases[] = {
      {15, 0.125, false, "Lv 15+ 12.5%"},
      {15, 0.0, false, "Lv 15+ 0%"},
      {1, 1.0 / 3.0, false, ""},
      {19, 1.0, true, "canbreakthrough"},
      {139, 0.5, false, "maxlv"},
  };
  for (const auto& c : cases) {
    // The share is turned into whole experience points with the fraction cut off. The ready flag
    // has to follow setLevel, which clears it.
    setLevel(c.lv, static_cast<std::int64_t>(static_cast<double>(StaticTool::getLvUpExpBasedOnLevel(c.lv)) * c.share));
    stats().breakthoughable = c.ready;
    p->updateName("");
    frames(1);
    const std::string shown = label();
    if (c.expected == "canbreakthrough") {
      // Searching backwards from position 0 can match only at the start, so this is a test for a
      // prefix.
      EXPECT_EQ(shown.rfind("Lv19", 0), 0u) << shown;
      EXPECT_NE(shown.find("ready to break through"), std::string::npos) << shown;
    } else if (c.expected == "maxlv") {
      EXPECT_EQ(shown.rfind("Lv139", 0), 0u) << shown;
      EXPECT_NE(shown.find("peak of cultivation"), std::string::npos) << shown;
    } else if (c.expected.empty()) {
      EXPECT_EQ(shown, "Lv 1+ 33.33334%") << "the share in single precision, up to five decimals";
    } else {
      EXPECT_EQ(shown, c.expected);
    }
  }
}

TEST_F(PlayerLifeTest, ALevelUpBurstsAtTheFeetAndTheLabelFollowsWithMessagesOnOrOff) {
  for (const bool messages : {true, false}) {
    SCOPED_TRACE(messages ? "messages on" : "messages off");
    db->expon = messages;
    setLevel(1, 0);
    frames(30);
    // Starting from 0, this amount reaches the requirement of level 1 with 10 to spare, so the
    // level goes up once, to 2.
    ASSERT_TRUE(p->takeExp(stats().lvupexp + 10, false));
    EXPECT_EQ(stats().lv, 2);
    EXPECT_EQ(label().rfind("Lv 2+ ", 0), 0u) << label();
    // Compares "found" with the switch, so the second pass also proves that the line is absent
    // with messages off.
    EXPECT_EQ(queuedLines().find("Experience + ") != std::string::npos, messages) << queuedLines();
    bool burst = false;
    // Finished effects may still be in the scene, so only an active one whose animator is in the
    // LevelUp state counts.
    for (decoration* d : scene().findObjectsOfType<decoration>())
      if (d->gameObject().activeInHierarchy() && d->anim && d->anim->isInState("LevelUp", 0)) burst = true;
    EXPECT_TRUE(burst);
    // A gain of nothing is reported as no change.
    EXPECT_FALSE(p->takeExp(0, false));
  }
  db->expon = true;
}

// Where a piece of the interface draws: the sorting layer and order of the
// nearest canvas that sorts on its own.
std::pair<int, int> drawnAt(engine::GameObject& object) {
  // Climbs from the object through its parents, and the first canvas that sorts on its own
  // decides. Pairs compare by layer first and by order only within a layer, so {2, 0} stands above
  // {1, 500}. With no such canvas the result is {0, 0}.
  for (engine::GameObject* o = &object; o; o = o->parent())
    if (auto* canvas = o->get<engine::ui::Canvas>(); canvas && canvas->sortsOnItsOwn())
      return {canvas->sortingLayerValue(), canvas->sortingOrder};
  return {0, 0};
}

TEST_F(PlayerLifeTest, TheExperienceLineRisesAtTheLevelLabelUnderAnOpenMenuAndCentreNoticesStandOverIt) {
  db->expon = true;
  canvasManager& ui = *db->canvas;
  ui.openCharUI(p);
  ASSERT_TRUE(ui.charUIOpen());
  // Read while the menu is open, as the mark that both kinds of line are measured against.
  const std::pair<int, int> menu = drawnAt(*ui.charProfileUI);
  for (const bool centre : {false, true}) {
    SCOPED_TRACE(centre ? "a centre notice" : "experience at the level label");
    if (centre)
      UIObjectPool::sharedI->addUILine("Centre notice", engine::Vec3{}, "none");
    else
      ASSERT_TRUE(p->takeExp(3, false));
    const std::string wanted = centre ? "Centre notice" : "Experience + ";
    UILine* shown = nullptr;
    // A line may wait in the pool's queue before it is shown, so the search repeats each frame, up
    // to 300 times, until an active line carries the wanted text.
    for (int n = 0; n < 300 && !shown; ++n) {
      frames(1);
      for (UILine* l : scene().findObjectsOfType<UILine>())
        if (l->gameObject().activeInHierarchy() && l->linetxt && l->linetxt->text().find(wanted) != std::string::npos)
          shown = l;
    }
    ASSERT_NE(shown, nullptr);
    if (centre) {
      EXPECT_GT(drawnAt(shown->gameObject()), menu) << "a notice to the player stands over the panels";
    } else {
      EXPECT_LT(drawnAt(shown->gameObject()), menu) << "a line of the play stays under the menu";
      // It rises from the HUD's level label, as a status notice.
      EXPECT_TRUE(testing_support::overlap(testing_support::screenRectOf(shown->gameObject()),
                                           testing_support::screenRectOf(p->expHolder->gameObject()), 0.0f));
    }
  }
  ui.closeCharUI();
}

// ---- The breakthrough button --------------------------------------------------------------

TEST_F(PlayerLifeTest, TheBreakthroughButtonShowsOnlyInIdleOrCultivateAndTheAuraComesOnce) {
  // Five points short, so the 100 gained below fill the level. At level 9 this makes a
  // breakthrough ready instead of raising the level.
  setLevel(9, StaticTool::getLvUpExpBasedOnLevel(9) - 5);
  // The player is moving when the breakthrough becomes ready, so the button must stay hidden until
  // the state changes.
  p->changeState(controlState::move);
  ASSERT_TRUE(p->takeExp(100, false));
  ASSERT_TRUE(stats().breakthoughable);
  EXPECT_FALSE(p->cultivateButton->activeSelf()) << "moving: no button";
  p->changeState(controlState::idle);
  EXPECT_TRUE(p->cultivateButton->activeSelf());
  // Asked twice on purpose: the check answers yes both times but must not add a second aura, which
  // the count below confirms.
  EXPECT_TRUE(p->checkBreakthroughable());
  EXPECT_TRUE(p->checkBreakthroughable());
  int auras = 0;
  for (const deType& e : p->followEffect) auras += e.deName == "breakthrough" ? 1 : 0;
  EXPECT_EQ(auras, 1);
  p->changeState(controlState::cultivate);
  EXPECT_TRUE(p->cultivateButton->activeSelf());
  p->changeState(controlState::jump);
  EXPECT_FALSE(p->cultivateButton->activeSelf());
}

// B is the button's key: it presses the button while the button shows, so
// the breakthrough starts; without the button (no breakthrough ready, or
// the player moving) B does nothing.
TEST_F(PlayerLifeTest, BPressesTheBreakthroughButtonOnlyWhileItShows) {
  engine::Input& keys = engine->input();
  // Presses B and has the controller read the keyboard at once, without a frame. Letting go and
  // beginning a new input frame afterwards makes the next call a fresh press.
  const auto pressB = [&] {
    keys.press(engine::Key::b);
    p->getInputFromKeyBoard();
    keys.releaseAll();
    keys.beginFrame();
  };
  p->changeState(controlState::idle);
  pressB();
  EXPECT_FALSE(p->breakthroughPressed) << "no breakthrough ready";
  // Makes a breakthrough ready while the player moves, so the second press fails only for want of
  // the button.
  setLevel(9, StaticTool::getLvUpExpBasedOnLevel(9) - 5);
  p->changeState(controlState::move);
  ASSERT_TRUE(p->takeExp(100, false));
  pressB();
  EXPECT_FALSE(p->breakthroughPressed) << "moving: no button";
  p->changeState(controlState::idle);
  ASSERT_TRUE(p->cultivateButton->activeInHierarchy());
  pressB();
  EXPECT_TRUE(p->breakthroughPressed);
  EXPECT_FALSE(p->cultivateButton->activeSelf()) << "the pressed button goes";
  // The press only raises a flag; the change into the breakthrough state follows within the next
  // two frames.
  frames(2);
  EXPECT_EQ(p->currentState, controlState::breakthrough);
}

// ---- Death ------------------------------------------------------------------------------------

TEST_F(PlayerLifeTest, ADeathAtLevelFifteenWithAThousandExperienceCostsTwoHundredAndTenYears) {
  setLevel(15, 1000);
  stats().justDied = true;
  const std::int64_t yearsBefore = stats().yearMinus;
  // The penalty takes a fifth of the experience, 200 of 1000, and adds ten years to yearMinus. It
  // also clears justDied, the mark of a death not yet paid for.
  p->pelnatyRecover(false);
  EXPECT_EQ(stats().exp, 800);
  EXPECT_EQ(stats().yearMinus - yearsBefore, 10) << "(80 + 20) / 10";
  EXPECT_FALSE(stats().justDied);
}

TEST_F(PlayerLifeTest, ASavedDeathIsPaidWhenTheStatsAreAttached) {
  setLevel(15, 1000);
  stats().justDied = true;
  // justDied belongs to the stats, so an unpaid death stays with them. Attaching stats that carry
  // the flag charges the same penalty as a return from death and then clears it.
  p->SetStats(p->stats);
  frames(1);
  EXPECT_EQ(stats().exp, 800);
  EXPECT_EQ(stats().yearMinus, 10);
  EXPECT_FALSE(stats().justDied);
}

TEST_F(PlayerLifeTest, ADeathOpensTheNoteAndTheReturnStandsThePlayerUpImmuneAtTheRespawnPoint) {
  setLevel(15, 1000);
  int started = 0, ended = 0;
  // The handlers refer to counters local to this test, so both are unsubscribed at its end, under
  // the same owner and key.
  p->playerDiedStart.subscribe(this, "count", [&started] { ++started; });
  p->playerDiedEnd.subscribe(this, "count", [&ended] { ++ended; });
  // Sets up what a deadly blow leaves behind, no health and the death flag, before handleDieHit
  // turns it into the fall.
  held().setcurrenthp(0.0f);
  p->isDied = true;
  p->handleDieHit(nullptr);
  EXPECT_EQ(p->currentState, controlState::died) << "a blow that leaves no health fells the player";
  EXPECT_TRUE(p->justDied);
  EXPECT_TRUE(stats().justDied);
  EXPECT_EQ(started, 1);
  for (int n = 0; n < 300 && !note(playerDieManager::kName); ++n) frames(1);
  engine::GameObject* dieNote = note(playerDieManager::kName);
  ASSERT_NE(dieNote, nullptr) << "the death note opens when the fall ends";
  // The end event belongs to the end of the fall and must have fired once by the time the note is
  // up.
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(db->canvas->onUIBool);
  frames(2);
  playerDieManager* manager = dieNote->get<playerDieManager>();
  // The note names the cost before it is paid: ten years and 200 experience for level 15 with 1000
  // points.
  EXPECT_NE(manager->shownText().find("10 years"), std::string::npos) << manager->shownText();
  EXPECT_NE(manager->shownText().find("200"), std::string::npos) << manager->shownText();
  frames(200);
  EXPECT_EQ(note(playerDieManager::kName), dieNote) << "the note waits for a choice";

  // Pays the penalty and puts the player back into idle within the call. The way back to the inn's
  // map follows over the next frames, hence the wait for loading below.
  manager->normalRevive();
  EXPECT_FALSE(p->isDied);
  EXPECT_TRUE(p->dmgImmune);
  EXPECT_EQ(p->currentState, controlState::idle);
  // The first breath gives 1 and the revival 1000, held to full health: a maximum of 300 gives
  // 300, a maximum of 5000 gives 1001.
  EXPECT_EQ(held().getcurrenthp(), std::min(held().gethp(), 1001.0f)) << "the first breath and the revival heal";
  EXPECT_EQ(stats().exp, 800);
  frames(2);
  ASSERT_TRUE(untilLoaded());
  EXPECT_EQ(note(playerDieManager::kName), nullptr);
  EXPECT_FALSE(db->canvas->onUIBool);
  const auto home = maps->getCurrentMap();
  ASSERT_TRUE(home);
  // The return leads to the map of the current inn, and the player must stand within one unit of
  // its respawn point along x.
  EXPECT_EQ(home->index, stats().currentInn);
  EXPECT_NEAR(feet().x, home->respawnPoint[0], 1.0f);
  EXPECT_TRUE(p->gameObject().activeSelf());
  EXPECT_TRUE(p->hurtBox()->activeSelf());
  EXPECT_TRUE(p->dmgImmune) << "immune while the map's entry routine runs";
  frames(150);
  EXPECT_FALSE(p->dmgImmune) << "the protection ends with the entry routine";
  p->playerDiedStart.unsubscribe(this, "count");
  p->playerDiedEnd.unsubscribe(this, "count");
}

TEST_F(PlayerLifeTest, ACharacterMenuOpenAtDeathClosesAndTheDeathScreenOwnsTheKeys) {
  canvasManager& ui = *db->canvas;
  // Keys are tapped through the engine's input here, so the check covers who receives Tab and not
  // only whether the menu can open.
  testing_support::tapKey(*engine, engine::Key::tab);
  ASSERT_TRUE(ui.charUIOpen()) << "Tab opens the menu";
  held().setcurrenthp(0.0f);
  p->isDied = true;
  p->handleDieHit(nullptr);
  frames(2);
  EXPECT_FALSE(ui.charUIOpen()) << "the menu closes as the player falls";
  // Tab is tried twice, during the fall and again under the note, since the two moments are
  // guarded by different states of the player and the interface.
  testing_support::tapKey(*engine, engine::Key::tab);
  EXPECT_FALSE(ui.charUIOpen()) << "no menu while falling";
  for (int n = 0; n < 300 && !note(playerDieManager::kName); ++n) frames(1);
  ASSERT_NE(note(playerDieManager::kName), nullptr);
  testing_support::tapKey(*engine, engine::Key::tab);
  EXPECT_FALSE(ui.charUIOpen()) << "no menu under the death screen";
  // -1 stands for no open panel.
  EXPECT_EQ(ui.getCurrentPanel(), -1);
  // Escape is the death screen's: its way out (the advert's, here free).
  testing_support::tapKey(*engine, engine::Key::escape);
  frames(2);
  EXPECT_EQ(note(playerDieManager::kName), nullptr);
  EXPECT_FALSE(p->isDied);
  ASSERT_TRUE(untilLoaded());
  frames(2);
  testing_support::tapKey(*engine, engine::Key::tab);
  EXPECT_TRUE(ui.charUIOpen()) << "standing again, Tab opens the menu";
}

TEST_F(PlayerLifeTest, TheFreeReturnCostsNothing) {
  setLevel(15, 1000);
  // Goes straight into the died state without a blow, which is enough for the note to open when
  // the fall ends.
  p->changeState(controlState::died);
  for (int n = 0; n < 300 && !note(playerDieManager::kName); ++n) frames(1);
  ASSERT_NE(note(playerDieManager::kName), nullptr);
  // In contrast to normalRevive, this way out leaves experience and years as they were, yet it
  // still clears both death flags.
  note(playerDieManager::kName)->get<playerDieManager>()->freeRevive();
  EXPECT_EQ(stats().exp, 1000);
  EXPECT_EQ(stats().yearMinus, 0);
  EXPECT_FALSE(stats().justDied);
  EXPECT_FALSE(p->isDied);
  ASSERT_TRUE(untilLoaded());
}

// ---- Old age ----------------------------------------------------------------------------------

TEST_F(PlayerLifeTest, AgeingPastTheLifeSpanOpensTheRebirthNoteOnce) {
  // Has to exist before the year ends, because it counts the messages logged from here on.
  engine::LogCapture log;
  const std::int64_t span = stats().getMaxAge(-1);
  // Exactly at the span the character still lives; the year that endAyear adds is the first one
  // past it. With a span of 80 the log would read "Forced here 81 80".
  stats().age = span;
  p->endAyear();
  frames(1);  // the note's template builds at the next frame
  ASSERT_NE(note(RebornManager::kName), nullptr);
  EXPECT_TRUE(p->didEnterReborn);
  EXPECT_TRUE(p->dmgImmune);
  EXPECT_TRUE(db->canvas->onUIBool);
  EXPECT_EQ(log.count("Forced here " + std::to_string(span + 1) + " " + std::to_string(span)), 1);
  // Ageing goes on by both routes, a year's end and a direct loss of years, and neither may open a
  // second note.
  p->endAyear();
  p->takeAgeMinus(5);
  EXPECT_EQ(log.count("Forced here"), 1) << "once on the way to rebirth, never again";
  frames(1);
  int notes = 0;
  db->canvas->gameObject().forEachInTree([&notes](engine::GameObject& o) { notes += o.name == RebornManager::kName ? 1 : 0; });
  EXPECT_EQ(notes, 1);
}

TEST_F(PlayerLifeTest, ADeathPenaltyThatSpendsTheLifeSpanOpensTheRebirthNote) {
  setLevel(15, 1000);
  // Three years are left and the penalty at level 15 with 1000 experience costs ten, so the
  // character ends seven years past the life span.
  stats().age = stats().getMaxAge(-1) - 3;
  p->pelnatyRecover(false);
  EXPECT_TRUE(p->didEnterReborn);
  frames(1);
  EXPECT_NE(note(RebornManager::kName), nullptr);
}

TEST_F(PlayerLifeTest, TheNewLifeWakesWithTheAwakeningLine) {
  // One year past the span is set by hand and checkAge called directly, so no year has to end for
  // the note to open.
  stats().age = stats().getMaxAge(-1) + 1;
  p->checkAge();
  frames(1);
  engine::GameObject* rebirth = note(RebornManager::kName);
  ASSERT_NE(rebirth, nullptr);
  frames(2);
  // The note's text must contain the age at which the old life ended.
  EXPECT_NE(rebirth->get<RebornManager>()->shownText().find(std::to_string(stats().age)), std::string::npos);
  beginNewLife(*rebirth->get<RebornManager>());
  EXPECT_EQ(stats().lv, 1);
  // The new life starts at an age from 5 to 9.
  EXPECT_GE(stats().age, 5);
  EXPECT_LE(stats().age, 9);
  // The flag marks a new life that has not yet woken. It stays up through the loading of the map
  // and has gone down by the check 150 frames later, when the awakening line has been spoken.
  EXPECT_TRUE(stats().justReborn);
  ASSERT_TRUE(untilLoaded());
  frames(150);
  EXPECT_FALSE(stats().justReborn);
  EXPECT_FALSE(p->didEnterReborn);
  EXPECT_FALSE(p->dmgImmune);
  EXPECT_NE(p->lastSelfLine.find("awake again"), std::string::npos) << p->lastSelfLine;
  EXPECT_FALSE(db->canvas->onUIBool);
}

TEST_F(PlayerLifeTest, TheNewLifeIsInTheSaveFolderTheMomentItBegins) {
  // The first save gives the slot a known count of rebirths to compare with.
  ASSERT_TRUE(db->saveLoad->SaveGame(true));
  const std::string slot = db->saveLoad->currentSave;
  const std::optional<PlayerStatsData> before = SaveFile::LoadMini(slot);
  ASSERT_TRUE(before);
  // The old life is saved again at level 30 and past its span, so level 1 and a low age found on
  // disk later can only come from the new life.
  stats().lv = 30;
  stats().age = stats().getMaxAge(-1) + 1;
  ASSERT_TRUE(db->saveLoad->SaveGame(true));
  p->checkAge();
  frames(1);
  engine::GameObject* rebirth = note(RebornManager::kName);
  ASSERT_NE(rebirth, nullptr);
  beginNewLife(*rebirth->get<RebornManager>());
  // No frame passes: a process killed here finds the new life on disk.
  const std::optional<PlayerStatsData> after = SaveFile::LoadMini(slot);
  ASSERT_TRUE(after);
  // Exactly one rebirth is counted, even though the old life was saved twice.
  EXPECT_EQ(after->rebornNum, before->rebornNum + 1);
  EXPECT_EQ(after->lv, 1);
  EXPECT_EQ(after->age, stats().age);
  EXPECT_LE(after->age, 9);
  ASSERT_TRUE(untilLoaded());
}

// ---- The training court -----------------------------------------------------------------------

TEST_F(PlayerLifeTest, TheSparringDummyStrikesAPlayerInReachUntilItFalls) {
  // The last argument decides whether the dummy strikes. This one stands 1.5 units from the
  // player, within reach, while the quiet one stands 8 units off on the other side.
  trainingCourtDummy* sparring =
      trainingCourtDummy::build(scene(), "sparring", feet() + engine::Vec3{1.5f, 0.0f, 0.0f}, true);
  trainingCourtDummy* quiet = trainingCourtDummy::build(scene(), "quiet", feet() + engine::Vec3{-8.0f, 0.0f, 0.0f}, false);
  frames(1);
  const float full = held().gethp();
  int tries = 0;
  // The cap of 100 rounds ends the loop even if the strikes do no harm, and the check on isDied
  // then fails.
  while (!p->isDied && tries++ < 100) {
    // Immunity is lifted before each strike, so protection left from an earlier moment cannot
    // swallow the blow.
    p->dmgImmune = false;
    sparring->strikeAtPlayer();
    frames(1);
  }
  EXPECT_TRUE(p->isDied) << "strikes of an eighth of the health fell the player";
  // At an eighth of full health for each strike, seven leave an eighth and the eighth one fells
  // the player, so more than seven are needed.
  EXPECT_GT(sparring->strikes, 7);
  EXPECT_LT(held().getcurrenthp(), full);
  EXPECT_FALSE(quiet->strikeAtPlayer());
  EXPECT_EQ(p->currentState, controlState::died);
}

}  // namespace
