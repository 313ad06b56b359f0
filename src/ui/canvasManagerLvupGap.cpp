// The level-up gap panel: what a breakthrough of the player changed. At
// every twentieth level the new realm's narration plays first; then the old
// and new realm and stage, the life span, the innate rank, the free points
// gained and the four base attributes before and after, until it is closed.
// It waits to open while the player fights or something else holds the
// screen (lvupGapGate).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/allAttributes.h"
#include "panels/keyedChoices.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/innatePercent.h"
#include "ui/detailText.h"
#include "ui/lvupGapGate.h"
#include "ui/menuPage.h"

namespace {

using detailText::allDone;
using detailText::lookup;
using engine::GameObject;
using engine::Vec2;

// Builds the breakthrough panel once, turns a level gain into rows of before and after values, and
// prints them line by line from a routine. showBreakThroughPanel makes the rows, then either hands
// them to the gate or passes them to openLvupGap, which shows the panel and starts printLvupGap.
// That routine writes into the texts buildLvupPanel left in the manager's members, so the panel
// has to be built before it opens. One routine handle, lvupGapCo, is shared by opening and
// closing, and both stop it first, so two runs do not write at once.
constexpr Vec2 kBoxSize{700.0f, 470.0f};
constexpr Vec2 kCloseSize{220.0f, 46.0f};

// A text inside the box, from its top-left corner.
engine::ui::Text* boxText(GameObject& box, const std::string& name, Vec2 at, Vec2 size, int fontSize) {
  // The text starts empty and takes no presses. Wrapping is on because the printed lines vary in
  // length with the language.
  engine::ui::Text* text = engine::ui::createText(&box, name, "", fontSize, engine::ui::TextAnchor::upperLeft);
  menuPage::topLeft(text->gameObject(), at, size);
  text->color = menuPage::kInk;
  text->raycastTarget = false;
  text->wrap = true;
  return text;
}

std::string arrow() { return " " + StaticTool::getTextSprite("lvuparrow") + " "; }

}  // namespace

// Builds the panel hidden, and only the first time. lvUpPanel is assigned on the last line, so
// when there is no parent layer yet the member stays empty and a later call tries again.
void canvasManager::buildLvupPanel() {
  if (lvUpPanel) return;
  buildLayers();
  GameObject* parent = nonDependenceParent.get();
  if (!parent) return;
  engine::ui::Image* dim = engine::ui::createPanel(parent, "lvUpPanel", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  GameObject& root = dim->gameObject();
  engine::ui::Image* boxImage = engine::ui::createPanel(&root, "box", engine::Color::fromBytes(28, 30, 44, 245));
  engine::ui::RectTransform& boxRect = engine::ui::rectOf(boxImage->gameObject());
  boxRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  boxRect.sizeDelta = kBoxSize;
  boxRect.anchoredPosition = {0.0f, 0.0f};
  GameObject& box = boxImage->gameObject();
  engine::ui::Text* title = boxText(box, "title", {0.0f, 14.0f}, {kBoxSize.x, 34.0f}, 26);
  title->alignment = engine::ui::TextAnchor::middleCenter;
  title->color = menuPage::kGold;
  title->bold = true;
  StaticTool::setLocalOnText("UI", "lvuptitle", title);
  // The texts stand 40 in from either side: 700 - 80 leaves a width of 620. This one holds the
  // realm line and one line for each attribute, so it gets the most height.
  lvupGapInfo = boxText(box, "lvupGapInfo", {40.0f, 62.0f}, {kBoxSize.x - 80.0f, 170.0f}, 18);
  // The innate line ends in a line break: each line has room for two.
  lvupage = boxText(box, "lvupage", {40.0f, 236.0f}, {kBoxSize.x - 80.0f, 44.0f}, 18);
  lvupInnateInfo = boxText(box, "lvupInnateInfo", {40.0f, 280.0f}, {kBoxSize.x - 80.0f, 48.0f}, 18);
  lvupFreePointInfo = boxText(box, "lvupFreePointInfo", {40.0f, 326.0f}, {kBoxSize.x - 80.0f, 44.0f}, 18);
  engine::ui::Button* close =
      engine::ui::createButton(&box, "close", "", kCloseSize, engine::Color::fromBytes(150, 100, 40, 235));
  engine::ui::RectTransform& closeRect = engine::ui::rectOf(close->gameObject());
  closeRect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  // The anchor is the middle of the box's lower edge. With a height of 46 this gives 36 + 23 = 59,
  // so a centred button keeps a gap of 36 below it.
  closeRect.anchoredPosition = {0.0f, 36.0f + kCloseSize.y * 0.5f};
  if (GameObject* caption = close->gameObject().child(0))
    if (auto* text = caption->get<engine::ui::Text>()) {
      text->fontSize = 18;
      StaticTool::setLocalOnText("UI", "close", text);
    }
  // The callbacks hold a handle instead of a bare pointer, so a press that comes after the manager
  // is gone finds nothing and does nothing.
  const engine::Handle<canvasManager> self(this);
  addNonTxtButton(close->gameObject(), [self] {
    if (canvasManager* ui = self.get()) ui->closeLvupGap();
  });
  // The keys are the box's: while the narration plays the box is hidden and
  // the narration takes Enter and Space.
  auto* keys = box.add<keyedChoices>();
  keys->setButtons({close});
  keys->onEscape = [self] {
    if (canvasManager* ui = self.get()) ui->closeLvupGap();
  };
  keyedChoices::addKeyLine(box, "lvupkeys");
  root.setActive(false);
  lvUpPanel = &root;
}

// Asks for activity in the whole hierarchy: a panel that is switched on under a hidden parent does
// not count as shown.
bool canvasManager::lvupGapShown() const {
  const GameObject* panel = lvUpPanel.get();
  return panel && panel->activeInHierarchy();
}

// The values are read from both attribute sets right here and kept in the rows, so neither set has
// to outlive the call and a panel that waits still shows the numbers of this breakthrough. Which
// attributes appear, and in which order, is decided by newA.printLvupGap.
void canvasManager::showBreakThroughPanel(const allAttributes& prev, const allAttributes& newA) {
  buildLvupPanel();
  std::vector<lvupRow> rows;
  for (auto& [category, name] : newA.printLvupGap(0))
    rows.push_back({category, name, prev.getAttributeBaseValue(category), newA.getAttributeBaseValue(category)});
  if (lvupGapGate::mustWait(*this)) {
    // The level goes along with the rows, 0 when there is no player. Nothing is shown yet, and the
    // screen flag stays untouched.
    lvupGapGate::of(*this).hold(std::move(rows), playerStats, playerStats ? playerStats->lv : 0);
    return;
  }
  // A panel that opens now replaces one still held back; without the drop the older rows would
  // stay in the gate.
  if (lvupGapGate* gate = gameObject().get<lvupGapGate>()) gate->drop();
  openLvupGap(*this, std::move(rows));
}

// Expects buildLvupPanel to have run. Rows are moved through to the routine, which owns them from
// then on.
void openLvupGap(canvasManager& ui, std::vector<canvasManager::lvupRow> rows) {
  ui.setUIBOOL(true);
  if (GameObject* panel = ui.lvUpPanel.get()) {
    panel->setActive(true);
    // The last sibling is drawn on top, so the panel is moved to the end of its parent's children
    // each time it opens.
    panel->setSiblingIndex(panel->parent() ? panel->parent()->childCount() - 1 : 0);
  }
  // An earlier run may still be waiting for words. If it went on, its lines would be appended
  // among the new ones.
  ui.lvupGapCo.stop();
  ui.lvupGapCo = ui.startRoutine(ui.printLvupGap(std::move(rows)), "printLvupGap");
}

void canvasManager::closeLvupGap() {
  lvupGapCo.stop();
  // A routine stopped during the narration never reaches its own reset of this flag, so it is
  // cleared here.
  lvupNarrating_ = false;
  if (GameObject* panel = lvUpPanel.get()) panel->setActive(false);
  setUIBOOL(false);
}

// Takes the rows by value because the routine outlives its caller's variables. The shared pointer
// keeps the same character alive across the waits, and the level is read once, so every line
// speaks of the same step even if the player rises again meanwhile.
engine::Routine canvasManager::printLvupGap(std::vector<lvupRow> rows) {
  const std::shared_ptr<CharacterStats> shown = playerStats;
  if (!shown) co_return;
  const int level = shown->lv;
  GameObject* panel = lvUpPanel.get();
  GameObject* box = panel ? panel->findChild("box") : nullptr;
  if (level % 20 == 0) {
    // Level 20 is realm 1 and takes entry 0, level 40 is realm 2 and takes entry 1. Level 0 also
    // divides evenly but gives realm 0, which the lower bound below turns away.
    const int realm = level / 20;
    if (lvupDialog.empty())
      if (const everythingDatabase* db = everythingDatabase::i) lvupDialog = db->realmNarration;
    if (realm >= 1 && realm <= static_cast<int>(lvupDialog.size())) {
      // Only the box is hidden, not the panel, so the dimmed background stays while the narration
      // runs.
      if (box) box->setActive(false);
      lvupNarrating_ = true;
      auto narration = typeDialog("timeline", lvupDialog[static_cast<size_t>(realm - 1)]);
      co_await std::move(narration);
      lvupNarrating_ = false;
    } else {
      // A missing narration is only logged; the figures still follow.
      engine::Log::error("No narration for realm " + std::to_string(realm) + ": the breakthrough panel shows without it");
    }
  }
  // Needed at levels without narration too: a run stopped during its narration leaves the box
  // hidden.
  if (box) box->setActive(true);
  // This text is filled by appending, so it must start empty. The other three are replaced whole.
  detailText::replace(lvupGapInfo, "");
  // The rank serves as an index, so it is held within the table: with five entries, an innate of 7
  // would count as 4.
  const int rank = std::clamp(shown->innate, 0, static_cast<int>(StaticTool::InnateRatio.size()) - 1);
  // All nine lookups are started before the first wait, so they can load side by side. Their
  // results are read only after allDone.
  const lookup innateWord = StaticTool::getLocalAsync("stat", "innateBase");
  const lookup rankWord = StaticTool::getLocalAsync("stat", "t" + std::to_string(rank));
  const lookup potential = StaticTool::getLocalAsync("stat", "potential");
  const lookup base = StaticTool::getLocalAsync("stat", "base");
  // The old side is worked out as level - 1, not taken from the earlier attributes: at level 21
  // the line compares 20 with 21.
  const lookup oldRealm = StaticTool::getLocalAsync("stat", StaticTool::getLvString(level - 1));
  const lookup oldStage = StaticTool::getLocalAsync("stat", StaticTool::getSubLvString(level - 1));
  const lookup ageWord = StaticTool::getLocalAsync("stat", "agelimit");
  const lookup newRealm = StaticTool::getLocalAsync("stat", StaticTool::getLvString(level));
  const lookup newStage = StaticTool::getLocalAsync("stat", StaticTool::getSubLvString(level));
  auto ready = allDone({innateWord, rankWord, potential, base, oldRealm, oldStage, ageWord, newRealm, newStage});
  co_await ready;
  // The old realm in the new realm's colour: the realm the player now stands in.
  const std::string realmColour = StaticTool::getStringLvColor(level);
  detailText::append(lvupGapInfo,
                     StaticTool::coloring(oldRealm.result(), realmColour) + "- " +
                         StaticTool::coloring(oldStage.result(), StaticTool::getSubLvColorString(level - 1)) + " (" +
                         std::to_string(level - 1) + ")" + arrow() + StaticTool::coloring(newRealm.result(), realmColour) +
                         "- " + StaticTool::coloring(newStage.result(), StaticTool::getSubLvColorString(level)) + " (" +
                         std::to_string(level) + ")\n");
  detailText::replace(lvupage, ageWord.result() + ": " + std::to_string(shown->getMaxAge(level - 1)) + arrow() +
                                   StaticTool::coloring(std::to_string(shown->getMaxAge(-1)), StaticTool::hpcolor));
  detailText::replace(lvupInnateInfo, innateWord.result() + " " +
                                          StaticTool::coloring(rankWord.result(), StaticTool::getStringRankColor(rank)) + "- " +
                                          innatePercent(rank) +
                                          "%\n");
  detailText::replace(lvupFreePointInfo,
                      potential.result() + " +" + std::to_string(StaticTool::getFreePointBasedOnNextLevel(level)));
  // The names are awaited one after another, which keeps the rows in their given order and lets
  // each line appear as soon as its own name is there.
  for (lvupRow& row : rows) {
    auto named = allDone({row.name});
    co_await named;
    detailText::append(lvupGapInfo, base.result() + " " + row.name.result() + " " +
                                        StaticTool::printAttribute(row.category, row.before) + arrow() +
                                        StaticTool::coloring(StaticTool::printAttribute(row.category, row.after),
                                                             StaticTool::hpcolor) +
                                        "\n");
  }
}
