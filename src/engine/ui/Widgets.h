#pragma once
// Builders for the usual widget trees, for panels made in code. Each returns
// the main component; the objects it makes are plain children that callers may
// restyle. Every builder stretches or sizes as its comment says.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Button;
class Canvas;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Toggle;

// A root canvas with the reference resolution and sorting order.
Canvas* createCanvas(const std::string& name, Vec2 referenceResolution = {1280, 720}, int sortingOrder = 0);
// An image filling the parent.
Image* createPanel(GameObject* parent, const std::string& name, Color color);
// A clear image over the whole parent: takes every press in its area.
Image* createBlocker(GameObject* parent, const std::string& name = "Blocker");
// A text filling the parent.
Text* createText(GameObject* parent, const std::string& name, const std::string& markup, int fontSize = 14,
                 TextAnchor alignment = TextAnchor::middleLeft);
// An image with a button and, as child 0, a centred label.
Button* createButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 size,
                     Color color = Color::fromBytes(70, 110, 160));
// A box with a tick mark (the toggle's graphic) and a label to its right.
Toggle* createToggle(GameObject* parent, const std::string& name, const std::string& label, Vec2 size);
// A track with a fill and a handle.
Slider* createSlider(GameObject* parent, const std::string& name, Vec2 size);
// A box with a text and a placeholder.
InputField* createInputField(GameObject* parent, const std::string& name, const std::string& placeholder, Vec2 size);

struct ScrollView {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;  // holds the rows; sized to them
};
// A masked view filling the parent, with content that grows along the axis
// under a vertical (or horizontal) layout group.
ScrollView createScrollView(GameObject* parent, const std::string& name, bool vertical = true, float spacing = 4.0f);

}  // namespace engine::ui
