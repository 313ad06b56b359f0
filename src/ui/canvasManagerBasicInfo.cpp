// The basic-info tab: the six base attributes with their values, the free
// points the character has earned, the step of a press, the innate traits
// and the stat sheet. The free points go first into a plan that the sheet
// previews; "save" makes the plan the character's, "reset", another tab or
// opening the menu again throw it away.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "engine/core/TakeOutChildren.h"
#include "model/CharacterStats.h"
#include "model/allAttributes.h"
#include "model/attributeModifier.h"
#include "model/innateTrait.h"
#include "panels/InnateUI.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Row n of the column stands for kBaseOrder[n]. currentSelectedAttribute holds such a row number,
// while currentPlusPoint is indexed by the attributeCate value itself, so each lookup in the plan
// has to go through this table first. Changing the order here moves the rows without touching the
// plan.
constexpr attributeCate kBaseOrder[canvasManager::kBaseAttributes] = {
    attributeCate::strength, attributeCate::speed,    attributeCate::endurance,
    attributeCate::hitpoint, attributeCate::accurate, attributeCate::spirit};
// Detail button slots of the tab.
constexpr int kSaveSlot = 0, kResetSlot = 1, kPlusSlot = 2, kMinusSlot = 3;

constexpr float kColumnWidth = 330.0f;
constexpr float kEntryHeight = 40.0f;
constexpr float kEntryGap = 6.0f;
// The column ends at 330, so the sheet leaves 12 units before it. The sheet ends at 342 + 378 =
// 720, which leaves 10 before the traits at 730. Widening one part means moving those to its
// right.
constexpr float kSheetLeft = 342.0f;
constexpr Vec2 kSheetSize{378.0f, 480.0f};
constexpr float kInnateLeft = 730.0f;
constexpr Vec2 kInnateTile{190.0f, 40.0f};

engine::ui::Text* entryLabel(GameObject& entry, const std::string& name, engine::ui::TextAnchor anchor, int size) {
  engine::ui::Text* text = engine::ui::createText(&entry, name, "", size, anchor);
  engine::ui::RectTransform& rect = engine::ui::rectOf(text->gameObject());
  rect.stretchToParent();
  rect.sizeDelta = {-24.0f, -4.0f};
  text->color = menuPage::kInk;
  // The label covers nearly the whole entry, so it must not catch the pointer; the press belongs
  // to the button underneath.
  text->raycastTarget = false;
  text->wrap = false;
  return text;
}

// An entry of the column: a button with its name (child 0) and its value (child 1).
GameObject* attributeEntry(GameObject& column, const std::string& name, int row, engine::Color back) {
  GameObject* entry = GameObject::create(name, &column);
  // Rows are 46 units apart, so row 2 starts at 92 and the step entry, row 6, at 276.
  menuPage::topLeft(*entry, {0.0f, row * (kEntryHeight + kEntryGap)}, {kColumnWidth, kEntryHeight});
  auto* image = entry->add<engine::ui::Image>();
  image->color = back;
  entry->add<engine::ui::Button>()->targetGraphic = engine::Handle<engine::ui::Graphic>(image);
  // The order of these two calls fixes the child numbers that textOf relies on: 0 for the name, 1
  // for the value.
  entryLabel(*entry, "name", engine::ui::TextAnchor::middleLeft, 17);
  entryLabel(*entry, "value", engine::ui::TextAnchor::middleRight, 17);
  return entry;
}

// Gives null for a missing object, a missing child or a child without a Text, so callers can chain
// lookups and test once at the end.
engine::ui::Text* textOf(GameObject* object, int child) {
  GameObject* holder = object ? object->child(child) : nullptr;
  return holder ? holder->get<engine::ui::Text>() : nullptr;
}

// A text that scrolls up and down inside a dark box; the text.
engine::ui::Text* scrollingText(GameObject& page, const std::string& name, Vec2 at, Vec2 size, int fontSize) {
  GameObject* view = GameObject::create(name + "View", &page);
  menuPage::topLeft(*view, at, size);
  view->add<engine::ui::Image>()->color = menuPage::kBox;
  auto* scroll = view->add<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = GameObject::create("viewport", view);
  engine::ui::RectTransform& portRect = engine::ui::rectOf(*viewport);
  portRect.stretchToParent();
  portRect.sizeDelta = {-20.0f, -14.0f};
  // The mask needs a graphic to work with, so the viewport gets one that is fully transparent and
  // is also not drawn.
  viewport->add<engine::ui::Image>()->color = engine::Color(0, 0, 0, 0);
  viewport->add<engine::ui::Mask>()->showMaskGraphic = false;
  engine::ui::Text* text = engine::ui::createText(viewport, name + "wrap", "", fontSize, engine::ui::TextAnchor::upperLeft);
  engine::ui::RectTransform& rect = engine::ui::rectOf(text->gameObject());
  // Anchored and pivoted at the top edge, the text keeps its first line in place and extends
  // downward when its height changes. It starts as tall as the viewport: 480 - 14 = 466 for the
  // stat sheet.
  rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {0.0f, size.y - 14.0f};
  text->color = menuPage::kInk;
  text->raycastTarget = false;
  text->wrap = true;
  scroll->content = &rect;
  scroll->viewport = &portRect;
  return text;
}

}  // namespace

// ---- The page ----------------------------------------------------------------------

void canvasManager::buildInfoPage(GameObject& page) {
  menuPage::caption(page, "freepointHeader", "freepoint", {0.0f, 0.0f}, {170.0f, 30.0f}, 18);
  freepointtxt = menuPage::caption(page, "freepointtxt", "", {170.0f, 0.0f}, {160.0f, 30.0f}, 18);
  freepointtxt->color = menuPage::kInk;

  GameObject* column = GameObject::create("baseAttributeParent", &page);
  // Seven rows: the six attributes and the step entry below them.
  menuPage::topLeft(*column, {0.0f, 40.0f}, {kColumnWidth, 7.0f * (kEntryHeight + kEntryGap)});
  baseAttributeParent = column;
  const engine::Handle<canvasManager> self(this);
  for (int n = 0; n < kBaseAttributes; ++n) {
    const attributeCate c = kBaseOrder[n];
    GameObject* entry = attributeEntry(*column, std::string(attributeCateName(c)), n, InfNormalColor);
    StaticTool::setLocalOnText("stat", std::string(attributeCateName(c)), textOf(entry, 0));
    // The listener keeps handles instead of raw pointers and tests them on each press, since the
    // menu or the entry may be gone by then.
    const engine::Handle<GameObject> held(entry);
    auto* button = entry->get<engine::ui::Button>();
    button->onClick.setListener(*this, [self, n, held] {
      canvasManager* ui = self.get();
      if (!ui || !held) return;
      // The row number is stored before the redraw because resetAttributePanel reads it to decide
      // on the minus button. The plan stays as it is, so points can be spread over several
      // attributes before saving.
      ui->currentSelectedAttribute = n;
      ui->setSelectedObject(SelectedSpriteType::rectangle, SelectedSpriteType::field, held.get(), ui->selectedObject);
      ui->resetAttributePanel();
    });
    if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
  }
  // The step control last: each press multiplies the step by ten while the
  // points left allow it.
  GameObject* step = attributeEntry(*column, "step", kBaseAttributes, menuPage::kEntry);
  StaticTool::setLocalOnText("UI", "pointstep", textOf(step, 0));
  auto* stepButton = step->get<engine::ui::Button>();
  stepButton->onClick.setListener(*this, [self] {
    if (canvasManager* ui = self.get()) ui->offsetPressed(true);
  });
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*stepButton);

  fulloverralstats = scrollingText(page, "fulloverralstats", {kSheetLeft, 0.0f}, kSheetSize, 14);

  menuPage::caption(page, "innateHeader", "innatetraits", {kInnateLeft, 0.0f}, {410.0f, 30.0f}, 18);
  innateparent = menuPage::scrollList(page, "innateparent", {kInnateLeft, 36.0f}, {410.0f, 316.0f}, kInnateTile, 2);
}

// ---- Opening and redrawing -----------------------------------------------------------

void canvasManager::setINF() {
  // Starts from an empty plan. The counters and the modifiers are reset before the redraw calls
  // below, which read them. Without stats there are no free points, so no plus button appears.
  offset = 1;
  plusPoint = 0;
  currentfreepoint = stats ? stats->freePoint : 0;
  // One zero modifier for each attributeCate below endStats, in enum order, so that the enum value
  // can serve as the index into the plan.
  currentPlusPoint.clear();
  for (int c = 0; c < static_cast<int>(attributeCate::endStats); ++c)
    currentPlusPoint.push_back(
        std::make_shared<attributeModifier>(0.0f, static_cast<attributeCate>(c), modifierType::flat, modifierSource{}));
  currentSelectedAttribute = 0;
  if (GameObject* column = baseAttributeParent.get())
    if (GameObject* first = column->child(0))
      setSelectedObject(SelectedSpriteType::field, SelectedSpriteType::field, first, selectedObject);
  setGeneralInfo();
  resetAttributePanel();

  GameObject* tiles = innateparent.get();
  // The old tiles go before the check for stats, so a panel without a character does not keep the
  // traits of the one shown before.
  engine::takeOutChildren(tiles);
  if (!tiles || !stats) return;
  const auto traits = stats->innateTraits.sortedList();
  int n = 0;
  for (const auto& trait : *traits) {
    // Empty entries are skipped before n is raised, so the tile names stay consecutive.
    if (!trait) continue;
    InnateUI* tile = InnateUI::build(*tiles, "innate" + std::to_string(n++), kInnateTile);
    if (tile) tile->setInnateUIGamePlay(*trait, nullptr);
  }
}

void canvasManager::setGeneralInfo() {
  // The running print is stopped first, so a quick series of presses leaves one routine at work
  // and not several. With no stats, nothing new is started.
  sheetCo_.stop();
  if (!stats) return;
  sheetCo_ = startRoutine(printCharStats(stats->allStats.print(0)), "printCharStats");
}

// Points planned for one attribute, or 0 when the plan has no entry for it, as after saving has
// cleared the list.
float canvasManager::pendingOf(attributeCate c) const {
  const auto at = static_cast<size_t>(c);
  if (at >= currentPlusPoint.size() || !currentPlusPoint[at]) return 0.0f;
  return currentPlusPoint[at]->value;
}

// Derives buttons, step entry and numbers from the plan afresh, so it has to run after every
// change to the plan or the selection.
void canvasManager::resetAttributePanel() {
  const int chosen = std::clamp(currentSelectedAttribute, 0, kBaseAttributes - 1);
  const float value = pendingOf(kBaseOrder[chosen]);
  // All detail buttons go off first; the conditions below bring back just those that apply now.
  disablePanelButtons(kDetailOffset);
  GameObject* column = baseAttributeParent.get();
  GameObject* step = column ? column->child(kBaseAttributes) : nullptr;
  // Only the player's own menu (or a managed team member's) spends points.
  const bool ours = getCurrentPanel() == 0;
  const bool canAdd = ours && currentfreepoint > 0 && plusPoint < currentfreepoint;
  if (canAdd) {
    // Fits the step to the points left before plus is offered, so that the first press is not
    // refused for being too large.
    offsetPressed(false);
    detailButton(kPlusSlot, "plus", &canvasManager::plusPressed);
  }
  if (step) step->setActive(canAdd);
  if (ours && plusPoint > 0) {
    detailButton(kSaveSlot, "saveattribute", &canvasManager::saveButtonPressed);
    detailButton(kResetSlot, "resetattribute", &canvasManager::resetButtonPressed);
  }
  // Minus looks at the selected attribute alone, while save and reset above look at the whole
  // plan.
  if (ours && value > 0.0f) detailButton(kMinusSlot, "minus", &canvasManager::minusPressed);

  // The total is not reduced while planning: 15 points with 10 planned read "15-10".
  if (engine::ui::Text* free = freepointtxt.get()) {
    std::string text = StaticTool::coloring(std::to_string(currentfreepoint), StaticTool::hpcolor);
    if (plusPoint != 0) text += "-" + StaticTool::coloring(std::to_string(plusPoint), StaticTool::atkColor);
    free->setText(text);
  }
  if (!column || !stats) return;
  for (int n = 0; n < kBaseAttributes; ++n) {
    engine::ui::Text* shown = textOf(column->child(n), 1);
    if (!shown) continue;
    const attributeCate c = kBaseOrder[n];
    // The cast drops the fraction, so 12.9 shows as 12; with 5 points planned the row reads
    // "12+5".
    std::string text = std::to_string(static_cast<std::int64_t>(stats->allStats.getAttribute(c)));
    const auto pending = static_cast<std::int64_t>(pendingOf(c));
    if (pending != 0) text += "+" + StaticTool::coloring(std::to_string(pending), StaticTool::hpcolor);
    shown->setText(text);
  }
}

// Redraws with the plan kept, unlike setINF, which starts a new one and reads the free points
// again.
void canvasManager::resetPlayerFull() {
  setGeneralInfo();
  resetAttributePanel();
}

// ---- The step --------------------------------------------------------------------------

int canvasManager::GetMaxOffset() const {
  const std::int64_t left = currentfreepoint - plusPoint;
  if (left <= 0) return 10;
  // Finds the largest power of ten that still fits: with 350 left it goes 1, 10, 100 and stops, as
  // 1000 is too much.
  std::int64_t power = 1;
  while (power * 10 <= left) power *= 10;
  // 1,000,000,000 is the largest power of ten that a 32-bit int can hold.
  return static_cast<int>(std::min<std::int64_t>(power, 1'000'000'000));
}

void canvasManager::offsetPressed(bool updateText) {
  const std::int64_t left = currentfreepoint - plusPoint;
  // A press takes the next power of ten or wraps to 1: with 250 left the step runs 1, 10, 100 and
  // then 1, since 250 is below 1000. Without a press the step can only shrink: at 100 with 50 left
  // it drops to 10. The LL makes the comparison in 64 bits.
  if (updateText)
    offset = left < 10LL * offset ? 1 : offset * 10;
  else
    offset = std::min(offset, GetMaxOffset());
  // A step of 0 would stay 0 however often it was multiplied, so 1 is the floor.
  offset = std::max(offset, 1);
  GameObject* column = baseAttributeParent.get();
  if (engine::ui::Text* shown = textOf(column ? column->child(kBaseAttributes) : nullptr, 1))
    shown->setText("x" + std::to_string(offset));
}

// ---- The plan ------------------------------------------------------------------------------

void canvasManager::plusPressed() {
  const int chosen = std::clamp(currentSelectedAttribute, 0, kBaseAttributes - 1);
  const auto at = static_cast<size_t>(kBaseOrder[chosen]);
  // Never more than the character has.
  if (at >= currentPlusPoint.size() || plusPoint + static_cast<std::int64_t>(offset) > currentfreepoint) return;
  // The modifier and plusPoint move by the same amount here and in minusPressed, which keeps
  // plusPoint equal to the sum of the planned values.
  currentPlusPoint[at]->value += static_cast<float>(offset);
  plusPoint += offset;
  // The changed plan is handed over before setGeneralInfo prints the sheet; the other way round,
  // the print would start from the state before this press.
  allAttributes::getReviewAttribute(currentPlusPoint);
  setGeneralInfo();
  resetAttributePanel();
}

// Takes back one whole step from the selected attribute. If less than a step is planned there,
// nothing happens, so a planned value cannot go below zero.
void canvasManager::minusPressed() {
  const int chosen = std::clamp(currentSelectedAttribute, 0, kBaseAttributes - 1);
  const auto at = static_cast<size_t>(kBaseOrder[chosen]);
  if (at >= currentPlusPoint.size() || currentPlusPoint[at]->value < static_cast<float>(offset)) return;
  currentPlusPoint[at]->value -= static_cast<float>(offset);
  plusPoint -= offset;
  allAttributes::getReviewAttribute(currentPlusPoint);
  setGeneralInfo();
  resetAttributePanel();
}

void canvasManager::saveButtonPressed() {
  if (!stats || plusPoint <= 0) return;
  stats->saveFreePointStat(currentPlusPoint, plusPoint);
  // Cleared only after the plan and its total have been handed to stats. From here pendingOf gives
  // 0, and another press of save ends at the check on plusPoint.
  currentPlusPoint.clear();
  plusPoint = 0;
  currentfreepoint = 0;
  setCharPanel(currentTab, false);
  // Comes last, so the energy bar is updated with the saved points already in the stats.
  if (PlayerControllerv4* p = player.get()) p->updateEnergyBar();
}

// Changes no plan field itself but relies on opening the current tab again; setINF is where the
// plan returns to zeros.
void canvasManager::resetButtonPressed() {
  setCharPanel(currentTab, false);
}
