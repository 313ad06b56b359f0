/*
 * Builds the HUD's row of skill and item slots and keeps it in step with what the player has
 * equipped. `build` lays out the slots once, `init` ties the bar to the player, the canvas manager
 * and the dialog events, and `resetUIBar` fills the slots and restarts the `coolDown` routine.
 * That routine redraws overlays and countdowns on a fixed tick and skips its work while `onD` is
 * set. Slots are found by child position, skills before items, so `atk`, `item`, `coolDownPanelL`
 * and `textML` all depend on that order.
 */
#include "panels/equipedUIBar.h"

#include <array>
#include <string>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kSlotSize = 56.0f;
constexpr float kSlotGap = 6.0f;
// Between the last skill slot and the first item slot.
constexpr float kGroupGap = 18.0f;
// The bar's centre, left of the screen's so that the attack controls at the
// lower right stay clear.
constexpr float kBarCentreX = -90.0f;
constexpr float kBarBottom = 14.0f;
constexpr int kKeyFontSize = 15;
constexpr int kCountFontSize = 16;
constexpr int kAmountFontSize = 13;

// Positions in which buildSlot creates a slot's children. Creating a child earlier or later there
// shifts every lookup by these numbers.
constexpr int kPlateChild = 0, kIconChild = 1, kOverlayChild = 2, kTextChild = 3, kFrameChild = 4;

// The key labels of the skill slots and of the item slots, from the table "UI".
constexpr std::array<const char*, StaticTool::equipedActiveSkillNum> kKeyLabels = {"barkeyq", "barkeye", "barkeyr",
                                                                                   "barkeyt"};
constexpr std::array<const char*, StaticTool::equipedItemNum> kItemKeyLabels = {"barkey1", "barkey2", "barkey3",
                                                                                "barkey4"};

// An empty child covering the whole parent, ready to take a graphic.
GameObject* filled(GameObject& parent, const char* name) {
  GameObject* object = GameObject::create(name, &parent);
  engine::ui::rectOf(*object).stretchToParent();
  return object;
}

// Images ignore presses unless asked, so plate, icon and overlay do not take the click meant for
// the frame's button.
engine::ui::Image* image(GameObject& object, Color color, bool takesPresses = false) {
  auto* picture = object.add<engine::ui::Image>();
  picture->color = color;
  picture->raycastTarget = takesPresses;
  return picture;
}

engine::ui::Text* label(GameObject& parent, const char* name, int size, engine::ui::TextAnchor anchor, Color color) {
  engine::ui::Text* text = engine::ui::createText(&parent, name, "", size, anchor);
  text->color = color;
  text->wrap = false;
  return text;
}

// Makes one slot whose left edge is `x` units from the bar's left. The children must be created as
// plate, icon, overlay, text, frame, because the k...Child numbers count on that order.
void buildSlot(GameObject& bar, int index, float x, bool skill) {
  GameObject* slot = GameObject::create((skill ? "skill" : "item") + std::to_string(index), &bar);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*slot);
  rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.pivot = {0.0f, 0.0f};
  rect.anchoredPosition = {x, 0.0f};
  rect.sizeDelta = {kSlotSize, kSlotSize};

  GameObject* plate = filled(*slot, "plate");
  image(*plate, Color(0.07f, 0.07f, 0.1f, 0.72f));
  // An index past the label table gives null, and the slot is then built without a key label.
  const char* keyLabel = skill ? (index < static_cast<int>(kKeyLabels.size()) ? kKeyLabels[static_cast<size_t>(index)] : nullptr)
                               : (index < static_cast<int>(kItemKeyLabels.size()) ? kItemKeyLabels[static_cast<size_t>(index)] : nullptr);
  if (keyLabel) {
    // The key stands over the slot, clear of the frame and the icon.
    engine::ui::Text* key = label(*plate, "key", kKeyFontSize, engine::ui::TextAnchor::lowerCenter,
                                  Color(1.0f, 0.95f, 0.75f));
    key->bold = true;
    engine::ui::RectTransform& keyRect = engine::ui::rectOf(key->gameObject());
    // Anchored to the plate's top edge with the pivot at its own bottom, the label starts 1 unit
    // above the plate and is 18 units high.
    keyRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    keyRect.pivot = {0.5f, 0.0f};
    keyRect.anchoredPosition = {0.0f, 1.0f};
    keyRect.sizeDelta = {0.0f, 18.0f};
    StaticTool::setLocalOnText("UI", keyLabel, key);
  }

  GameObject* icon = GameObject::create("icon", slot);
  engine::ui::RectTransform& iconRect = engine::ui::rectOf(*icon);
  iconRect.stretchToParent();
  // A margin of 6 on each side leaves a 44 by 44 icon in the 56 unit slot.
  iconRect.setOffsetMin({6.0f, 6.0f});
  iconRect.setOffsetMax({-6.0f, -6.0f});
  image(*icon, Color::white())->preserveAspect = true;
  // The amount is the icon's first child: resetUIBar reads it as child 0, and it disappears
  // together with the icon.
  if (!skill) {
    engine::ui::Text* amount = label(*icon, "amount", kAmountFontSize, engine::ui::TextAnchor::lowerRight,
                                     Color(0.98f, 0.97f, 0.9f));
    engine::ui::rectOf(amount->gameObject()).setOffsetMin({0.0f, -4.0f});
  }
  // An icon stays hidden until resetUIBar finds something for the slot.
  icon->setActive(false);

  // Scaled along y from its bottom: the dark part is the cooldown left.
  GameObject* overlay = filled(*slot, "cooldown");
  engine::ui::rectOf(*overlay).pivot = {0.5f, 0.0f};
  image(*overlay, Color(0.0f, 0.0f, 0.0f, 0.62f));
  overlay->setActive(false);

  engine::ui::Text* count = label(*slot, "countdown", kCountFontSize, engine::ui::TextAnchor::middleCenter,
                                  Color(1.0f, 1.0f, 1.0f));
  count->bold = true;
  count->gameObject().setActive(false);

  GameObject* frame = filled(*slot, "frame");
  // The one image of the slot that takes presses, since it carries the button.
  engine::ui::Image* frameImage = image(*frame, Color::white(), true);
  frameImage->type = engine::ui::Image::Type::sliced;
  frameImage->setSprite(engine::SpriteLibrary::shared().sprite(equipedUIBar::kFrameSprite));
  auto* button = frame->add<engine::ui::Button>();
  button->targetGraphic = engine::Handle<engine::ui::Graphic>(frameImage);
}

// Passes null through, so callers can chain it onto a child lookup that may fail.
engine::ui::Image* imageOf(GameObject* object) { return object ? object->get<engine::ui::Image>() : nullptr; }

}  // namespace

equipedUIBar* equipedUIBar::build(GameObject& canvas) {
  constexpr int skills = StaticTool::equipedActiveSkillNum;
  constexpr int items = StaticTool::equipedItemNum;
  // Each group has one gap fewer than its slots, hence the minus 2. With four skills and four
  // items: 8 * 56 + 6 * 6 + 18 = 502.
  const float width = (skills + items) * kSlotSize + (skills + items - 2) * kSlotGap + kGroupGap;
  GameObject* bar = GameObject::create(kName, &canvas);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*bar);
  rect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect.pivot = {0.5f, 0.0f};
  rect.anchoredPosition = {kBarCentreX, kBarBottom};
  rect.sizeDelta = {width, kSlotSize};
  float x = 0.0f;
  for (int n = 0; n < skills; ++n, x += kSlotSize + kSlotGap) buildSlot(*bar, n, x, true);
  // The loop has already added a normal gap after the last skill, so only the difference is added.
  // With four skills x is 248, becomes 260, and the first item starts 18 after the last skill's
  // right edge at 242.
  x += kGroupGap - kSlotGap;
  for (int n = 0; n < items; ++n, x += kSlotSize + kSlotGap) buildSlot(*bar, n, x, false);
  return bar->add<equipedUIBar>();
}

// The index counts skills and items together, in the order build made them; anything out of range
// gives null.
engine::GameObject* equipedUIBar::slot(int index) const {
  return index >= 0 && index < gameObject().childCount() ? gameObject().child(index) : nullptr;
}

int equipedUIBar::skillSlotCount() const { return StaticTool::equipedActiveSkillNum; }

// Goes through the slot's button, so the listeners set by resetUIBar run just as for a click. True
// means that the button was pressed, not that the item was used.
bool equipedUIBar::pressItem(int n) {
  if (n < 0 || n >= static_cast<int>(item.size()) || !item[static_cast<size_t>(n)]) return false;
  GameObject* s = slot(static_cast<int>(atk.size()) + n);
  GameObject* frame = s ? s->child(kFrameChild) : nullptr;
  auto* button = frame ? frame->get<engine::ui::Button>() : nullptr;
  if (!button) return false;
  button->press();
  return true;
}

// ---- Set-up ----------------------------------------------------------------------

void equipedUIBar::init(PlayerControllerv4* p, canvasManager* cm) {
  player = engine::Handle<PlayerControllerv4>(p);
  cM = engine::Handle<canvasManager>(cm);
  if (everythingDatabase* central = everythingDatabase::i) {
    // Unsubscribing first keeps a repeated init from registering the handler twice.
    central->playerReplaced.unsubscribe(this, &equipedUIBar::updatePlayer);
    central->playerReplaced.subscribe(this, &equipedUIBar::updatePlayer);
  }
  // Both lists are indexed by slot number. A missing overlay or text still adds an empty handle,
  // so that later slots keep their places.
  coolDownPanelL.clear();
  textML.clear();
  for (int n = 0; n < gameObject().childCount(); ++n) {
    GameObject* s = gameObject().child(n);
    GameObject* overlay = s->child(kOverlayChild);
    GameObject* text = s->child(kTextChild);
    coolDownPanelL.emplace_back(overlay);
    textML.emplace_back(text ? text->get<engine::ui::Text>() : nullptr);
  }
  // Slot 0's look becomes the unlit look that drawFrame restores on every slot, so init has to run
  // while that slot is unlit.
  if (engine::ui::Image* frame = imageOf(slot(0) ? slot(0)->child(kFrameChild) : nullptr)) {
    dSprite = frame->sprite;
    cSprite = frame->color;
  }
  // An inactive bar starts nothing here; with `cM` now set, onEnable starts the routine later.
  if (gameObject().activeInHierarchy()) startRoutine(waitForDialogManager(), "waitForDialogManager");
}

// The button listeners read `player` at the moment of the press, so changing the handle is enough
// and the slots need no rebuild.
void equipedUIBar::updatePlayer() {
  const everythingDatabase* central = everythingDatabase::i;
  player = engine::Handle<PlayerControllerv4>(central ? central->getPlayer() : nullptr);
}

// Before init has set `cM` there is nothing to listen to, so an early enable does nothing.
void equipedUIBar::onEnable() {
  if (cM) startRoutine(waitForDialogManager(), "waitForDialogManager");
}

// The bar may come up before the dialog manager exists. Subscribing waits for it; when it is
// already there, the routine goes on without suspending.
engine::Routine equipedUIBar::waitForDialogManager() {
  if (!DialogManagerv2::ins) co_await engine::until([] { return DialogManagerv2::ins != nullptr; });
  listen(true);
}

// Removes the subscriptions before adding them, so repeated calls leave one of each. Dialogs and
// menus share the same two handlers, which is why offDialog has to check for both.
void equipedUIBar::listen(bool on) {
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  canvasManager* ui = cM.get();
  if (dialogs) {
    dialogs->onDialog.unsubscribe(this, &equipedUIBar::onDialog);
    dialogs->offDialog.unsubscribe(this, &equipedUIBar::offDialog);
  }
  if (ui) {
    ui->onUI.unsubscribe(this, &equipedUIBar::onDialog);
    ui->offUI.unsubscribe(this, &equipedUIBar::offDialog);
  }
  listening_ = on;
  if (!on) return;
  if (dialogs) {
    dialogs->onDialog.subscribe(this, &equipedUIBar::onDialog);
    dialogs->offDialog.subscribe(this, &equipedUIBar::offDialog);
  }
  if (ui) {
    ui->onUI.subscribe(this, &equipedUIBar::onDialog);
    ui->offUI.subscribe(this, &equipedUIBar::offDialog);
  }
}

void equipedUIBar::onDisable() {
  listen(false);
  if (everythingDatabase* central = everythingDatabase::i)
    central->playerReplaced.unsubscribe(this, &equipedUIBar::updatePlayer);
}

// An object destroyed without being disabled first must still drop its subscriptions, or the
// events would hold a dead bar.
void equipedUIBar::onDestroy() { onDisable(); }

// From here on coolDown leaves the overlays and texts as they are.
void equipedUIBar::onDialog() { onD = true; }

// One cover ending does not mean the HUD is free. A menu closed during a talk finds `isOnDialog`
// set and leaves `onD` true; the talk's own end then clears it.
void equipedUIBar::offDialog() {
  const canvasManager* ui = cM.get();
  const DialogManagerv2* dialogs = DialogManagerv2::ins;
  const everythingDatabase* central = everythingDatabase::i;
  if (ui && ui->onUIBool) return;
  if (dialogs && dialogs->isOnDialog) return;
  if (central && central->currentGameEvent != 0) return;
  onD = false;
}

// ---- The slots -------------------------------------------------------------------

void equipedUIBar::drawFrame(int slotIndex, bool lit) {
  GameObject* s = slot(slotIndex);
  engine::ui::Image* frame = imageOf(s ? s->child(kFrameChild) : nullptr);
  if (!frame) return;
  const canvasManager* ui = cM.get();
  // The lit look comes from the canvas manager; without one the frame falls back to the unlit
  // look.
  if (lit && ui) {
    frame->color = ui->itemSelectedColor;
    frame->setSprite(ui->itemSelectedSprite);
  } else {
    frame->color = cSprite;
    frame->setSprite(dSprite);
  }
}

// Dropping the listeners keeps a press on an empty slot from firing what it held before. The frame
// itself stays visible.
void equipedUIBar::clearSlot(int slotIndex) {
  GameObject* s = slot(slotIndex);
  if (!s) return;
  if (GameObject* frame = s->child(kFrameChild))
    if (auto* button = frame->get<engine::ui::Button>()) button->onClick.removeAllListeners();
  if (GameObject* icon = s->child(kIconChild)) icon->setActive(false);
}

void equipedUIBar::resetUIBar(const std::vector<std::shared_ptr<::atk>>& newAtk,
                              const std::vector<std::shared_ptr<Item>>& itemL) {
  // The running routine holds a list made from the old `atk`, so it is stopped before the vectors
  // change and started afresh at the end.
  coolDownCo.stop();
  // Sized with nulls first, so that an empty slot keeps its index. Item slots begin at
  // newAtk.size(), so the skill list needs an entry, null if empty, for each skill slot.
  atk.assign(newAtk.size(), nullptr);
  item.assign(itemL.size(), nullptr);
  const everythingDatabase* central = everythingDatabase::i;
  const auto clickSound = [](engine::ui::Button& button) {
    if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(button);
  };
  for (size_t i = 0; i < newAtk.size(); ++i) {
    const int index = static_cast<int>(i);
    // An entry that is not an activeSkill turns null here and is treated as an empty slot.
    atk[i] = std::dynamic_pointer_cast<activeSkill>(newAtk[i]);
    const std::shared_ptr<activeSkill>& skill = atk[i];
    if (!skill) {
      drawFrame(index, false);
      clearSlot(index);
      continue;
    }
    // A toggled skill that is already on keeps its lit frame through a rebuild.
    const auto* toggled = dynamic_cast<const sequenceSkill*>(skill.get());
    drawFrame(index, toggled && toggled->activating);
    GameObject* s = slot(index);
    if (!s) continue;
    if (GameObject* icon = s->child(kIconChild)) {
      icon->setActive(true);
      if (auto* picture = icon->get<engine::ui::Image>()) picture->setSprite(central ? central->getSkillSprite(*skill) : nullptr);
    }
    if (GameObject* frame = s->child(kFrameChild))
      if (auto* button = frame->get<engine::ui::Button>()) {
        // Captures the slot number and not the skill; the player resolves it when the press comes,
        // and a player that is gone makes the press do nothing.
        button->onClick.setListener(*this, [this, index] {
          if (PlayerControllerv4* p = player.get()) p->skillPressed(index);
        });
        clickSound(*button);
      }
  }
  for (size_t j = 0; j < itemL.size(); ++j) {
    // With four skill entries, item 0 sits at child 4.
    const int index = static_cast<int>(newAtk.size() + j);
    item[j] = itemL[j];
    if (!item[j]) {
      clearSlot(index);
      continue;
    }
    GameObject* s = slot(index);
    if (!s) continue;
    if (GameObject* icon = s->child(kIconChild)) {
      icon->setActive(true);
      if (auto* picture = icon->get<engine::ui::Image>()) picture->setSprite(item[j]->itemSprite);
      // coolDown does not refresh this number, so a changed amount needs another resetUIBar.
      if (GameObject* amount = icon->child(0))
        if (auto* text = amount->get<engine::ui::Text>()) text->setText(std::to_string(item[j]->amount));
    }
    if (GameObject* frame = s->child(kFrameChild))
      if (auto* button = frame->get<engine::ui::Button>()) {
        // useItem gets the place among the items, counted from 0, whereas `index` counts the bar's
        // children.
        const int itemSlot = static_cast<int>(j);
        button->onClick.setListener(*this, [this, itemSlot] {
          if (PlayerControllerv4* p = player.get()) p->useItem(nullptr, 1, itemSlot);
        });
        clickSound(*button);
      }
  }
  if (gameObject().activeInHierarchy()) coolDownCo = startRoutine(coolDown(), "coolDown");
}

// Covers every slot recorded by init, including skill slots that coolDown passes over because they
// hold no activateSkill.
void equipedUIBar::initState() {
  for (size_t n = 0; n < coolDownPanelL.size(); ++n) {
    if (GameObject* overlay = coolDownPanelL[n].get()) overlay->setActive(false);
    if (engine::ui::Text* text = n < textML.size() ? textML[n].get() : nullptr) text->gameObject().setActive(false);
  }
}

// Finds the skill by identity in the player's equipped list and uses its place there as the slot
// number, so that list must have the order given to resetUIBar. A skill that is not equipped
// changes nothing.
void equipedUIBar::sequencePressed(const sequenceSkill& s) {
  const PlayerControllerv4* p = player.get();
  const auto stats = p ? p->getAttachedStats() : nullptr;
  if (!stats) return;
  const auto& equipped = stats->equipedactiveskill;
  for (size_t n = 0; n < equipped.size(); ++n)
    if (equipped[n].get() == &s) drawFrame(static_cast<int>(n), s.activating);
}

// Loops until stopped. The skills to watch are picked once at the start, so a change of equipment
// needs the restart that resetUIBar makes.
engine::Routine equipedUIBar::coolDown() {
  struct Timed {
    // Weak, so the list does not keep a skill alive; one that is gone is drawn as having no
    // cooldown.
    std::weak_ptr<activateSkill> skill;
    int slot;
  };
  std::vector<Timed> timed;
  // Only activateSkill entries are timed. The slot number is stored because the list has no holes:
  // skills in slots 0 and 2 become entries 0 and 1.
  for (size_t n = 0; n < atk.size(); ++n)
    if (auto skill = std::dynamic_pointer_cast<activateSkill>(atk[n])) timed.push_back({skill, static_cast<int>(n)});
  const auto show = [this](int slotIndex, bool shown, float left, float whole, const std::string& text) {
    const size_t n = static_cast<size_t>(slotIndex);
    GameObject* overlay = n < coolDownPanelL.size() ? coolDownPanelL[n].get() : nullptr;
    engine::ui::Text* count = n < textML.size() ? textML[n].get() : nullptr;
    if (overlay) {
      overlay->setActive(shown);
      // The height is the share of the cooldown left: 3 of 12 seconds gives 0.25, or 14 of the
      // slot's 56 units. A zero whole time gives 0 instead of a division by zero.
      if (shown) overlay->transform().setLocalScale({1.0f, whole > 0.0f ? left / whole : 0.0f, 1.0f});
    }
    if (count) {
      count->gameObject().setActive(shown);
      if (shown) count->setText(text);
    }
  };
  while (true) {
    // Only the drawing is skipped while the HUD is covered. The loop keeps ticking, so the display
    // catches up on the first tick after `onD` clears.
    if (!onD) {
      for (const Timed& t : timed) {
        const std::shared_ptr<activateSkill> skill = t.skill.lock();
        if (skill && skill->inCoolDown)
          show(t.slot, true, skill->currentCoolDown, skill->coolDown,
               StaticTool::formatFixed(skill->currentCoolDown, 1));
        else
          show(t.slot, false, 0.0f, 0.0f, {});
      }
      for (size_t j = 0; j < item.size(); ++j) {
        const int index = static_cast<int>(atk.size() + j);
        // Null for an empty slot and for items that are not UseableItem; both get their overlay
        // hidden.
        const auto* usable = dynamic_cast<const UseableItem*>(item[j].get());
        if (usable && usable->getIsInCoolDown())
          show(index, true, usable->getCurrentCoolDown(), usable->getCoolDownTime(),
               StaticTool::formatGeneral(usable->getCurrentCoolDown()));
        else
          show(index, false, 0.0f, 0.0f, {});
      }
    }
    co_await engine::seconds(kTick);
  }
}
