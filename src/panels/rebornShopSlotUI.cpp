/*
 * Builds a shop tile with a hidden bought mark, prices the trait it is given and writes the tile's
 * label through awaited text lookups. The price is stored on the tile first, and writeLabel later
 * hands it to shopLabelOf, which needs no tile and can label any trait. The mark's active state is
 * the sole record here of a tile being bought.
 */
#include "panels/rebornShopSlotUI.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"

namespace {

// Strings are taken by value so they outlive the suspension; `into` must stay valid until the
// routine ends, which holds for callers that await it.
engine::Routine textOf(std::string table, std::string key, std::string* into) {
  try {
    *into = co_await StaticTool::getLocalizationAsync(table, key);
  } catch (const std::exception& e) {
    engine::Log::error(std::string("A rebirth shop text is missing: ") + e.what());
    *into = key;
  }
}

}  // namespace

rebornShopSlotUI* rebornShopSlotUI::build(engine::GameObject& parent, const std::string& name, engine::Vec2 size) {
  engine::GameObject* object = engine::GameObject::create(name, &parent);
  engine::ui::rectOf(*object).sizeDelta = size;
  auto* slot = object->add<rebornShopSlotUI>();
  dress(*object, *slot);
  // The bought mark: a green tick in the upper right corner.
  engine::GameObject* mark = engine::GameObject::create("bought", object);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*mark);
  rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.pivot = {1.0f, 1.0f};
  rect.anchoredPosition = {-4.0f, -4.0f};
  rect.sizeDelta = {22.0f, 22.0f};
  auto* tick = mark->add<engine::ui::Image>();
  tick->sprite = engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/UI/check");
  // The tick lets the pointer through, so it does not cover a corner of the tile.
  tick->raycastTarget = false;
  mark->setActive(false);
  slot->boughtMark = mark;
  if (engine::ui::Text* text = slot->innateName.get()) text->fontSize = 14;
  return slot;
}

void rebornShopSlotUI::setInnateUIGeneral(const innateTrait& trait) {
  // Set before the base call, so a label started from inside it already reads this trait's price.
  price = StaticTool::meritPrice(trait.rank);
  InnateUI::setInnateUIGeneral(trait);
}

void rebornShopSlotUI::showBought() {
  if (engine::GameObject* mark = boughtMark.get()) mark->setActive(true);
}

bool rebornShopSlotUI::bought() const {
  const engine::GameObject* mark = boughtMark.get();
  return mark && mark->activeSelf();
}

engine::Routine rebornShopSlotUI::shopLabelOf(innateTrait trait, std::int64_t price, std::string* into) {
  std::string rank, name, priceWord, meritWord;
  co_await textOf("stat", trait.getRankCateString(), &rank);
  co_await textOf("stat", trait.traitName, &name);
  co_await textOf("UI", "priceborn", &priceWord);
  co_await textOf("UI", "merit", &meritWord);
  std::string label = "(" + StaticTool::coloring(rank, StaticTool::getStringRankColor(trait.rank)) + ")" + name;
  // The label counts from one and leaves a single one out: accumulate 0 adds nothing, accumulate 2
  // adds " 3".
  if (trait.accumulate != 0) label += " " + std::to_string(trait.accumulate + 1);
  label += "\n" + priceWord + ": " + StaticTool::numBeautify(static_cast<float>(price), 4) + " " +
           StaticTool::coloring(meritWord, StaticTool::atkColor);
  *into = label;
}

engine::Routine rebornShopSlotUI::writeLabel() {
  // A tile without a trait keeps whatever label it had.
  if (!d) co_return;
  std::string label;
  co_await shopLabelOf(*d, price, &label);
  label_ = label;
  if (engine::ui::Text* text = innateName.get()) text->setText(label);
}
