/*
 * Stacks name labels so that one shown later stands above those shown before it. Enabling a label
 * puts it at the end of a shared list; each late update returns it to its home, measures its words
 * and lifts them over the frames of labels listed earlier.
 */
#include "npc/labelStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"
#include "npc/speechBubble.h"

namespace {

std::vector<labelStack*>& shownList() {
  static std::vector<labelStack*> list;
  return list;
}

}  // namespace

const std::vector<labelStack*>& labelStack::shown() { return shownList(); }

void labelStack::onEnable() {
  unlist();
  shownList().push_back(this);
  placed_ = false;
}

void labelStack::onDisable() { unlist(); }

void labelStack::onDestroy() { unlist(); }

void labelStack::unlist() {
  auto& list = shownList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void labelStack::lateUpdate() { place(); }

void labelStack::place() {
  engine::Transform& at = transform();
  // Read once, before the first lift; read again later, the home would contain the last lift and
  // the label would climb.
  if (!homeKnown_) {
    home_ = at.localPosition();
    homeKnown_ = true;
  }
  at.setLocalPosition(home_);
  const auto* words = gameObject().get<engine::WorldText>();
  if (!words || words->text().empty()) {
    placed_ = false;
    return;
  }
  const engine::Rect own = words->worldBounds();
  std::vector<engine::Rect> earlier;
  for (const labelStack* other : shownList()) {
    // Stopping here means two labels cannot push each other up in turn.
    if (other == this) break;
    if (other->placed_) earlier.push_back(other->frame_);
  }
  const engine::Rect lifted = speechBubble::liftOver(own, std::move(earlier), kGap);
  if (lifted.y != own.y) {
    engine::Vec3 p = at.position();
    p.y += lifted.y - own.y;
    at.setPosition(p);
  }
  frame_ = lifted;
  placed_ = true;
}
