#pragma once
// Small components that prepare a canvas and world-space text boxes:
// CanvasDefaultSetter gives every button of a canvas the click sound once the
// central object and the sound exist (the texts draw with the one UI font);
// nonCanvasResize keeps a world-space speech box as tall as its text;
// gridChildResize and PanelResolution only hold their settings.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class WorldText;
}  // namespace engine

class CanvasDefaultSetter : public engine::Component {
 public:
  // The objects whose own button takes no click sound (their children's do).
  static bool skipsClickSound(const std::string& objectName);
  void start() override;

 private:
  engine::Routine setDefaults();
};

class nonCanvasResize : public engine::Component {
 public:
  static constexpr float kWidth = 12.0f;
  // The height of the box over the height of its text, by the text's lines.
  static float getAdjust(int lc);
  void start() override;
  void update() override;

  engine::Handle<engine::SpriteRenderer> sprite;
  engine::Handle<engine::WorldText> textMesh;
};

class gridChildResize : public engine::Component {
 public:
  int cols = 0;
  int rows = 0;
  int top = 0;
  int left = 0;
};

class PanelResolution : public engine::Component {};
