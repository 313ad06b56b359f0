/*
 * Fills one list entry from an item and wires its button. The picture and amount are set directly,
 * while the name and price label go through callbacks that receive the finished text.
 */
#include "panels/itemSlot.h"

#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "model/Things.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolText.h"

std::string itemSlot::priceText(const Things& t, const std::string& local) {
  if (local == "gold1")
    return StaticTool::numBeautify(static_cast<float>(t.getDiamondPriceAmount()), 4) + StaticTool::getTextSprite("gold1");
  // The price covers the whole stack: a buyprice of 30 with an amount of 4 shows 120.
  return StaticTool::numBeautify(static_cast<float>(t.buyprice * t.amount), 4) + StaticTool::getTextSprite("gold");
}

void itemSlot::setUi(std::shared_ptr<Things> t, const std::string& local,
                     std::function<void(std::shared_ptr<Things>)> a) {
  if (!t) return;
  if (engine::ui::Image* picture = sprite.get()) picture->setSprite(t->itemSprite);
  if (engine::ui::Text* amount = itemAmount.get()) amount->setText("x" + std::to_string(t->amount));
  // The callback holds a handle, not a pointer, so a label destroyed before the text arrives is
  // skipped.
  const engine::Handle<engine::ui::Text> name = itemN;
  StaticTool::printThingsName(
      *t,
      [name](const std::string& text) {
        if (engine::ui::Text* n = name.get()) n->setText(text + "\n");
      },
      StaticTool::noAmount);
  const std::string price = priceText(*t, local);
  const engine::Handle<engine::ui::Text> priceLabel = itemPrice;
  StaticTool::setLocalOnText("UI", "price", this, [priceLabel, price](const std::string& label) {
    if (engine::ui::Text* p = priceLabel.get()) p->setText(label + ": " + price);
  });
  engine::ui::Button* button = but.get();
  // Without a callback the entry is still filled in, but its button gets no listener and no click
  // sound.
  if (!a || !button) return;
  button->onClick.setListener(*this, [a = std::move(a), t] { a(t); });
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
}
