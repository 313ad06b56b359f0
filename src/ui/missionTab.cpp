#include "ui/missionTab.h"

#include <algorithm>
#include <utility>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "world/TaskMission.h"

namespace {

constexpr int kKindChild = 1, kTitleChild = 2, kMarkChild = 4;
constexpr engine::Vec2 kSlotSize{680.0f, 64.0f};
constexpr float kKindWidth = 150.0f;
constexpr engine::Vec2 kMarkSize{120.0f, 30.0f};
const engine::Color kMarkBack = engine::Color::fromBytes(60, 110, 70);

// A slot: the entry with its kind text, then the title, a spare child and the mark box.
engine::GameObject* missionSlot(engine::GameObject* parent) {
  engine::GameObject* slot = menuPage::entry(parent, kSlotSize);
  if (!slot) return nullptr;
  slot->name = "missionSlot";
  if (engine::ui::Text* kind = menuPage::entryText(*slot)) {
    menuPage::topLeft(kind->gameObject(), {10.0f, 4.0f}, {kKindWidth, kSlotSize.y - 8.0f});
    kind->fontSize = 14;
    kind->color = menuPage::kGold;
  }
  engine::ui::Text* title = engine::ui::createText(slot, "title", "", 17, engine::ui::TextAnchor::middleLeft);
  menuPage::topLeft(title->gameObject(), {kKindWidth + 20.0f, 4.0f},
                    {kSlotSize.x - kKindWidth - kMarkSize.x - 40.0f, kSlotSize.y - 8.0f});
  title->color = menuPage::kInk;
  title->raycastTarget = false;
  title->wrap = false;
  engine::GameObject::create("spare", slot);
  engine::GameObject* box = engine::GameObject::create("markBox", slot);
  menuPage::topLeft(*box, {kSlotSize.x - kMarkSize.x - 10.0f, (kSlotSize.y - kMarkSize.y) / 2.0f}, kMarkSize);
  auto* back = box->add<engine::ui::Image>();
  back->color = kMarkBack;
  back->raycastTarget = false;
  engine::ui::Text* mark = engine::ui::createText(box, "mark", "", 14, engine::ui::TextAnchor::middleCenter);
  engine::ui::rectOf(mark->gameObject()).stretchToParent();
  mark->color = menuPage::kInk;
  mark->raycastTarget = false;
  mark->wrap = false;
  box->setActive(false);
  return slot;
}

engine::ui::Text* textOf(engine::GameObject* slot, int child) {
  engine::GameObject* object = slot ? slot->child(child) : nullptr;
  return object ? object->get<engine::ui::Text>() : nullptr;
}

engine::ui::Text* markOf(engine::GameObject* slot) {
  engine::GameObject* box = slot ? slot->child(kMarkChild) : nullptr;
  return textOf(box, 0);
}

void showMark(engine::GameObject* slot, const std::string& key) {
  engine::GameObject* box = slot ? slot->child(kMarkChild) : nullptr;
  if (!box) return;
  box->setActive(!key.empty());
  if (engine::ui::Text* mark = markOf(slot); mark && !key.empty()) StaticTool::setLocalOnText("UI", key, mark);
}

PlayerControllerv4* thePlayer() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

}  // namespace

missionTab& missionTab::of(canvasManager& ui) {
  if (missionTab* tab = ui.gameObject().get<missionTab>()) return *tab;
  return *ui.gameObject().add<missionTab>();
}

std::string missionTab::titleTable(const TaskMission& t) {
  if (t.getIsmain()) return "TASK";
  const auto& subs = t.kpSetting.subMission;
  return !subs.empty() && subs.front().subMType == killpickSubType::killEnemy ? "enemy" : "Item";
}

void missionTab::buildPage(engine::GameObject& page) {
  taskPre = missionSlot;
  charTaskContainer = menuPage::scrollList(page, "charTaskContainer", {0.0f, 0.0f}, {kSlotSize.x + 20.0f, 440.0f},
                                           kSlotSize, 1);
  taskInfoText = menuPage::textBox(page, "taskInfo", {710.0f, 0.0f}, {430.0f, 360.0f}, 16);
}

std::vector<engine::GameObject*> missionTab::filledSlots() const {
  std::vector<engine::GameObject*> out;
  const engine::GameObject* list = charTaskContainer.get();
  const int shown = list ? std::min(list->childCount(), static_cast<int>(tM.size())) : 0;
  for (int n = 0; n < shown; ++n) out.push_back(list->child(n));
  return out;
}

canvasManager* missionTab::ui() const { return gameObject().get<canvasManager>(); }

void missionTab::setTASK() {
  canvasManager* canvas = ui();
  if (!canvas) return;
  canvas->currentInfoText = taskInfoText;
  canvas->currentContainer = charTaskContainer;
  if (engine::GameObject* list = charTaskContainer.get()) StaticTool::resetScrollRect(*list);
  PlayerControllerv4* player = thePlayer();
  if (!player || !player->stats) {
    setTaskListAndDetail(kSlotKind, {});
    return;
  }
  player->stats->sortTaskInv();
  setTaskListAndDetail(kSlotKind, player->stats->taskinv);
}

void missionTab::setTaskListAndDetail(int st, taskList list) {
  canvasManager* canvas = ui();
  if (!canvas) return;
  tM = std::move(list);
  engine::GameObject* container = canvas->currentContainer.get();
  const int existing = container ? container->childCount() : 0;
  const int n = std::max(static_cast<int>(tM.size()), existing);
  bool displayed = false;
  for (int i = 0; i < n && container; ++i) {
    engine::GameObject* slot = i < existing ? container->child(i) : (taskPre ? taskPre(container) : nullptr);
    if (!slot) continue;
    const bool empty = i >= static_cast<int>(tM.size());
    const std::shared_ptr<TaskMission> t = empty ? nullptr : tM[static_cast<size_t>(i)];
    if (setTaskSlot(st, slot, t, empty, displayed)) displayed = true;
  }
  if (displayed) return;
  engine::Log::info("not displayed");
  if (engine::ui::Text* box = canvas->currentInfoText.get()) StaticTool::setLocalOnText("UI", "chooseone", box);
}

bool missionTab::setTaskSlot(int st, engine::GameObject* mSlot, std::shared_ptr<TaskMission> t, bool isEmpty,
                             bool isDisplay) {
  canvasManager* canvas = ui();
  if (!mSlot || !canvas) return false;
  auto* button = mSlot->get<engine::ui::Button>();
  if (button) {
    button->onClick.removeAllListeners();
    if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
  }
  engine::ui::Text* kind = textOf(mSlot, kKindChild);
  engine::ui::Text* title = textOf(mSlot, kTitleChild);
  if (isEmpty || !t) {
    if (kind) kind->setText("---");
    if (title) title->setText("-------");
    showMark(mSlot, "");
    return false;
  }
  const auto shape = static_cast<canvasManager::SelectedSpriteType>(st);
  const engine::Handle<canvasManager> self(canvas);
  const engine::Handle<engine::GameObject> slot(mSlot);
  if (button)
    button->onClick.addListener(*this, [self, slot, t, shape] {
      if (canvasManager* c = self.get()) c->printINFO(t, slot.get(), shape, true);
    });
  if (!isDisplay) canvas->printINFO(t, mSlot, shape, true);
  if (kind) {
    if (t->getIsmain()) {
      StaticTool::setLocalOnText("TASK", "main", kind);
    } else {
      const int level = t->level;
      const engine::Handle<engine::ui::Text> k(kind);
      StaticTool::setLocalOnText("TASK", "side", canvas, [k, level](const std::string& side) {
        if (engine::ui::Text* text = k.get()) text->setText(side + "\nLevel: " + std::to_string(level));
      });
    }
  }
  if (title) StaticTool::setLocalOnText(titleTable(*t), t->dialog.getLine(0), title);
  if (t->getIsCompleted())
    showMark(mSlot, "complete");
  else if (canvas->getCurrentPanel() == canvasManager::kSubMission && t->taken)
    showMark(mSlot, "taken");
  else
    showMark(mSlot, "");
  return true;
}

void missionTab::takeAMission(const std::shared_ptr<TaskMission>& t) {
  PlayerControllerv4* player = thePlayer();
  if (!t || !player) return;
  auto copy = std::make_shared<TaskMission>(*t);
  copy->taken = true;
  player->takeTask(copy);
}

void missionTab::completeMission(const std::shared_ptr<TaskMission>& t) {
  PlayerControllerv4* player = thePlayer();
  if (t && player) t->rewarding(nullptr, player);
}

void missionTab::abandonTask(std::shared_ptr<TaskMission> t, bool needNote, bool approve) {
  canvasManager* canvas = ui();
  if (!t || !canvas) return;
  if (needNote) {
    const engine::Handle<missionTab> self(this);
    canvas->setNote([self, t](notification& n) {
      n.setAbandonTask(t, [self](std::shared_ptr<TaskMission> task, bool, bool approved) {
        if (missionTab* tab = self.get()) tab->abandonTask(std::move(task), false, approved);
      });
    });
    return;
  }
  if (!approve) return;
  if (PlayerControllerv4* player = thePlayer()) player->removeTask(*t);
  canvas->setCharPanel(canvas->currentTab, false);
}
