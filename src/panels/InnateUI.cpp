/*
 * Builds the tile, fills it with a trait and keeps its look in step with isSelected. The setters
 * store the trait, empty the label and start a routine that writes the new label once its words
 * have arrived. A press runs clickAction_, which the game-play setter points at the tile's own
 * toggle and the creation setter at the panel. Label and tooltip have a routine handle each,
 * stopped before it is restarted, so a lookup for an earlier trait does not write over a later
 * one.
 */
#include "panels/InnateUI.h"

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/newCharManager.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolText.h"

namespace {

constexpr int kLabelSize = 15;
constexpr float kFrameWidth = 3.0f;
// chosenEdges creates the frame under this name and chosenFrame finds it by the same one.
constexpr const char* kFrameName = "chosen";

// Four gold edges around the tile, shown while it is chosen.
void chosenEdges(engine::GameObject& tile, engine::Color color) {
  engine::GameObject* frame = engine::GameObject::create(kFrameName, &tile);
  engine::ui::rectOf(*frame).stretchToParent();
  // A zero size stretches the line between its anchors, and the pivot keeps it inside the tile:
  // "top" spans the full width and hangs 3 units down from the upper edge.
  const struct {
    const char* name;
    engine::Vec2 min, max, size, pivot;
  } edges[4] = {{"top", {0, 1}, {1, 1}, {0, kFrameWidth}, {0.5f, 1}},
                {"bottom", {0, 0}, {1, 0}, {0, kFrameWidth}, {0.5f, 0}},
                {"left", {0, 0}, {0, 1}, {kFrameWidth, 0}, {0, 0.5f}},
                {"right", {1, 0}, {1, 1}, {kFrameWidth, 0}, {1, 0.5f}}};
  for (const auto& e : edges) {
    engine::GameObject* line = engine::GameObject::create(e.name, frame);
    engine::ui::RectTransform& rect = engine::ui::rectOf(*line);
    rect.setAnchors(e.min, e.max);
    rect.pivot = e.pivot;
    rect.sizeDelta = e.size;
    rect.anchoredPosition = {};
    auto* image = line->add<engine::ui::Image>();
    image->color = color;
    // The edges let the pointer through, so a click on the border still reaches the button.
    image->raycastTarget = false;
  }
  frame->setActive(false);
}

// Awaits one "stat" lookup; a missing entry reads as its key.
engine::Routine statText(std::string key, std::string* into) {
  // A failed lookup ends here, so the routine that awaits it still completes its text. The target
  // string must outlive the wait; callers pass locals of their own suspended routine.
  try {
    *into = co_await StaticTool::getLocalizationAsync("stat", key);
  } catch (const std::exception& e) {
    engine::Log::error(std::string("An innate trait's text is missing: ") + e.what());
    *into = key;
  }
}

}  // namespace

InnateUI* InnateUI::build(engine::GameObject& parent, const std::string& name, engine::Vec2 size) {
  engine::GameObject* object = engine::GameObject::create(name, &parent);
  engine::ui::rectOf(*object).sizeDelta = size;
  return &dress(*object, *object->add<InnateUI>());
}

// The frame must exist and backGround must be set before setBackground runs, since it paints the
// one and toggles the other.
InnateUI& InnateUI::dress(engine::GameObject& object, InnateUI& tile) {
  auto* background = object.add<engine::ui::Image>();
  auto* button = object.add<engine::ui::Button>();
  button->targetGraphic = engine::Handle<engine::ui::Graphic>(background);
  button->addClickSound();
  engine::ui::Text* text = engine::ui::createText(&object, "innateName", "", kLabelSize, engine::ui::TextAnchor::middleCenter);
  engine::ui::rectOf(text->gameObject()).sizeDelta = {-12.0f, -4.0f};
  chosenEdges(object, tile.frameColor);
  tile.backGround = engine::Handle<engine::ui::Image>(background);
  tile.innateName = engine::Handle<engine::ui::Text>(text);
  tile.setBackground();
  // The listener holds a handle rather than the tile, so a click after the tile is gone does
  // nothing.
  const engine::Handle<InnateUI> handle(&tile);
  button->onClick.setListener(tile, [handle] {
    if (InnateUI* t = handle.get()) t->press();
  });
  return tile;
}

void InnateUI::setBackground() {
  if (engine::ui::Image* image = backGround.get()) image->color = isSelected ? selectedColor : normalColor;
  if (engine::GameObject* frame = chosenFrame()) frame->setActive(isSelected);
}

engine::GameObject* InnateUI::chosenFrame() const { return gameObject().findChild(kFrameName); }

void InnateUI::showTraitTooltip() {
  if (!d) return;
  tooltipRoutine_.stop();
  tooltipRoutine_ = startRoutine(showTooltip(), "showTooltip");
}

// Leaves clickAction_ untouched; the two setters that call this assign it afterwards. The old
// label is emptied at once, so it does not stand over the new trait during the lookup.
void InnateUI::setInnateUIGeneral(const innateTrait& trait) {
  d = trait;
  isSelected = false;
  setBackground();
  label_.clear();
  if (engine::ui::Text* text = innateName.get()) text->setText("");
  labelRoutine_.stop();
  labelRoutine_ = startRoutine(writeLabel(), "writeLabel");
}

void InnateUI::setInnateUIGamePlay(const innateTrait& trait, engine::ui::RectTransform* stupid) {
  onStupidUI = engine::Handle<engine::ui::RectTransform>(stupid);
  setInnateUIGeneral(trait);
  clickAction_ = [this] { gotClickInGame(); };
}

void InnateUI::setInnateUINewChar(newCharManager& m, const innateTrait& trait, int tileIndex) {
  onStupidUI = m.stupidDesign;
  setInnateUIGeneral(trait);
  index = tileIndex;
  const engine::Handle<newCharManager> panel(&m);
  // The selection is not toggled here: the panel decides what a click on this index does.
  clickAction_ = [panel, tileIndex] {
    if (newCharManager* p = panel.get()) p->innateOnclick(tileIndex);
  };
}

void InnateUI::clearTrait() {
  // Stopped first, or a pending lookup would write the removed trait's label on the empty tile.
  labelRoutine_.stop();
  d.reset();
  isSelected = false;
  setBackground();
  label_.clear();
  if (engine::ui::Text* text = innateName.get()) text->setText("");
}

void InnateUI::press() {
  if (clickAction_) clickAction_();
}

bool InnateUI::gotClick() {
  if (!d) return false;
  gotClickInGame();
  return true;
}

// Unselecting shows the tooltip as well, because the routine starts after either change.
void InnateUI::gotClickInGame() {
  if (!d) return;
  if (everythingDatabase::i) everythingDatabase::i->updatePointer();
  isSelected = !isSelected;
  setBackground();
  tooltipRoutine_.stop();
  tooltipRoutine_ = startRoutine(showTooltip(), "showTooltip");
}

void InnateUI::disableSelect() {
  isSelected = false;
  setBackground();
}

// The trait comes by value, so the routine keeps its own copy while suspended, even if the tile's
// d is cleared. An accumulate of 2 ends the label with " 3"; 0 adds no number.
engine::Routine InnateUI::labelOf(innateTrait trait, std::string* into) {
  std::string rank;
  std::string name;
  co_await statText(trait.getRankCateString(), &rank);
  co_await statText(trait.traitName, &name);
  std::string label = StaticTool::coloring(rank, StaticTool::getStringRankColor(trait.getRank())) + " " + name;
  if (trait.accumulate != 0) label += " " + std::to_string(trait.accumulate + 1);
  *into = label;
}

engine::Routine InnateUI::tooltipOf(innateTrait trait, std::string* into) {
  std::string text;
  co_await labelOf(trait, &text);
  text += "\n";
  // A fresh copy scales its modifiers: the copy is not yet loaded.
  innateTrait fresh(trait);
  const modifierList modifiers = fresh.getFinalTraitModifier();
  std::vector<engine::AsyncOperation<std::string>> names = StaticTool::print(modifiers);
  // Waits for the names together. The list stays in this routine's frame during the wait, which
  // keeps the captured reference valid; an empty list passes at once.
  auto arrived = engine::until([&names] {
    for (const auto& n : names)
      if (!n.isDone()) return false;
    return true;
  });
  co_await arrived;
  // Names exist for the non-null modifiers, so k advances only past those: for {A, null, B}, A
  // takes names[0] and B takes names[1].
  size_t k = 0;
  for (const modifierRef& m : modifiers) {
    if (!m) continue;
    const engine::AsyncOperation<std::string>& n = names[k++];
    const std::string name = n.failed() ? std::string(attributeCateName(m->cType)) : n.result();
    text += name + "+ " + StaticTool::printAttributeModifier(*m) + "\n";
  }
  *into = text;
}

engine::Routine InnateUI::writeLabel() {
  if (!d) co_return;
  std::string label;
  co_await labelOf(*d, &label);
  label_ = label;
  if (engine::ui::Text* text = innateName.get()) text->setText(label);
}

engine::Routine InnateUI::showTooltip() {
  if (!d) co_return;
  std::string text;
  co_await tooltipOf(*d, &text);
  // Kept before the check for a tooltip panel, so tooltipText() has the text even when there is
  // none to show it.
  tooltip_ = text;
  TooltipScreenSpaceUI* tip = TooltipScreenSpaceUI::i;
  if (!tip) co_return;
  if (engine::ui::RectTransform* frame = tooltipFrame.get())
    tip->ShowTooltipBeside(text, engine::ui::rectOf(gameObject()), *frame);
  else
    tip->ShowTooltip(text, onStupidUI.get());
}
