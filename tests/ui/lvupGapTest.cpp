// The level-up gap panel, the engine stepped by hand: a breakthrough of the
// player opens it; at a new realm the realm's narration plays to its end
// first; then the stages, the life span, the innate rank, the free points
// and the four base attributes before and after; a new breakthrough
// rewrites it; closing it gives the screen back. In the running game a
// level-up opens it, but not in the middle of a fight or under a menu: it
// waits until the fight is over or the menu is closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/EnemyTemplate.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "model/allAttributes.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/CharMenuFixture.h"
#include "ui/innatePercent.h"
#include "ui/lvupGapGate.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

TEST(InnatePercentTest, EachTierPrintsItsWholePercentWithoutTheFloatsError) {
  const std::pair<int, const char*> cases[] = {{0, "100"}, {1, "120"}, {2, "150"}, {3, "180"}, {4, "220"},
                                               {-1, "100"}, {9, "220"}};
  for (const auto& [tier, shown] : cases) EXPECT_EQ(innatePercent(tier), shown) << "tier " << tier;
}

class lvupGapTest : public testing_support::CharMenuTest {
 protected:
  // The player stands one level below and breaks through; the panel is
  // handed the four attributes from before and after.
  void breakTo(int level) {
    PlayerStats& s = *p->stats;
    s.lv = level - 1;
    s.exp = 0;
    s.lvupexp = StaticTool::getLvUpExpBasedOnLevel(level - 1);
    breakthroughBackupAllAttrVisitor backup;
    const std::unique_ptr<allAttributes> before = s.allStats.accept(backup);
    s.BreakThrough();
    ASSERT_EQ(s.lv, level);
    ui->showBreakThroughPanel(*before, s.allStats);
  }
  std::string text(const engine::Handle<engine::ui::Text>& t) const { return t ? t->text() : std::string(); }
  std::string arrow() const { return " " + StaticTool::getTextSprite("lvuparrow") + " "; }
  // Steps until the narration shows `words` (at most `limit` frames).
  bool untilNarrated(const std::string& words, int limit = 1200) {
    for (int n = 0; n < limit; ++n) {
      if (ui->narrationText().find(words) != std::string::npos) return true;
      frames(1);
    }
    return false;
  }
  // The new world's opening narration, confirmed until it is over: it
  // shares the narration box and its "next" with the realm's.
  void finishOpening() {
    for (int n = 0; n < 600 && !(ui->animatorObject && ui->animatorObject->activeSelf()); ++n) frames(1);
    for (int n = 0; n < 400 && ui->animatorObject && ui->animatorObject->activeSelf(); ++n) {
      ui->skipPressed();
      frames(3);
    }
  }
  // The experience the player lacks for its next level.
  std::int64_t lacking() const { return std::max<std::int64_t>(1, p->stats->getlvupExp() - p->stats->exp); }
  // A fox of the first wild map at level 1, its feet `dx` ahead of the player's.
  EnemyControllerv3* fox(float dx) {
    enemyData record;
    for (const enemyData& e : maps->getMap(0)->getEnemyList())
      if (e.enemyName == "fox") record = e;
    EXPECT_EQ(record.enemyName, "fox");
    if (const enemyData* kind = EnemyDatabase::current()->getEnemyData("fox")) {
      record.eskill = kind->eskill;
      record.animator = kind->animator;
    }
    record.lv = 1;
    engine::GameObject* object = scene().createObject(record.enemyName);
    const engine::Vec3 at = feet() + engine::Vec3{dx, 0.2f, 0.0f};
    object->transform().setPosition(at);
    EnemyControllerv3* e = enemyTemplate::build(*object, record);
    e->originalPos = object->transform().position();
    e->leftbound = {at.x - 6.0f, 0.0f, 0.0f};
    e->rightbound = {at.x + 6.0f, 0.0f, 0.0f};
    e->normalSetup(record);
    e->isVisible = true;
    return e;
  }
  // The player swings at the foe, walking up to it, for `n` frames or until it falls.
  void swingAt(EnemyControllerv3& foe, int n) {
    engine::Input& input = engine->input();
    for (int k = 0; k < n && !foe.isDied && !p->isDied; ++k) {
      if (p->target.get() != &foe.gameObject()) p->setTargetAlly(&foe.transform());
      const float dx = foe.transform().position().x - p->transform().position().x;
      if (dx > 1.0f) input.press(engine::Key::d); else input.release(engine::Key::d);
      if (dx < -1.0f) input.press(engine::Key::a); else input.release(engine::Key::a);
      if (std::fabs(dx) <= 1.0f) input.press(engine::Key::space); else input.release(engine::Key::space);
      frames(1, 0.02f);
    }
    for (engine::Key key : {engine::Key::a, engine::Key::d, engine::Key::space}) input.release(key);
  }
  // "Next" until the narration is over: once to show a line whole, once to go on.
  void confirmNarration() {
    for (int n = 0; n < 60 && ui->lvupNarrating(); ++n) {
      ui->skipPressed();
      frames(3);
    }
  }
};

TEST_F(lvupGapTest, LevelThirtySevenShowsTheGapWithoutANarration) {
  const float attackBefore = p->stats->allStats.getAttributeBaseValue(attributeCate::atk);
  breakTo(37);
  EXPECT_EQ(p->stats->lv, 37);
  EXPECT_TRUE(ui->lvupGapShown());
  EXPECT_TRUE(ui->getUIOn()) << "the panel holds the screen";
  EXPECT_FALSE(ui->lvupNarrating());
  frames(6);
  EXPECT_EQ(ui->narrationText(), "");
  const std::string gap = text(ui->lvupGapInfo);
  const std::string colour = StaticTool::getStringLvColor(37);
  EXPECT_EQ(gap.rfind(StaticTool::coloring("Condensing", colour) + "- " +
                          StaticTool::coloring("Peak", StaticTool::getSubLvColorString(36)) + " (36)" + arrow() +
                          StaticTool::coloring("Condensing", colour) + "- " +
                          StaticTool::coloring("Peak", StaticTool::getSubLvColorString(37)) + " (37)\n",
                      0),
            0u)
      << gap;
  // The four attributes, in order, each from its old base value to its new one.
  size_t at = 0;
  for (const char* name : {"Attack", "Health", "Defense", "Ki"}) {
    const size_t found = gap.find(std::string("Base ") + name + " ", at);
    ASSERT_NE(found, std::string::npos) << name << " after " << at << ": " << gap;
    at = found;
  }
  EXPECT_NE(gap.find("Base Attack " + StaticTool::printAttribute(attributeCate::atk, attackBefore) + arrow()), std::string::npos)
      << gap;
  EXPECT_EQ(text(ui->lvupage), "Life span: " + std::to_string(p->stats->getMaxAge(36)) + arrow() +
                                   StaticTool::coloring(std::to_string(p->stats->getMaxAge(-1)), StaticTool::hpcolor));
  const int rank = p->stats->innate;
  EXPECT_NE(text(ui->lvupInnateInfo).find("- " + std::to_string(static_cast<int>(StaticTool::InnateRatio[rank] * 100.0f + 0.5f)) + "%"),
            std::string::npos)
      << text(ui->lvupInnateInfo);
  EXPECT_EQ(text(ui->lvupFreePointInfo), "Free points +" + std::to_string(StaticTool::getFreePointBasedOnNextLevel(37)));
  ui->closeLvupGap();
  EXPECT_FALSE(ui->lvupGapShown());
  EXPECT_FALSE(ui->getUIOn()) << "closing gives the screen back";
}

TEST_F(lvupGapTest, LevelFortyPlaysTheSecondRealmsNarrationFirstAndShowsTheOldRealmInTheNewColour) {
  ASSERT_EQ(db->realmNarration.size(), 6u) << "a narration per realm from the content";
  finishOpening();
  breakTo(40);
  EXPECT_TRUE(ui->lvupGapShown());
  EXPECT_TRUE(ui->lvupNarrating());
  // The narration waits for the map's name to go, then types its lines.
  ASSERT_TRUE(untilNarrated("foundation sets like stone")) << ui->narrationText();
  EXPECT_EQ(text(ui->lvupGapInfo), "") << "nothing written while the narration plays";
  ui->skipPressed();
  frames(3);
  ui->skipPressed();
  ASSERT_TRUE(untilNarrated("Old rivals look smaller")) << "the second line: " << ui->narrationText();
  EXPECT_TRUE(ui->lvupNarrating());
  confirmNarration();
  EXPECT_FALSE(ui->lvupNarrating());
  frames(6);
  const std::string gap = text(ui->lvupGapInfo);
  const std::string realm2 = StaticTool::getStringLvColor(40);
  EXPECT_NE(StaticTool::getStringLvColor(39), realm2);
  EXPECT_EQ(gap.rfind(StaticTool::coloring("Condensing", realm2) + "- ", 0), 0u) << "the old realm in realm 2's colour: " << gap;
  EXPECT_NE(gap.find(" (39)" + arrow() + StaticTool::coloring("Foundation", realm2) + "- "), std::string::npos) << gap;
  EXPECT_NE(gap.find(" (40)\n"), std::string::npos) << gap;
  ui->closeLvupGap();
}

TEST_F(lvupGapTest, ANewBreakthroughRestartsThePanel) {
  breakTo(12);
  frames(5);
  EXPECT_NE(text(ui->lvupGapInfo).find("(12)"), std::string::npos);
  breakTo(13);
  frames(5);
  const std::string gap = text(ui->lvupGapInfo);
  EXPECT_NE(gap.find("(12)" + arrow()), std::string::npos) << gap;
  EXPECT_NE(gap.find("(13)\n"), std::string::npos) << gap;
  EXPECT_EQ(gap.find("(11)"), std::string::npos) << "the texts of the first are gone: " << gap;
  EXPECT_EQ(text(ui->lvupFreePointInfo), "Free points +" + std::to_string(StaticTool::getFreePointBasedOnNextLevel(13)));
  ui->closeLvupGap();
  EXPECT_FALSE(ui->getUIOn());
}

TEST_F(lvupGapTest, ALevelUpInTheGameOpensThePanel) {
  const int before = p->stats->lv;
  ASSERT_NE((before + 1) % 10, 0) << "an ordinary level, no breakthrough wait";
  p->takeExp(lacking(), true);
  ASSERT_EQ(p->stats->lv, before + 1);
  EXPECT_TRUE(ui->lvupGapShown());
  EXPECT_TRUE(ui->getUIOn());
  frames(6);
  EXPECT_NE(text(ui->lvupGapInfo).find("(" + std::to_string(before + 1) + ")\n"), std::string::npos)
      << text(ui->lvupGapInfo);
  ui->closeLvupGap();
  EXPECT_FALSE(ui->getUIOn());
}

TEST_F(lvupGapTest, ALevelUpInAFightWaitsUntilTheFightIsOverAndTheFightGoesOn) {
  for (int n = 0; n < 200 && !(p->onGround && p->currentState == controlState::idle); ++n) frames(1);
  frames(100);  // the entry's protection runs out
  p->autoUseHp = p->autoUseKi = p->autoUseFood = false;
  EnemyControllerv3* foe = fox(1.5f);
  frames(5);
  for (int n = 0; n < 300 && !p->inCombat && !foe->isDied; ++n) swingAt(*foe, 1);
  ASSERT_TRUE(p->inCombat) << "the player has hit the fox";
  ASSERT_FALSE(foe->isDied) << "the fight is still on";
  const int before = p->stats->lv;
  p->takeExp(lacking(), true);
  ASSERT_EQ(p->stats->lv, before + 1);
  EXPECT_FALSE(ui->lvupGapShown()) << "not in the middle of the fight";
  EXPECT_FALSE(ui->getUIOn()) << "the screen is not held";
  EXPECT_TRUE(lvupGapGate::of(*ui).holding());
  EXPECT_FALSE(p->dialogPressed) << "the player is not held still";
  // The fight goes on to its end.
  swingAt(*foe, 3000);
  EXPECT_TRUE(foe->isDied) << "the player beats the fox";
  EXPECT_FALSE(ui->lvupGapShown());
  // Five seconds after the last hit the player is out of combat: the panel opens.
  for (int n = 0; n < 400 && !ui->lvupGapShown(); ++n) frames(1, 0.02f);
  EXPECT_FALSE(p->inCombat);
  ASSERT_TRUE(ui->lvupGapShown());
  EXPECT_TRUE(ui->getUIOn());
  frames(6);
  EXPECT_NE(text(ui->lvupGapInfo).find("(" + std::to_string(p->stats->lv) + ")\n"), std::string::npos)
      << text(ui->lvupGapInfo);
  ui->closeLvupGap();
  EXPECT_FALSE(lvupGapGate::of(*ui).holding());
}

TEST_F(lvupGapTest, ALevelUpUnderTheMenuOpensThePanelOnceTheMenuIsClosed) {
  ui->openCharUI(p);
  frames(3);
  ASSERT_TRUE(ui->charUIOpen());
  const int before = p->stats->lv;
  p->takeExp(lacking(), true);
  ASSERT_EQ(p->stats->lv, before + 1);
  frames(5);
  EXPECT_FALSE(ui->lvupGapShown()) << "the menu is on top";
  ui->closeCharUI();
  frames(2);
  ASSERT_TRUE(ui->lvupGapShown());
  EXPECT_TRUE(ui->getUIOn());
  frames(6);
  EXPECT_NE(text(ui->lvupGapInfo).find("(" + std::to_string(before + 1) + ")\n"), std::string::npos)
      << text(ui->lvupGapInfo);
  ui->closeLvupGap();
  EXPECT_FALSE(ui->getUIOn());
}

TEST_F(lvupGapTest, TwoLevelUpsUnderTheMenuShowTheLatestOnce) {
  ui->openCharUI(p);
  frames(3);
  const int before = p->stats->lv;
  p->takeExp(lacking(), true);
  p->takeExp(lacking(), true);
  ASSERT_EQ(p->stats->lv, before + 2);
  ui->closeCharUI();
  frames(8);
  ASSERT_TRUE(ui->lvupGapShown());
  EXPECT_NE(text(ui->lvupGapInfo).find("(" + std::to_string(before + 2) + ")\n"), std::string::npos)
      << text(ui->lvupGapInfo);
  ui->closeLvupGap();
  frames(3);
  EXPECT_FALSE(ui->lvupGapShown()) << "once, not once per level";
}

TEST_F(lvupGapTest, APanelKeptForALifeThatEndedIsDropped) {
  ui->openCharUI(p);
  frames(3);
  p->takeExp(lacking(), true);
  p->stats->lv = 1;  // a new life began meanwhile
  ui->closeCharUI();
  frames(5);
  EXPECT_FALSE(ui->lvupGapShown());
  EXPECT_FALSE(ui->getUIOn());
}

}  // namespace
