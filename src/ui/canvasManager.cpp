#include "ui/canvasManager.h"

#include <algorithm>

#include "characters/FloatingJoystick.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace {

// Above the world and the interface.
constexpr int kTransitionOrder = 5000;

}  // namespace

void canvasManager::onDisable() { releaseTransition(); }

void canvasManager::showHud() {
  if (UIJoystick) return;
  if (!gameObject().get<engine::ui::Canvas>()) gameObject().add<engine::ui::Canvas>();
  UIJoystick = engine::Handle<FloatingJoystick>(FloatingJoystick::build(gameObject()));
}

void canvasManager::setupTrasition() {
  releaseTransition();
  text_.clear();
  scale_ = 0.0f;
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return;
  pass_ = engine->addDrawPass(kTransitionOrder, [this](engine::Renderer& renderer) {
    const float w = static_cast<float>(renderer.width());
    const float h = static_cast<float>(renderer.height());
    renderer.fillRect({0.0f, 0.0f, w, h}, engine::Color(0.04f, 0.05f, 0.08f));
    const engine::Rect bar{w * 0.2f, h * 0.8f, w * 0.6f, 14.0f};
    renderer.fillRect(bar, engine::Color(0.18f, 0.2f, 0.26f));
    renderer.fillRect({bar.x, bar.y, bar.w * std::clamp(scale_, 0.0f, 1.0f), bar.h}, engine::Color(0.95f, 0.8f, 0.35f));
    renderer.drawRectOutline(bar, engine::Color(0.6f, 0.6f, 0.7f));
    const engine::Vec2 size = engine::FontLibrary::shared().measure(text_, 22);
    renderer.text().draw(text_, {w * 0.5f - size.x * 0.5f, bar.y - size.y - 10.0f}, 22, engine::Color(0.9f, 0.9f, 0.95f));
  });
}

void canvasManager::updateTransition(const std::string& text, float scale) {
  text_ = text;
  scale_ = scale;
}

void canvasManager::releaseTransition() {
  if (engine::Engine* engine = engine::Engine::current(); engine && pass_) engine->removeHook(pass_);
  pass_ = 0;
}
