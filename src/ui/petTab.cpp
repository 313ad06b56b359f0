#include "ui/petTab.h"

#include <algorithm>

#include "characters/EnemyDatabase.h"
#include "characters/PetStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/enemyData.h"
#include "engine/core/TakeOutChildren.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"

namespace {

constexpr engine::Vec2 kEntrySize{340.0f, 70.0f};
constexpr float kSlot = 60.0f;
constexpr float kEmptyAlpha = 0.3f;

const enemyData* kindOf(const PetStats& pet) {
  everythingDatabase* db = everythingDatabase::i;
  EnemyDatabase* enemies = db ? db->enemyDatabase.get() : nullptr;
  return enemies ? enemies->getEnemyData(pet.index) : nullptr;
}

engine::ui::Text* textAt(engine::GameObject* entry, int child) {
  engine::GameObject* o = entry ? entry->child(child) : nullptr;
  return o ? o->get<engine::ui::Text>() : nullptr;
}

}  // namespace

petTab& petTab::of(canvasManager& ui) {
  if (petTab* tab = ui.gameObject().get<petTab>()) return *tab;
  return *ui.gameObject().add<petTab>();
}

canvasManager* petTab::ui() const { return gameObject().get<canvasManager>(); }

std::string petTab::speciesKey(const PetStats& pet) {
  const enemyData* kind = kindOf(pet);
  return kind ? kind->enemyName : std::string();
}

void petTab::buildPage(engine::GameObject& page) {
  canvasManager* canvas = ui();
  const auto slotPre = canvas ? canvas->itemPre : nullptr;
  petSlotPre = [slotPre](engine::GameObject* parent) -> engine::GameObject* {
    if (!parent || !slotPre) return nullptr;
    engine::GameObject* entry = engine::GameObject::create("petEntry", parent);
    engine::ui::rectOf(*entry).sizeDelta = kEntrySize;
    engine::GameObject* slot = slotPre(entry);
    if (slot) menuPage::topLeft(*slot, {4.0f, (kEntrySize.y - kSlot) / 2.0f}, {kSlot, kSlot});
    engine::ui::Text* brief = engine::ui::createText(entry, "brief", "", 15, engine::ui::TextAnchor::middleLeft);
    menuPage::topLeft(brief->gameObject(), {kSlot + 14.0f, 4.0f}, {kEntrySize.x - kSlot - 90.0f, kEntrySize.y - 8.0f});
    brief->color = menuPage::kInk;
    brief->raycastTarget = false;
    brief->wrap = false;
    engine::ui::Text* level = engine::ui::createText(entry, "level", "", 15, engine::ui::TextAnchor::middleRight);
    menuPage::topLeft(level->gameObject(), {kEntrySize.x - 76.0f, 4.0f}, {70.0f, kEntrySize.y - 8.0f});
    level->color = menuPage::kGold;
    level->raycastTarget = false;
    level->wrap = false;
    return entry;
  };
  petinvFull = menuPage::caption(page, "petinvFull", "", {0.0f, 0.0f}, {700.0f, 26.0f});
  petContainer = menuPage::scrollList(page, "petContainer", {0.0f, 30.0f}, {2.0f * kEntrySize.x + 20.0f, 410.0f},
                                      kEntrySize, 2);
  petInfoTxt = menuPage::textBox(page, "petInfo", {710.0f, 0.0f}, {430.0f, 360.0f}, 15);
}

void petTab::setPETINV() {
  canvasManager* canvas = ui();
  if (!canvas) return;
  canvas->resetSelected(canvas->selectedTargetable, canvas->previousTargetableSpriteType);
  if (engine::ui::Text* box = petInfoTxt.get()) box->setText("");
  canvas->currentInfoText = petInfoTxt;
  canvas->disablePanelButtons(canvasManager::kDetailOffset);
  const std::shared_ptr<CharacterStats> owner = canvas->stats;
  std::vector<std::shared_ptr<PetStats>> pets;
  if (owner)
    if (const auto sorted = owner->petInv.sortedList())
      for (const auto& pet : *sorted)
        if (pet) pets.push_back(pet);
  setPetStatsList(petContainer.get(), pets);
  if (engine::ui::Text* full = petinvFull.get()) {
    const int capacity = owner ? owner->getPetInvCapacity() : 0;
    const bool isFull = owner && owner->isPetInvFull();
    const engine::Handle<engine::ui::Text> handle(full);
    StaticTool::setLocalOnText("UI", "invstatus", canvas, [handle](const std::string& text) {
      if (engine::ui::Text* t = handle.get()) t->setText(text);
    }, engine::TextArguments{{"rate", std::to_string(pets.size()) + "/" + std::to_string(capacity)},
                             {"check", isFull ? "!" : ""}});
  }
}

void petTab::setPetStatsList(engine::GameObject* container, const std::vector<std::shared_ptr<PetStats>>& pets) {
  if (!container || !petSlotPre) return;
  engine::takeOutChildren(container);
  const int n = std::max(kLeastEntries, static_cast<int>(pets.size()));
  bool displayed = false;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* entry = petSlotPre(container);
    const std::shared_ptr<PetStats> pet = i < static_cast<int>(pets.size()) ? pets[static_cast<size_t>(i)] : nullptr;
    if (setPetSlot(entry, pet, !displayed)) displayed = true;
  }
  StaticTool::resetScrollRect(*container);
}

bool petTab::setPetSlot(engine::GameObject* entry, const std::shared_ptr<PetStats>& pet, bool display) {
  canvasManager* canvas = ui();
  engine::GameObject* slot = entry ? entry->child(0) : nullptr;
  if (!slot || !canvas) return false;
  engine::GameObject* buttonObject = slot->child(0);
  engine::GameObject* back = slot->child(1);
  engine::GameObject* icon = slot->child(2);
  engine::GameObject* mark = slot->child(3);
  engine::ui::Text* brief = textAt(entry, 1);
  engine::ui::Text* level = textAt(entry, 2);
  if (!pet) {
    if (auto* image = back ? back->get<engine::ui::Image>() : nullptr) image->color = engine::Color(1, 1, 1, kEmptyAlpha);
    if (icon) icon->setActive(false);
    if (mark) mark->setActive(false);
    if (brief) brief->setText("----\n----");
    if (level) level->setText("---");
    return false;
  }
  const engine::Handle<canvasManager> self(canvas);
  const engine::Handle<engine::GameObject> selected(buttonObject);
  if (auto* button = buttonObject ? buttonObject->get<engine::ui::Button>() : nullptr)
    button->onClick.setListener(*this, [self, pet, selected] {
      if (canvasManager* c = self.get())
        c->printTargetableINFO(pet, selected.get(), canvasManager::SelectedSpriteType::square, true);
    });
  if (icon) {
    icon->setActive(true);
    if (auto* image = icon->get<engine::ui::Image>()) {
      const enemyData* kind = kindOf(*pet);
      image->sprite = kind ? kind->avatar : nullptr;
    }
    if (engine::GameObject* amount = icon->child(0)) amount->setActive(false);
  }
  if (mark) mark->setActive(pet->equiped);
  if (level) level->setText("LV" + std::to_string(pet->lv));
  if (brief) {
    const engine::Handle<engine::ui::Text> handle(brief);
    const std::string name = pet->characterName;
    const int innate = pet->innate;
    const std::string innateColour = StaticTool::rankColor[static_cast<size_t>(std::clamp(innate, 0, 7))];
    auto write = [handle, innate, innateColour](const std::string& shownName) {
      StaticTool::setLocalOnText("stat", "t" + std::to_string(innate), [handle, shownName, innateColour](const std::string& label) {
        if (engine::ui::Text* t = handle.get()) t->setText(shownName + "\n-" + StaticTool::coloring(label, innateColour));
      });
    };
    if (!name.empty())
      write(name);
    else
      StaticTool::setLocalOnText("enemy", speciesKey(*pet), write);
  }
  if (display) canvas->printTargetableINFO(pet, buttonObject, canvasManager::SelectedSpriteType::square, true);
  return true;
}

std::vector<engine::GameObject*> petTab::filledEntries() const {
  std::vector<engine::GameObject*> out;
  const engine::GameObject* list = petContainer.get();
  for (int n = 0; list && n < list->childCount(); ++n) {
    engine::GameObject* entry = list->child(n);
    engine::GameObject* slot = entry->child(0);
    engine::GameObject* icon = slot ? slot->child(2) : nullptr;
    if (!entry->isDestroying() && icon && icon->activeSelf()) out.push_back(slot->child(0));
  }
  return out;
}
