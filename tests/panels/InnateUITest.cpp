/*
 * Checks a trait's tile and the tooltip it fills: label, selection colour and listed modifiers.
 * The fixture runs a bare engine with one canvas, sets up the tooltip before the tile and advances
 * time by hand, a fiftieth of a second per step. Expected texts come from the same localisation
 * lookups and formatting helpers as the game's, so the tests do not depend on the wording of a
 * language. A tile takes clicks only after it has been given a trait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "model/innateTrait.h"
#include "panels/InnateUI.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"

namespace {

std::string statText(const std::string& key) {
  std::string text;
  // Relies on the callback running before this call returns, since the text it fills is local to
  // the function.
  StaticTool::setLocalOnText("stat", key, [&text](const std::string& t) { text = t; });
  return text;
}

// Sturdy bones (3 endurance, 0.02 critical rate) bought `accumulate` more times.
innateTrait sturdyBones(int accumulate) {
  innateTrait t("sturdybones");
  t.rank = 0;
  t.index = 0;
  // Counts only the further purchases, so 2 means the trait is held three times.
  t.accumulate = accumulate;
  t.traits.push_back(std::make_shared<attributeModifier>(3.0f, attributeCate::endurance, modifierType::flat, innateSource()));
  t.traits.push_back(std::make_shared<attributeModifier>(0.02f, attributeCate::critrate, modifierType::per, innateSource()));
  return t;
}

class InnateUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvasObject = engine.scene().createObject("Canvas");
    canvasObject->add<engine::ui::Canvas>();
    tooltip = TooltipScreenSpaceUI::build(*canvasObject);
    tooltip->initToolTip();
    tile = InnateUI::build(*canvasObject, "tile", {220.0f, 56.0f});
    step(1);
  }
  void step(int frames) {
    for (int n = 0; n < frames; ++n) engine.step(1.0f / 50.0f);
  }

  testing_support::TempFolder folder;
  // Declared after the folder because it needs the folder's path, and destroyed before it, as
  // members go in reverse order.
  engine::Engine engine{testing_support::softwareWindowOptions(folder.path(), 640, 360)};
  engine::GameObject* canvasObject = nullptr;
  TooltipScreenSpaceUI* tooltip = nullptr;
  InnateUI* tile = nullptr;
};

TEST_F(InnateUITest, TheLabelIsTheColouredRankAndTheNameWithTheCountOfAnAccumulatedTrait) {
  struct Case {
    int accumulate;
    std::string rankKey;
    int rank;
    std::string ending;
  };
  // The trait's own rank stays 0 in both cases; the label moves up to rank 2 with two further
  // purchases.
  for (const Case& c : {Case{0, "t0", 0, ""}, Case{2, "t2", 2, " 3"}}) {
    tile->setInnateUIGeneral(sturdyBones(c.accumulate));
    step(1);
    EXPECT_EQ(tile->label(), StaticTool::coloring(statText(c.rankKey), StaticTool::getStringRankColor(c.rank)) + " " +
                                 statText("sturdybones") + c.ending);
    EXPECT_EQ(tile->innateName->text(), tile->label());
    EXPECT_FALSE(tile->isSelected);
    EXPECT_EQ(tile->backGround->color, tile->normalColor);
  }
}

TEST_F(InnateUITest, AnAccumulatedTraitsTooltipListsItsModifiersTripledOnEveryClick) {
  tile->setInnateUIGamePlay(sturdyBones(2), nullptr);
  step(1);
  // Three times each modifier: 3 endurance become 9, and a rate of 0.02 becomes 0.06, written as
  // 6%.
  const std::string expected = tile->label() + "\n" + statText("endurance") + "+ 9\n" + statText("critrate") + "+ 6%\n";
  // The first click selects and the second unselects, yet both show the tooltip.
  for (int click = 0; click < 2; ++click) {
    tile->press();
    step(2);
    EXPECT_EQ(tile->isSelected, click == 0);
    EXPECT_EQ(tile->backGround->color, click == 0 ? tile->selectedColor : tile->normalColor);
    EXPECT_EQ(tile->tooltipText(), expected);
    EXPECT_TRUE(tooltip->isShown());
    EXPECT_EQ(tooltip->getTxt()->text(), expected);
  }
}

TEST_F(InnateUITest, ATileWithoutATraitTakesNoClick) {
  EXPECT_FALSE(tile->gotClick());
  tile->press();
  step(2);
  EXPECT_FALSE(tile->isSelected);
  EXPECT_FALSE(tooltip->isShown());
  tile->setInnateUIGeneral(sturdyBones(0));
  EXPECT_TRUE(tile->gotClick());
  EXPECT_TRUE(tile->isSelected);
  tile->disableSelect();
  EXPECT_FALSE(tile->isSelected);
  EXPECT_EQ(tile->backGround->color, tile->normalColor);
}

}  // namespace
