#pragma once
// A headless engine with the UI and tweens, a 1280 x 720 screen, a canvas at
// scale 1, and scripted pointer input applied right after each frame's poll.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "support/TestSupport.h"

namespace ui_test {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui = std::make_unique<engine::ui::UiSystem>(*engine);
    tweens = std::make_unique<engine::Tweens>(*engine);
    engine->addInputHook(0, [this] {
      if (script.empty()) return;
      auto next = std::move(script.front());
      script.pop_front();
      if (next) next(engine->input());
    });
    canvasObject = engine::GameObject::create("Canvas");
    canvas = canvasObject->add<engine::ui::Canvas>();
  }
  void TearDown() override {
    tweens.reset();
    ui.reset();
    EngineTest::TearDown();
  }

  // A rectangle under the parent, anchored at the parent's centre.
  engine::GameObject* box(const std::string& name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = engine::GameObject::create(name, parent);
    auto& rect = engine::ui::rectOf(*object);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
  }
  engine::ui::Image* imageBox(const std::string& name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                              engine::Color color = engine::Color::white()) {
    auto* image = box(name, parent, position, size)->add<engine::ui::Image>();
    image->color = color;
    return image;
  }
  engine::ui::Button* button(const std::string& name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    auto* image = imageBox(name, parent, position, size);
    return image->gameObject().add<engine::ui::Button>();
  }

  // Screen pixel of a canvas point (y up from the bottom).
  static engine::Vec2 screen(engine::Vec2 canvasPoint) { return {canvasPoint.x, 720.0f - canvasPoint.y}; }

  // Press at the point this frame and release the next, then run both frames.
  void click(engine::Vec2 screenPoint) {
    script.push_back([screenPoint](engine::Input& in) { in.setMousePosition(screenPoint); in.pressMouse(0); });
    script.push_back([](engine::Input& in) { in.releaseMouse(0); });
    frames(2);
  }

  std::unique_ptr<engine::ui::UiSystem> ui;
  std::unique_ptr<engine::Tweens> tweens;
  std::deque<std::function<void(engine::Input&)>> script;
  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace ui_test
