/*
 * Leads the player from the end of one life to the creation of the next. open builds a summary
 * note and a hidden shop; the note's button calls enterRebornShop, which fills the shop with
 * traits and takes the keys. Choosing a slot arms the buy button, a HUD note confirms, and buy
 * pays from rData.merittotal and adds the trait to bougth. reborn hands both to the creation
 * panel, whose back action returns to the same shop. chosen and chosenUi are set and cleared
 * together, and focus_ tracks the keyboard apart from them.
 */
#include "panels/RebornManager.h"

#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "engine/core/TakeOutChildren.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "panels/keyedChoices.h"
#include "panels/newCharManager.h"
#include "panels/notification.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/plainNote.h"
#include "panels/rebornShopSlotUI.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kShopSize{1200.0f, 620.0f};
constexpr Vec2 kSlotSize{272.0f, 62.0f};
constexpr float kSlotGap = 8.0f;
constexpr Vec2 kGridView{1140.0f, 420.0f};
constexpr Vec2 kButtonSize{240.0f, 46.0f};
// Five rows take 5 * 62 + 4 * 8 = 342 of the 420 units of view height. placeFocus scrolls only
// when there are more rows than this, so it has to follow changes to the slot or view size.
constexpr int kRowsInView = 5;
const engine::Color kInk{0.96f, 0.94f, 0.88f};
const engine::Color kGold{1.0f, 0.86f, 0.5f};

canvasManager* theHud() { return everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr; }

// Positions count down and right from the parent's top left corner; y is negated below because the
// rect's own axis points up.
engine::ui::RectTransform& topLeft(GameObject& object, Vec2 at, Vec2 size) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.pivot = {0.0f, 1.0f};
  rect.anchoredPosition = {at.x, -at.y};
  rect.sizeDelta = size;
  return rect;
}

engine::ui::Text* text(GameObject& parent, const std::string& name, const std::string& key, Vec2 at, Vec2 size, int fontSize,
                       engine::ui::TextAnchor anchor = engine::ui::TextAnchor::middleLeft) {
  engine::ui::Text* made = engine::ui::createText(&parent, name, "", fontSize, anchor);
  topLeft(made->gameObject(), at, size);
  made->color = kInk;
  made->raycastTarget = false;
  // An empty key leaves the text blank with no lookup, as for meritTxt, which updateMeritTxt
  // fills.
  if (!key.empty()) StaticTool::setLocalOnText("UI", key, made);
  return made;
}

engine::ui::Button* button(GameObject& parent, const std::string& name, const std::string& key, Vec2 at) {
  engine::ui::Button* made = engine::ui::createButton(&parent, name, "", kButtonSize, engine::Color::fromBytes(150, 100, 40, 240));
  topLeft(made->gameObject(), at, kButtonSize);
  // The caption is the button's first child. It starts empty and gets its words from the lookup.
  if (GameObject* caption = made->gameObject().child(0))
    if (auto* t = caption->get<engine::ui::Text>()) {
      t->fontSize = 17;
      t->color = kInk;
      StaticTool::setLocalOnText("UI", key, t);
    }
  return made;
}

// Four gold edges, laid over the thing in the keyboard's focus.
GameObject* focusFrame(GameObject& parent) {
  GameObject* frame = GameObject::create("focus", &parent);
  engine::ui::rectOf(*frame).stretchToParent();
  const struct {
    const char* name;
    Vec2 min, max, size, pivot;
  } edges[4] = {{"top", {0, 1}, {1, 1}, {0, 3}, {0.5f, 1}},
                {"bottom", {0, 0}, {1, 0}, {0, 3}, {0.5f, 0}},
                {"left", {0, 0}, {0, 1}, {3, 0}, {0, 0.5f}},
                {"right", {1, 0}, {1, 1}, {3, 0}, {1, 0.5f}}};
  for (const auto& e : edges) {
    GameObject* line = GameObject::create(e.name, frame);
    engine::ui::RectTransform& rect = engine::ui::rectOf(*line);
    rect.setAnchors(e.min, e.max);
    rect.pivot = e.pivot;
    rect.sizeDelta = e.size;
    rect.anchoredPosition = {};
    auto* image = line->add<engine::ui::Image>();
    image->color = engine::Color(0.55f, 0.85f, 1.0f, 1.0f);
    // The frame lies over a slot or button and must not catch the clicks meant for it.
    image->raycastTarget = false;
  }
  return frame;
}

void buildShop(RebornManager& m, GameObject& root) {
  engine::ui::Image* boxImage = engine::ui::createPanel(&root, "shop", engine::Color::fromBytes(30, 28, 40, 246));
  engine::ui::RectTransform& boxRect = engine::ui::rectOf(boxImage->gameObject());
  boxRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  boxRect.sizeDelta = kShopSize;
  boxRect.anchoredPosition = {0.0f, 0.0f};
  GameObject& box = boxImage->gameObject();
  engine::ui::Text* title = text(box, "title", "rebornshop", {0.0f, 14.0f}, {kShopSize.x, 34.0f}, 22,
                                 engine::ui::TextAnchor::middleCenter);
  title->color = kGold;
  m.meritTxt = text(box, "meritTxt", "", {30.0f, 56.0f}, {600.0f, 28.0f}, 19);

  menuPage::listLook look;
  look.margin = 8.0f;
  look.gap = kSlotGap;
  m.slotParent = menuPage::scrollList(box, "slots", {30.0f, 92.0f}, kGridView, kSlotSize, RebornManager::kShopColumns, look);

  // The row covers the whole box from its top left corner, so the buttons are placed in box
  // coordinates: y is 92 + 420 + 16 = 528, with buy at x 346 and done at x 614, 28 units apart.
  GameObject* row = GameObject::create("buttons", &box);
  topLeft(*row, {0.0f, 0.0f}, kShopSize);
  const float y = 92.0f + kGridView.y + 16.0f;
  m.buyButton = button(*row, "buy", "rebornshopping", {kShopSize.x * 0.5f - kButtonSize.x - 14.0f, y});
  m.doneButton = button(*row, "done", "rebornenter", {kShopSize.x * 0.5f + 14.0f, y});
  // Hidden until chooseOne finds a selected slot.
  m.buyButton->gameObject().setActive(false);
  m.buttonGroup = row;
  keyedChoices::addKeyLine(box, "rebornshopkeys");
  m.shopGroup = &box;
  box.setActive(false);
}

}  // namespace

// A second call while the panel stands returns the existing one, with its purchases and remaining
// merit. Without a player or stats nothing is built and the result is null.
RebornManager* RebornManager::open(GameObject& canvas, PlayerControllerv4* player) {
  if (GameObject* already = canvas.findChild(kName)) return already->get<RebornManager>();
  if (!player || !player->stats) return nullptr;
  const plainNote::built note = plainNote::make(canvas, kName, {{"rebornbegin", {}}});
  auto* manager = note.root->add<RebornManager>();
  manager->nonDependencyType = canvasManager::kRebirth;
  manager->noteGroup = note.root->findChild("box");
  manager->summary = note.text;
  // Button presses and finished lookups can come after the panel has gone, so the callbacks go
  // through this handle and do nothing once it is empty.
  const engine::Handle<RebornManager> handle(manager);
  if (!note.buttons.empty()) {
    manager->confirmButton = note.buttons[0];
    note.buttons[0]->onClick.setListener(*manager, [handle] {
      if (RebornManager* m = handle.get()) m->enterRebornShop();
    });
  }
  // Enter goes on; the note holds the keys, so Escape asks nothing over it
  // (the old life is over: there is no way back).
  if (GameObject* box = manager->noteGroup.get()) {
    auto* keys = box->add<keyedChoices>();
    keys->setButtons(note.buttons);
    keyedChoices::addKeyLine(*box, "rebornkeys");
  }
  buildShop(*manager, *note.root);
  // buildShop has to run first, as it creates doneButton.
  manager->doneButton->onClick.setListener(*manager, [handle] {
    if (RebornManager* m = handle.get()) m->reborn();
  });
  const PlayerStats& stats = *player->stats;
  const std::int64_t lifeMerit = stats.Merit ? stats.Merit->getTotalMerit(stats.properties) : 0;
  manager->rData.reincarnationKi = everythingDatabase::i ? everythingDatabase::i->currentYear() : 0;
  // The purse for the shop: merit already owned plus what this life earned, so 120 and 30 give
  // 150. It is worked out once here, and purchases then lower rData rather than the player's
  // stats.
  manager->rData.merittotal = stats.ownmerit + lifeMerit;
  const StaticTool::TextArguments values{
      {"age", std::to_string(stats.age)},
      {"name", stats.characterName},
      {"rebornnum", std::to_string(stats.rebornNum + 1)},
      {"lifemerit", StaticTool::numBeautify(static_cast<float>(lifeMerit), 4)},
      {"rebbornki", std::to_string(manager->rData.reincarnationKi)},
      {"merit", StaticTool::numBeautify(static_cast<float>(manager->rData.merittotal), 4)}};
  // The text has its own handle, so the line is kept in shown_ even if the text object is gone
  // when the lookup ends.
  const engine::Handle<engine::ui::Text> summaryText(note.text);
  StaticTool::setLocalOnText(
      "TASK", "rebornoption", manager,
      [handle, summaryText](const std::string& line) {
        if (RebornManager* m = handle.get()) m->shown_ = line;
        if (engine::ui::Text* t = summaryText.get()) t->setText(line);
      },
      values);
  return manager;
}

void RebornManager::updateMeritTxt() {
  const engine::Handle<RebornManager> self(this);
  // Copied now, so the line shows the merit as it stood at this call, whenever the word arrives.
  const std::int64_t left = rData.merittotal;
  StaticTool::setLocalOnText("UI", "merit", this, [self, left](const std::string& word) {
    RebornManager* m = self.get();
    if (!m) return;
    m->meritShown_ = StaticTool::coloring(word + ": " + StaticTool::numBeautify(static_cast<float>(left), 4), StaticTool::atkColor);
    if (engine::ui::Text* t = m->meritTxt.get()) t->setText(m->meritShown_);
  });
}

// Fills the list from nothing, with no slot marked as bought. The way back from creation therefore
// uses getBackToShop, which keeps the slots as they are.
void RebornManager::enterRebornShop() {
  updateMeritTxt();
  if (GameObject* note = noteGroup.get()) note->setActive(false);
  if (GameObject* shop = shopGroup.get()) shop->setActive(true);
  GameObject* parent = slotParent.get();
  if (!parent) return;
  // Old slots leave before new ones come, so focus positions count the new slots alone.
  engine::takeOutChildren(parent);
  std::vector<innateTrait> traits;
  if (const everythingDatabase* db = everythingDatabase::i) traits = db->innateTemplates();
  // Highest rank first. The stable sort keeps equal ranks in the database's order, and it works on
  // a copy, so the templates themselves stay as they were.
  std::stable_sort(traits.begin(), traits.end(), [](const innateTrait& a, const innateTrait& b) { return a.rank > b.rank; });
  const engine::Handle<RebornManager> self(this);
  for (size_t n = 0; n < traits.size(); ++n) {
    rebornShopSlotUI* slot = rebornShopSlotUI::build(*parent, "slot" + std::to_string(n), kSlotSize);
    slot->setInnateUIGeneral(traits[n]);
    // A chosen trait's tooltip stands over or under its slot, inside the
    // list: clear of the shop's heading and of the HUD around the shop.
    if (GameObject* viewport = parent->parent()) slot->tooltipFrame = &engine::ui::rectOf(*viewport);
    const engine::Handle<rebornShopSlotUI> tile(slot);
    // The toggle must come before chooseOne, which reads the slot's new isSelected to decide
    // whether the buy button shows. A bought slot ignores the press.
    slot->onChosen([self, tile] {
      RebornManager* m = self.get();
      rebornShopSlotUI* s = tile.get();
      if (!m || !s || !s->d || s->bought()) return;
      s->gotClickInGame();
      m->chooseOne(*s->d, *s);
    });
  }
  // Drops a choice left from an earlier filling, whose slot is no longer in the list.
  chooseNull();
  focus_ = 0;
  // One frame serves the whole shop: placeFocus moves it under whichever slot or button has the
  // focus.
  if (!focusFrame_)
    if (GameObject* shop = shopGroup.get()) focusFrame_ = focusFrame(*shop);
  placeFocus();
  shopOpenedFrame_ = engine::Time::frameCount();
  // The flag pairs this with the release in onDisable, so entering again does not take the keys
  // twice.
  if (!holdingKeys_)
    if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) {
      ui->holdKeys(*this);
      holdingKeys_ = true;
    }
}

// A second press on the same slot arrives here with isSelected false: the buy button hides, but
// chosen and chosenUi stay set. Code that acts on the choice must therefore also look at
// isSelected, as pressFocused does.
void RebornManager::chooseOne(const innateTrait& trait, rebornShopSlotUI& slot) {
  if (slot.bought()) return;
  if (rebornShopSlotUI* before = chosenUi.get(); before && before != &slot) before->disableSelect();
  chosenUi = engine::Handle<rebornShopSlotUI>(&slot);
  chosen = trait;
  engine::ui::Button* buy = buyButton.get();
  if (!buy) return;
  if (slot.isSelected) {
    buy->gameObject().setActive(true);
    const engine::Handle<RebornManager> self(this);
    // The listener keeps its own copy, because the reference points into the slot.
    const innateTrait shown = trait;
    buy->onClick.setListener(*this, [self, shown] {
      if (RebornManager* m = self.get()) m->tryBuy(shown);
    });
  } else {
    buy->gameObject().setActive(false);
  }
}

// Takes no merit itself. The note receives a callback that runs buy, and that callback answers
// false if this panel is gone by then.
void RebornManager::tryBuy(const innateTrait& trait) {
  canvasManager* ui = theHud();
  if (!ui) return;
  const engine::Handle<RebornManager> self(this);
  ui->setNote([self, trait](notification& note) {
    note.setBuyInnate(trait, [self](std::int64_t amount) {
      RebornManager* m = self.get();
      return m && m->buy(amount);
    }, "buyinnate", "merit");
  });
}

// The amount is not used: one trait is bought at the slot's own price. The trait comes from chosen
// rather than from the note, and the result is false when there is no choice or too little merit.
bool RebornManager::buy(std::int64_t) {
  rebornShopSlotUI* slot = chosenUi.get();
  if (!chosen || !slot) return false;
  // Payment comes before any mark on the slot, and a refusal changes nothing: with 40 merit and a
  // price of 50 the total stays 40 and the slot stays chosen.
  const std::string answer = takeMerit(slot->price);
  if (answer == "notenoughmerit") {
    if (canvasManager* ui = theHud()) ui->setNote([answer](notification& note) { note.setInform(answer); });
    return false;
  }
  slot->showBought();
  slot->disableSelect();
  // Must precede chooseNull, which empties chosen.
  bougth.push_back(*chosen);
  chooseNull();
  return true;
}

// A price equal to the total is accepted and leaves 0. The refusal string also serves buy as the
// text key of its notice, so both places must use the same word.
std::string RebornManager::takeMerit(std::int64_t price) {
  if (rData.merittotal < price) return "notenoughmerit";
  rData.merittotal -= price;
  updateMeritTxt();
  return "none";
}

// Leaves the slot's own look alone. Callers that drop a selected slot call disableSelect on it as
// well, or it would stay painted as chosen.
void RebornManager::chooseNull() {
  TooltipScreenSpaceUI::HideTooltip_Static();
  chosen.reset();
  chosenUi = {};
  if (engine::ui::Button* buy = buyButton.get()) {
    buy->onClick.removeAllListeners();
    buy->gameObject().setActive(false);
  }
}

void RebornManager::reborn() {
  TooltipScreenSpaceUI::HideTooltip_Static();
  // With the shop inactive, update stops reading keys, so arrows and Enter do not move or buy
  // behind the creation panel.
  if (GameObject* shop = shopGroup.get()) shop->setActive(false);
  // Creation's own container is this panel: when it enters the new life it
  // closes the whole of it.
  if (!creationPanel) {
    newCharManager* made = newCharManager::build(gameObject());
    const engine::Handle<RebornManager> self(this);
    made->backAction = [self] {
      if (RebornManager* m = self.get()) m->getBackToShop();
    };
    creationPanel = made;
  }
  newCharManager* creation = creationPanel.get();
  if (!creation) return;
  creation->gameObject().setActive(true);
  const everythingDatabase* db = everythingDatabase::i;
  const SaveLoadSystem* saves = db ? db->saveLoad.get() : nullptr;
  // Runs on each visit, so traits bought after coming back, and the merit left, reach creation
  // too. Without a database or a save system the slot name falls back to "save0".
  creation->setNewChar(saves ? saves->currentSave : std::string("save0"), false, bougth, rData);
}

void RebornManager::getBackToShop() {
  if (GameObject* shop = shopGroup.get()) shop->setActive(true);
  if (newCharManager* creation = creationPanel.get()) creation->gameObject().setActive(false);
  // Keeps a key pressed in this same frame from also acting on the shop.
  shopOpenedFrame_ = engine::Time::frameCount();
}

// Inactive children and those being destroyed are left out. focus_ is an index into this list, so
// its order is the order the keyboard walks.
std::vector<rebornShopSlotUI*> RebornManager::slots() const {
  std::vector<rebornShopSlotUI*> all;
  if (GameObject* parent = slotParent.get())
    for (int n = 0; n < parent->childCount(); ++n)
      if (GameObject* child = parent->child(n); child->activeSelf() && !child->isDestroying())
        if (auto* slot = child->get<rebornShopSlotUI>()) all.push_back(slot);
  return all;
}

// focus_ runs from 0 to count - 1 over the slots, and count itself means the done button. With 4
// columns and 10 slots, Down from 7 gives 11 and lands on the button, and Up from there goes to (9
// / 4) * 4 = 8, the first slot of the last row. Left and Right run on across row ends, and steps
// past either end are clamped. With no slots the button holds the focus.
void RebornManager::moveFocus(int dx, int dy) {
  const int count = static_cast<int>(slots().size());
  if (focus_ == count) {
    // From the button, Up goes back to the last row.
    if (dy < 0 && count > 0) focus_ = std::clamp(((count - 1) / kShopColumns) * kShopColumns, 0, count - 1);
  } else {
    const int next = focus_ + dx + dy * kShopColumns;
    if (dy > 0 && next >= count)
      focus_ = count;
    else
      focus_ = std::clamp(next, 0, std::max(0, count - 1));
  }
  placeFocus();
}

void RebornManager::placeFocus() {
  GameObject* frame = focusFrame_.get();
  if (!frame) return;
  const std::vector<rebornShopSlotUI*> all = slots();
  GameObject* target = focus_ < static_cast<int>(all.size()) ? &all[static_cast<size_t>(focus_)]->gameObject()
                                                              : (doneButton ? &doneButton->gameObject() : nullptr);
  if (!target) return;
  frame->setParent(target, false);
  engine::ui::rectOf(*frame).stretchToParent();
  // The frame is already counted among the children here, so this makes it the last one, drawn
  // over the others.
  frame->setSiblingIndex(target->childCount() - 1);
  // Keep the row in view.
  GameObject* grid = slotParent.get();
  // The scroll rect sits two levels above the slots: grid, viewport, view. If a link is missing
  // the focus still moves, without scrolling.
  GameObject* viewport = grid ? grid->parent() : nullptr;
  GameObject* view = viewport ? viewport->parent() : nullptr;
  auto* scroll = view ? view->get<engine::ui::ScrollRect>() : nullptr;
  // Rounds up, so a partly filled last row counts: 10 slots in 4 columns make 3 rows.
  const int rows = (static_cast<int>(all.size()) + kShopColumns - 1) / kShopColumns;
  if (!scroll || rows <= kRowsInView || focus_ >= static_cast<int>(all.size())) return;
  const int row = focus_ / kShopColumns;
  // The share of the scroll range that puts the focused row at the bottom of the view. With 8
  // rows, rows 0 to 4 give 0, row 6 gives 2 / 3 and row 7 gives 1. The scroll position is 1 at the
  // top of the list, hence the inversion.
  const float top = std::clamp(static_cast<float>(row - kRowsInView + 1) / static_cast<float>(rows - kRowsInView), 0.0f, 1.0f);
  scroll->setVerticalNormalizedPosition(1.0f - top);
}

// Enter works in two steps: the first press goes to the slot as a click would, and a second one on
// the slot now selected asks to buy. After a purchase chosenUi is empty, so a bought slot does not
// reach the buying branch.
void RebornManager::pressFocused() {
  const std::vector<rebornShopSlotUI*> all = slots();
  if (focus_ >= static_cast<int>(all.size())) {
    if (engine::ui::Button* done = doneButton.get()) done->press();
    return;
  }
  rebornShopSlotUI* slot = all[static_cast<size_t>(focus_)];
  if (slot == chosenUi.get() && slot->isSelected && chosen) {
    tryBuy(*chosen);
    return;
  }
  slot->press();
}

void RebornManager::onDisable() {
  if (holdingKeys_)
    if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->releaseKeys(*this);
  // Cleared even when there is no UI system, so the next entry to the shop asks for the keys
  // again.
  holdingKeys_ = false;
}

void RebornManager::update() {
  const GameObject* shop = shopGroup.get();
  if (!shop || !shop->activeInHierarchy()) return;
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::current();
  // While something else holds the keys, the shop leaves them alone.
  if (ui && ui->keyHolder() != this) return;
  // The key that opened the shop is not its answer.
  if (engine::Time::frameCount() == shopOpenedFrame_) return;
  const engine::Input* input = engine::Input::current();
  if (!input) return;
  if (input->rawKeyDown(engine::Key::left)) moveFocus(-1, 0);
  if (input->rawKeyDown(engine::Key::right)) moveFocus(1, 0);
  if (input->rawKeyDown(engine::Key::up)) moveFocus(0, -1);
  if (input->rawKeyDown(engine::Key::down)) moveFocus(0, 1);
  if (input->rawKeyDown(engine::Key::enter)) pressFocused();
  // Escape drops the current choice and leaves the shop open; with nothing chosen it has no
  // effect.
  if (input->rawKeyDown(engine::Key::escape))
    if (rebornShopSlotUI* slot = chosenUi.get()) {
      slot->disableSelect();
      chooseNull();
    }
}
