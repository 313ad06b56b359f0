/*
 * Adds click sounds to a canvas's buttons from a routine that first waits for two singletons, and
 * resizes a text box's sprite each frame from the text it finds.
 */
#include "panels/CanvasDefaultSetter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolHelpers.h"

bool CanvasDefaultSetter::skipsClickSound(const std::string& objectName) {
  return objectName == "ATK" || objectName == "EQUIPEDITEMS" || objectName == "joystick";
}

void CanvasDefaultSetter::start() { startRoutine(setDefaults(), "setDefaults"); }

engine::Routine CanvasDefaultSetter::setDefaults() {
  while (!everythingDatabase::i || !SoundManager::i) co_await engine::nextFrame();
  StaticTool::foreachChild(
      gameObject(),
      [](engine::GameObject& o) {
        // The singleton is looked up again for each object, so a missing sound manager just leaves
        // that button without a sound.
        if (SoundManager* sound = SoundManager::i)
          if (engine::ui::Button* button = o.get<engine::ui::Button>()) sound->addButtonClickSound(*button);
      },
      [](engine::GameObject& o) { return !skipsClickSound(o.name); });
}

// The factor falls as lines are added: one line gets twice its text height, two get 1.5, eight or
// more 1.1. No text gives 0 and so a box without height.
float nonCanvasResize::getAdjust(int lc) {
  static constexpr float kFactors[] = {0.0f, 2.0f, 1.5f, 1.3f, 1.25f, 1.2f, 1.2f, 1.15f};
  if (lc < 0) return 0.0f;
  if (lc > 7) return 1.1f;
  return kFactors[lc];
}

void nonCanvasResize::start() {
  // A handle that is already set is kept; the lookup only fills an empty one.
  if (!sprite) sprite = engine::Handle<engine::SpriteRenderer>(gameObject().get<engine::SpriteRenderer>());
  if (!textMesh)
    if (engine::GameObject* first = gameObject().child(0))
      textMesh = engine::Handle<engine::WorldText>(first->get<engine::WorldText>());
}

void nonCanvasResize::update() {
  engine::SpriteRenderer* box = sprite.get();
  const engine::WorldText* text = textMesh.get();
  if (!box || !text) return;
  const std::string& shown = text->text();
  // Newlines plus one, so a trailing newline counts as a further line: "a\n" is 2.
  const int lines = shown.empty() ? 0 : 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
  box->size = {kWidth, text->worldSize().y * getAdjust(lines)};
}
