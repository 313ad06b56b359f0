// The creation panel by keyboard: Up and Down walk the fields (the four face
// rows, the two names, the rows of the trait tiles, the buttons), Left and
// Right change a face part or move along a row of tiles and the buttons
// (along the tiles from the end of one row into the next), Enter chooses,
// Escape goes back. While a name is being typed the field takes every key;
// Enter or Escape ends the typing.

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "panels/InnateUI.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/newCharManager.h"

namespace {

using field = newCharManager::field;

constexpr int kFirstTile = static_cast<int>(field::tile0);
constexpr int kLastTile = static_cast<int>(field::tile5);
constexpr int kTileColumns = 2;
constexpr float kFrameMargin = 4.0f;

bool isTile(int f) { return f >= kFirstTile && f <= kLastTile; }

}  // namespace

void newCharManager::moveFocus(int by) {
  focus_ = ((focus_ + by) % kFieldCount + kFieldCount) % kFieldCount;
}

void newCharManager::moveFocusVertically(int by) {
  // The tiles stand in rows of two: up and down go to the tile above or
  // below, out of the top row to the team name, out of the bottom to the
  // buttons; coming up from the buttons lands in the bottom row's column.
  const int enter = static_cast<int>(field::enterButton);
  if (isTile(focus_)) {
    const int next = focus_ - kFirstTile + by * kTileColumns;
    if (next < 0)
      focus_ = kFirstTile - 1;
    else if (next >= newCharManager::kOfferedTiles)
      focus_ = enter + (focus_ - kFirstTile) % kTileColumns;
    else
      focus_ = kFirstTile + next;
    return;
  }
  if (by < 0 && (focus_ == enter || focus_ == enter + 1)) {
    focus_ = kLastTile + 1 - kTileColumns + (focus_ - enter);
    return;
  }
  moveFocus(by);
}

void newCharManager::sideways(int by) {
  if (focus_ <= static_cast<int>(field::accessory)) {
    nextAppearanceEntry(focus_ - 1, by, -1);
    return;
  }
  if (isTile(focus_)) {
    focus_ = kFirstTile + ((focus_ - kFirstTile + by) % newCharManager::kOfferedTiles + newCharManager::kOfferedTiles) %
                              newCharManager::kOfferedTiles;
    return;
  }
  if (focus_ == static_cast<int>(field::enterButton) || focus_ == static_cast<int>(field::resetButton))
    focus_ = focus_ == static_cast<int>(field::enterButton) ? static_cast<int>(field::resetButton)
                                                            : static_cast<int>(field::enterButton);
}

void newCharManager::choose() {
  if (focus_ <= static_cast<int>(field::accessory)) {
    nextAppearanceEntry(focus_ - 1, 1, -1);
    return;
  }
  if (focus_ == static_cast<int>(field::name)) {
    pendingEdit_ = nameInputField;
    return;
  }
  if (focus_ == static_cast<int>(field::team)) {
    pendingEdit_ = teamInputField;
    return;
  }
  if (isTile(focus_)) {
    innateOnclick(focus_ - kFirstTile);
    return;
  }
  if (engine::ui::Button* pressed = contextButton(focus_ == static_cast<int>(field::enterButton) ? 0 : 1))
    if (pressed->gameObject().activeInHierarchy()) pressed->press();
}

void newCharManager::onEnable() {
  if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->holdKeys(*this);
  listenedBefore_ = false;
}

void newCharManager::onDisable() {
  if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->releaseKeys(*this);
}

void newCharManager::update() {
  // Typing starts a frame after the Enter that asked for it.
  if (engine::ui::InputField* edit = pendingEdit_.get()) {
    pendingEdit_ = {};
    edit->activate();
  }
  engine::Input* input = engine::Input::current();
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::current();
  const bool typing = (ui && ui->focusedField()) || (nameInputField && nameInputField->isFocused()) ||
                      (teamInputField && teamInputField->isFocused());
  // The panel holds the keyboard unless a note over it (or a name being
  // typed) has it; the frame the keyboard comes back, its key (the Enter
  // that closed a note or ended a name) is not taken again.
  const bool listening = !typing && (!ui || ui->keyHolder() == this);
  const bool listen = listening && listenedBefore_;
  listenedBefore_ = listening;
  if (input && listen) {
    auto pressed = [input, ui](engine::Key key) { return ui ? input->rawKeyDown(key) : input->getKeyDown(key); };
    if (pressed(engine::Key::up)) moveFocusVertically(-1);
    if (pressed(engine::Key::down)) moveFocusVertically(1);
    if (pressed(engine::Key::left)) sideways(-1);
    if (pressed(engine::Key::right)) sideways(1);
    if (pressed(engine::Key::enter)) choose();
    if (pressed(engine::Key::escape) && backAction) {
      // Escape goes back here, and nowhere else this frame.
      input->claimKeys();
      const std::function<void()> back = backAction;
      back();
      return;
    }
  }
  placeSelector();
  followFocusWithTooltip();
}

void newCharManager::followFocusWithTooltip() {
  const int focusedTile = isTile(focus_) ? focus_ - kFirstTile : -1;
  if (focusedTile == tipFocus_) return;
  const bool hadTip = tipFocus_ >= 0;
  tipFocus_ = focusedTile;
  InnateUI* shown = focusedTile >= 0 ? tile(focusedTile) : nullptr;
  if (!shown || !shown->d) {
    if (hadTip) TooltipScreenSpaceUI::HideTooltip_Static();
    return;
  }
  const engine::GameObject* tiles = innateParent.get();
  const auto* tilesRect = tiles ? tiles->get<engine::ui::RectTransform>() : nullptr;
  const auto* tileRect = shown->gameObject().get<engine::ui::RectTransform>();
  if (engine::ui::RectTransform* pin = stupidDesign.get(); pin && tilesRect && tileRect)
    pin->anchoredPosition.x = tilesRect->anchoredPosition.x + tileRect->anchoredPosition.x;
  shown->showTraitTooltip();
}

void newCharManager::placeSelector() {
  engine::ui::RectTransform* frame = selector_.get();
  if (!frame) return;
  engine::GameObject* target = nullptr;
  if (focus_ <= static_cast<int>(field::accessory)) {
    if (engine::GameObject* rows = apparentParent.get()) target = rows->child(focus_);
  } else if (focus_ == static_cast<int>(field::name)) {
    target = nameInputField ? &nameInputField->gameObject() : nullptr;
  } else if (focus_ == static_cast<int>(field::team)) {
    target = teamInputField ? &teamInputField->gameObject() : nullptr;
  } else if (isTile(focus_)) {
    if (InnateUI* shown = tile(focus_ - kFirstTile)) target = &shown->gameObject();
  } else if (engine::ui::Button* b = contextButton(focus_ == static_cast<int>(field::enterButton) ? 0 : 1)) {
    target = &b->gameObject();
  }
  const engine::ui::RectTransform* targetRect = target ? target->get<engine::ui::RectTransform>() : nullptr;
  const engine::ui::RectTransform* rootRect = gameObject().get<engine::ui::RectTransform>();
  if (!targetRect || !rootRect) {
    frame->gameObject().setActive(false);
    return;
  }
  frame->gameObject().setActive(true);
  const engine::Rect r = targetRect->canvasRect();
  const engine::Rect whole = rootRect->canvasRect();
  frame->anchoredPosition = {r.x - whole.x - kFrameMargin, r.y - whole.y - kFrameMargin};
  frame->sizeDelta = {r.w + 2.0f * kFrameMargin, r.h + 2.0f * kFrameMargin};
}
