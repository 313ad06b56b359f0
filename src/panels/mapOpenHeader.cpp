/*
 * Shows a text banner in the world that fades in, holds, fades out and destroys itself.
 * registerTemplate() makes the banner available under kTemplate, and a built banner stays
 * invisible and idle until appear() gives it text and a position. From then on the animation clip
 * sets the pace, and the event at its end leads through onAnimationEvent() to destroyOb().
 */
#include "panels/mapOpenHeader.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Animation.h"
#include "engine/render/WorldText.h"

namespace {

constexpr const char* kTextChild = "text";
// A dark copy just below and to the right, so the name reads over any scenery.
constexpr const char* kShadowChild = "shadow";
constexpr float kShadowOffset = 0.08f;
constexpr float kShadowAlpha = 0.7f;
// A tenth of a world unit per size step: the name stands 1.2 units tall.
constexpr float kFontSize = 12.0f;
// Over the world and its labels.
constexpr int kSortingOrder = 1500;
constexpr float kFadeIn = 0.4f;
constexpr float kFadeOut = 0.8f;

engine::AnimatorControllerPtr bannerController() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = mapOpenHeader::kAnimation;
  clip->loop = false;
  clip->length = mapOpenHeader::kShowTime;
  // Each label has its own track, found by child name, because the shadow peaks at 0.7 and the
  // text at 1.
  for (const auto& [path, full] : {std::pair{kTextChild, 1.0f}, std::pair{kShadowChild, kShadowAlpha}}) {
    engine::FloatTrack fade;
    fade.path = path;
    fade.property = engine::AnimatedProperty::alpha;
    // The hold lasts from 0.4 until 0.8 before the end, so kShowTime must stay above 1.2 for the
    // keys to remain in order.
    fade.keys = {{0.0f, 0.0f},
                 {kFadeIn, full},
                 {mapOpenHeader::kShowTime - kFadeOut, full},
                 {mapOpenHeader::kShowTime, 0.0f}};
    clip->floatTracks.push_back(std::move(fade));
  }
  // The name must match the one onAnimationEvent() tests, or the banner would never remove itself.
  clip->addEventAtEnd("destroyOb");

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = mapOpenHeader::kTemplate;
  engine::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.states.push_back({mapOpenHeader::kAnimation, mapOpenHeader::kAnimation, 1.0f});
  layer.defaultState = mapOpenHeader::kAnimation;
  controller->layers.push_back(std::move(layer));
  controller->addClip(std::move(clip));
  return controller;
}

engine::GameObject* makeLabel(engine::GameObject& banner, const char* name, engine::Color color, int order) {
  engine::GameObject* object = engine::GameObject::create(name, &banner);
  auto* label = object->add<engine::WorldText>();
  label->setFontSize(kFontSize);
  label->sortingOrder = order;
  label->setColor(color);
  return object;
}

engine::GameObject* makeBanner(engine::GameObject* parent) {
  // Built on first use and shared by all banners; treat it as read-only afterwards.
  static const engine::AnimatorControllerPtr controller = bannerController();
  engine::GameObject* banner = engine::GameObject::create(mapOpenHeader::kTemplate, parent);
  // The text must be created first because text() reads child 0. Both labels start at alpha 0, so
  // nothing shows before the fade.
  makeLabel(*banner, kTextChild, engine::Color(1.0f, 1.0f, 1.0f, 0.0f), kSortingOrder);
  // One sorting step lower keeps the shadow behind the text.
  engine::GameObject* shadow = makeLabel(*banner, kShadowChild, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), kSortingOrder - 1);
  shadow->transform().setLocalPosition({kShadowOffset, -kShadowOffset, 0.0f});
  auto* animator = banner->add<engine::Animator>();
  animator->setController(controller);
  // The animator stays off until appear(), otherwise the clip could run out and destroy a banner
  // that has no text yet.
  animator->setEnabled(false);
  banner->add<mapOpenHeader>();
  return banner;
}

}  // namespace

void mapOpenHeader::registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  // The check lets this be called repeatedly without adding the template twice.
  if (!templates.has(kTemplate)) templates.add(kTemplate, makeBanner);
}

void mapOpenHeader::appear(const std::string& text, engine::Vec3 position) {
  camPos = position;
  transform().setPosition(position);
  // Text and shadow must carry the same words, so every child label is set.
  for (int n = 0; n < gameObject().childCount(); ++n)
    if (auto* label = gameObject().child(n)->get<engine::WorldText>()) label->setText(text);
  if (auto* animator = gameObject().get<engine::Animator>()) {
    animator->setEnabled(true);
    animator->play(kAnimation, -1, 0.0f);
    // A zero step applies the clip's first keys at once, without using up any show time.
    animator->advance(0.0f);
  }
}

std::string mapOpenHeader::text() const {
  const engine::GameObject* child = gameObject().child(0);
  const auto* label = child ? child->get<engine::WorldText>() : nullptr;
  return label ? label->text() : std::string();
}

void mapOpenHeader::destroyOb() { engine::GameObject::destroy(&gameObject()); }

// The world position is set again each frame after the updates, so a moving parent does not carry
// the banner along.
void mapOpenHeader::lateUpdate() { transform().setPosition(camPos); }

bool mapOpenHeader::onAnimationEvent(const engine::AnimationEvent& event) {
  // Returning false reports other events as not handled here.
  if (event.functionName != "destroyOb") return false;
  destroyOb();
  return true;
}
