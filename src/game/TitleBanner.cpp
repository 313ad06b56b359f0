/*
 * Draws the title and a hint through a draw pass and waits for Enter. onEnable requests the hint
 * text and hooks the pass, update enters the scene and destroys the object, and onDisable unhooks
 * the pass. The pass captures this, so it must not outlive the component.
 */
#include "game/TitleBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolText.h"

namespace {

// Over the world, under the interface (whose notes cover it) and the transition screen.
constexpr int kTitleOrder = 999;

}  // namespace

engine::GameObject* TitleBanner::open(engine::GameObject& parent) {
  engine::GameObject* object = engine::GameObject::create(kName, &parent);
  object->add<TitleBanner>()->nonDependencyType = 1;
  return object;
}

void TitleBanner::onEnable() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return;
  // The pass reads hint_ at each draw, so the text shows from the next draw after this callback
  // sets it.
  StaticTool::setLocalOnText("UI", "pressentertostart", this, [this](const std::string& text) { hint_ = text; });
  pass_ = engine->addDrawPass(kTitleOrder, [this](engine::Renderer& renderer) {
    const std::string title = "Cultivation";
    const engine::Vec2 titleSize = engine::FontLibrary::shared().measure(title, 48, true);
    const engine::Vec2 hintSize = engine::FontLibrary::shared().measure(hint_, 20);
    const float cx = renderer.width() * 0.5f;
    const float cy = renderer.height() * 0.5f;
    // Half the measured width is taken off the centre: a title 200 wide on a 1280 screen starts at
    // 640 - 100 = 540.
    renderer.text().draw(title, {cx - titleSize.x * 0.5f, cy - titleSize.y}, 48, engine::Color(0.95f, 0.85f, 0.45f), true);
    renderer.text().draw(hint_, {cx - hintSize.x * 0.5f, cy + 20.0f}, 20, engine::Color(0.8f, 0.8f, 0.85f));
  });
}

void TitleBanner::onDisable() {
  // A pass_ of 0 means nothing is hooked, so a repeated disable does not remove a hook twice.
  if (engine::Engine* engine = engine::Engine::current(); engine && pass_) engine->removeHook(pass_);
  pass_ = 0;
}

void TitleBanner::update() {
  const engine::Input* input = engine::Input::current();
  if (!input || !input->getKeyDown(engine::Key::enter) || !everythingDatabase::i) return;
  everythingDatabase::i->enterScene();
  gameObject().setActive(false);
  engine::GameObject::destroy(&gameObject());
}
