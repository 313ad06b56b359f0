// The level-up gap panel, the engine stepped by hand: a breakthrough of the
// player opens it; at a new realm the realm's narration plays to its end
// first; then the stages, the life span, the innate rank, the free points
// and the four base attributes before and after; a new breakthrough
// rewrites it; closing it gives the screen back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "model/allAttributes.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/CharMenuFixture.h"

namespace {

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

}  // namespace
