#include "panels/AuctionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "panels/dimmedBox.h"
#include "panels/keyedChoices.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"

namespace {

constexpr engine::Vec2 kBoxSize{760.0f, 500.0f};
constexpr engine::Vec2 kListAt{40.0f, 60.0f};
constexpr engine::Vec2 kListSize{680.0f, 340.0f};
constexpr engine::Vec2 kButtonSize{150.0f, 44.0f};

}  // namespace

std::string AuctionManager::lotLine(const shopItem& lot, const std::string& name) {
  if (!lot.item) return {};
  const Things& t = *lot.item;
  return StaticTool::coloring("Lv" + std::to_string(t.reqlv), StaticTool::getStringLvColor(t.reqlv)) + "  " +
         StaticTool::coloring(name, StaticTool::getStringRankColor(t.rank)) + "  ×" + std::to_string(t.amount);
}

void AuctionManager::openDependency(const std::vector<shopItem>& shop) {
  shopList = shop;
  names_.assign(shopList.size(), std::string());
  for (size_t k = 0; k < shopList.size(); ++k) {
    if (!shopList[k].item) continue;
    names_[k] = shopList[k].item->itemName;
    const engine::Handle<AuctionManager> self(this);
    StaticTool::setLocalOnText("Item", shopList[k].item->itemName, this, [self, k](const std::string& text) {
      AuctionManager* panel = self.get();
      if (!panel || k >= panel->names_.size()) return;
      panel->names_[k] = text;
      panel->showLines();
    });
  }
  showLines();
}

std::string AuctionManager::listText() const {
  std::string text;
  for (size_t k = 0; k < shopList.size(); ++k) {
    if (!text.empty()) text += "\n";
    text += lotLine(shopList[k], k < names_.size() ? names_[k] : std::string());
  }
  return text;
}

void AuctionManager::showLines() {
  if (engine::ui::Text* list = infoTxt.get()) list->setText(listText());
}

void AuctionManager::closeDependency() {
  if (!ended_) {
    ended_ = true;
    if (everythingDatabase* db = everythingDatabase::i) db->endEvent(true);
  }
  canvasDependance::closeDependency();
}

void AuctionManager::update() {
  const engine::Input* input = keysWhileOpen();
  if (input && (input->rawKeyDown(engine::Key::enter) || input->rawKeyDown(engine::Key::space))) closeDependency();
}

engine::GameObject* AuctionManager::buildTemplate(engine::GameObject* parent) {
  if (!parent) return nullptr;
  const dimmedBox frame = makeDimmedBox(*parent, "auctionPanel", kBoxSize);
  engine::GameObject& box = *frame.box;
  engine::ui::Text* heading = menuPage::caption(box, "title", "auction", {0.0f, 12.0f}, {kBoxSize.x, 36.0f}, 24);
  heading->alignment = engine::ui::TextAnchor::middleCenter;
  heading->color = menuPage::kGold;
  engine::ui::Text* list = menuPage::textBox(box, "lots", kListAt, kListSize, 17);
  auto* panel = frame.root->add<AuctionManager>();
  panel->infoTxt = list;
  engine::ui::Button* leave = engine::ui::createButton(&box, "leave", "", kButtonSize, engine::Color::fromBytes(150, 100, 40));
  menuPage::topLeft(leave->gameObject(), {(kBoxSize.x - kButtonSize.x) / 2.0f, kBoxSize.y - kButtonSize.y - 44.0f},
                    kButtonSize);
  if (engine::GameObject* caption = leave->gameObject().child(0))
    if (auto* text = caption->get<engine::ui::Text>()) {
      text->fontSize = 17;
      StaticTool::setLocalOnText("UI", "auctionleave", text);
    }
  const engine::Handle<AuctionManager> self(panel);
  leave->onClick.setListener(*panel, [self] {
    if (AuctionManager* p = self.get()) p->closeDependency();
  });
  keyedChoices::addKeyLine(box, "auctionkeys");
  canvasManager::setFontChildrent(*frame.root);
  return frame.root;
}
