#include "ui/narrationEscape.h"

#include "engine/core/GameObject.h"
#include "ui/canvasManager.h"

namespace narrationEscape {

namespace {

// The narration's box on the overlay ("narration" → "box"), or null.
engine::GameObject* narrationBox(const canvasManager& ui) {
  engine::GameObject* root = ui.animatorObject.get();
  if (!root || !root->activeInHierarchy()) return nullptr;
  engine::GameObject* narration = root->findChild("narration");
  if (!narration || !narration->activeSelf()) return nullptr;
  engine::GameObject* box = narration->findChild("box");
  return box && box->activeSelf() ? box : nullptr;
}

}  // namespace

bool showing(const canvasManager& ui) { return narrationBox(ui) != nullptr; }

bool press(canvasManager& ui) {
  engine::GameObject* box = narrationBox(ui);
  if (!box) return false;
  // The narration's routine sees its box hidden and ends there.
  box->setActive(false);
  return true;
}

}  // namespace narrationEscape
