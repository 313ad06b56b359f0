// The stand-alone panels (the title, the death note and the rebirth note),
// the lock that keeps presses from the world while a note is open, and the
// error report.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "panels/notification.h"
#include "toolbox/StaticToolHelpers.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "panels/RebornManager.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/playerDieManager.h"
#include "panels/subMissionPanel.h"
#include "ui/canvasManager.h"

// Opens stand-alone panels over the game, plays the opening veil and keeps a running error report
// on the canvas. setNote creates its dialog asynchronously and lets the caller fill it in a
// callback. openINTRO prepares the tooltip, builds the veil with a small animation made in code,
// waits, and removes it if the settings have been chosen. setErrorNote finds or creates the report
// by name and adds to its text, which errorReportText reads back.
void canvasManager::playPlayerDiedAnim() {
  // The death screen owns the keys: no character menu stays open under it.
  if (const int top = getCurrentPanel(); charUIOpen() && (top == 0 || top == 1)) closeCharUI();
  openNonDependency(kDeathScreen);
}

// Returns before the note exists. The function runs once the object is made, so whatever it
// captures must still be valid then; it is not called if the object has no notification component.
void canvasManager::setNote(std::function<void(notification&)> fun) {
  buildLayers();
  loader_.instantiateAsync(note, noteHolder.get())
      .onCompleted(*this, [fun](const engine::AsyncOperation<engine::Handle<engine::GameObject>>& op) {
        engine::GameObject* made = op.result().get();
        notification* dialog = made ? made->get<notification>() : nullptr;
        if (dialog && fun) fun(*dialog);
      });
}

namespace {

constexpr const char* kIntroState = "openScene";

// The intro's veil: opaque, then it clears over the first seconds.
class introVeil : public engine::Component, public engine::AnimatedValueReceiver {
 public:
  // The animator passes values by name. The name must match the track in introController, and
  // other names are ignored.
  void setAnimatedValue(const std::string& name, float value) override {
    if (name != "alpha") return;
    if (engine::ui::Image* image = gameObject().get<engine::ui::Image>()) image->color.a = value;
  }
};

engine::AnimatorControllerPtr introController() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = kIntroState;
  // Played once: a loop would turn the cleared veil opaque again.
  clip->loop = false;
  engine::FloatTrack alpha;
  alpha.property = engine::AnimatedProperty::named;
  alpha.name = "alpha";
  // Pairs of time and alpha: opaque until 1.2 s, then down to 0 at 3.0 s, a fade of 1.8 s. The
  // clip's length matches the last key.
  alpha.keys = {{0.0f, 1.0f}, {1.2f, 1.0f}, {3.0f, 0.0f}};
  clip->floatTracks.push_back(alpha);
  clip->length = 3.0f;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "openIntro";
  engine::AnimatorLayer base;
  base.name = "Base";
  // State and clip share one name, the same one openINTRO plays.
  base.states.push_back({kIntroState, kIntroState});
  base.defaultState = kIntroState;
  controller->layers.push_back(base);
  controller->addClip(clip);
  return controller;
}

}  // namespace

engine::GameObject* canvasManager::makeIntro() {
  engine::ui::Image* veil = engine::ui::createPanel(&gameObject(), "openIntro", engine::Color(0.03f, 0.03f, 0.06f, 1.0f));
  // The veil covers the screen and can outlast its fade, so it must not catch presses.
  veil->raycastTarget = false;
  veil->gameObject().add<introVeil>();
  veil->gameObject().add<engine::Animator>()->setController(introController());
  raiseLayers();
  return &veil->gameObject();
}

engine::Routine canvasManager::openINTRO() {
  if (!tooltip) tooltip = TooltipScreenSpaceUI::build(gameObject());
  tooltip->initToolTip();
  raiseLayers();
  // A veil that is still there is used again; play then restarts it from its opening state.
  if (!openIntro) openIntro = makeIntro();
  engine::GameObject* intro = openIntro.get();
  intro->setActive(true);
  if (engine::Animator* animator = intro->get<engine::Animator>()) animator->play(kIntroState);
  co_await engine::seconds(kIntroSeconds);
  // -1 stands for a preference never stored. Only when both exist is the veil destroyed; otherwise
  // the object stays.
  const bool chosen = StaticTool::loadPlayPref("lan", -1) != -1 && StaticTool::loadPlayPref("controllert", -1) != -1;
  if (chosen)
    if (engine::GameObject* still = openIntro.get()) engine::GameObject::destroy(still);
}

namespace {

constexpr const char* kErrorReportName = "ERRORREPORT";
constexpr int kErrorFontSize = 12;

// Relies on errorReport creating the text as the panel's first child.
engine::ui::Text* reportText(engine::GameObject& report) {
  engine::GameObject* first = report.child(0);
  return first ? first->get<engine::ui::Text>() : nullptr;
}

// The report over the upper half of the screen: a dark panel, its text as child 0.
engine::GameObject& errorReport(engine::GameObject& canvas) {
  // Found by name, so later errors go into the same report.
  if (engine::GameObject* found = canvas.findChild(kErrorReportName)) return *found;
  // Lets the report be drawn even on an object that has no canvas component yet.
  if (!canvas.get<engine::ui::Canvas>()) canvas.add<engine::ui::Canvas>();
  engine::ui::Image* panel = engine::ui::createPanel(&canvas, kErrorReportName, engine::Color(0.1f, 0.02f, 0.02f, 0.85f));
  engine::ui::RectTransform& rect = engine::ui::rectOf(panel->gameObject());
  // The anchors span 5 to 95 percent of the width and 55 to 95 percent of the height. With a zero
  // sizeDelta the panel fills exactly that area and follows the screen size.
  rect.setAnchors({0.05f, 0.55f}, {0.95f, 0.95f});
  rect.sizeDelta = {};
  rect.anchoredPosition = {};
  panel->raycastTarget = false;
  engine::ui::Text* text =
      engine::ui::createText(&panel->gameObject(), "text", "", kErrorFontSize, engine::ui::TextAnchor::upperLeft);
  engine::ui::RectTransform& textRect = engine::ui::rectOf(text->gameObject());
  textRect.stretchToParent();
  // 16 less than the panel in both directions, a margin of 8 on each side when centred.
  textRect.sizeDelta = {-16.0f, -16.0f};
  text->color = engine::Color(1.0f, 0.85f, 0.8f);
  return panel->gameObject();
}

}  // namespace

// Adds to what the report already holds, so earlier errors stay readable: first the note, then the
// message, then the trace. The parameter note hides the member of the same name here.
void canvasManager::setErrorNote(const std::string& message, const std::string& note, const std::string& trace) {
  engine::GameObject& report = errorReport(gameObject());
  report.setActive(true);
  // Moved to the end of the siblings so that it is drawn over them.
  report.setSiblingIndex(report.parent() ? report.parent()->childCount() - 1 : 0);
  if (engine::ui::Text* text = reportText(report))
    text->setText(text->text() + note + "\n" + message + "\n====== STACK TRACE:" + trace);
}

// Only looks the report up and never creates one; before the first error the result is empty.
std::string canvasManager::errorReportText() const {
  engine::GameObject* report = gameObject().findChild(kErrorReportName);
  engine::ui::Text* text = report ? reportText(*report) : nullptr;
  return text ? text->text() : std::string();
}
