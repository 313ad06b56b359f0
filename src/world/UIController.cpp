/*
 * Builds the weather's slider bar and decides which weather and which sliders are visible. The
 * static builder runs while a weather template is being made: it fills in the component's handles
 * and ties each slider to one of the controller's change methods. Later `start` applies the stored
 * type through `ChangeType`, and `update` toggles the bar by key. Every object is reached through
 * a handle that is tested first, so a part this weather doesn't have is passed over.
 */
#include "world/UIController.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolText.h"
#include "world/RainController.h"
#include "world/SnowController.h"

namespace {

constexpr float kRowHeight = 30.0f;
// A label takes x 10 to 140 and its slider 146 to 326, which leaves 14 units free at the right;
// widening either one means widening this too.
constexpr float kBarWidth = 340.0f;
constexpr int kBarOrder = 60;

// The test for an empty handle is what lets `ChangeType` name the snow's objects on a rain sky,
// where they were not filled in.
void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}

struct SliderRow {
  const char* key;
  float value;
  std::function<void(float)> changed;
};

// A column of labelled sliders at the bar's top left.
engine::GameObject* sliderGroup(engine::GameObject* bar, const std::string& name, const std::vector<SliderRow>& rows) {
  engine::GameObject* group = engine::GameObject::create(name, bar);
  engine::ui::RectTransform& area = engine::ui::rectOf(*group);
  area.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  area.pivot = {0.0f, 1.0f};
  area.anchoredPosition = {16.0f, -16.0f};
  // Three rows give 3 * 30 + 12 = 102 units and five give 162; the 12 is 6 units above the first
  // row and 6 below the last.
  area.sizeDelta = {kBarWidth, kRowHeight * static_cast<float>(rows.size()) + 12.0f};
  engine::ui::createPanel(group, "back", engine::Color(0.05f, 0.06f, 0.1f, 0.75f));
  for (size_t n = 0; n < rows.size(); ++n) {
    // Measured down from the group's top edge, hence negative: row 0 starts at -6, row 1 at -36,
    // row 2 at -66.
    const float top = -6.0f - kRowHeight * static_cast<float>(n);
    engine::ui::Text* label = engine::ui::createText(group, rows[n].key, "", 14);
    engine::ui::RectTransform& labelRect = engine::ui::rectOf(label->gameObject());
    labelRect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    labelRect.pivot = {0.0f, 1.0f};
    labelRect.sizeDelta = {130.0f, kRowHeight};
    labelRect.anchoredPosition = {10.0f, top};
    label->color = engine::Color(0.92f, 0.92f, 0.95f);
    // The text callback looks the label up through a handle at each call, so it holds no raw
    // pointer to it.
    const engine::Handle<engine::ui::Text> text(label);
    StaticTool::setLocalOnText("UI", rows[n].key, label, [text](const std::string& s) {
      if (engine::ui::Text* t = text.get()) t->setText(s);
    });
    engine::ui::Slider* slider = engine::ui::createSlider(group, std::string(rows[n].key) + "slider", {180.0f, 14.0f});
    engine::ui::RectTransform& sliderRect = engine::ui::rectOf(slider->gameObject());
    sliderRect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    sliderRect.pivot = {0.0f, 0.5f};
    // The pivot is the slider's left middle, so it is placed at half the row's height: row 1 gives
    // -36 - 15 = -51.
    sliderRect.anchoredPosition = {146.0f, top - kRowHeight * 0.5f};
    // The starting value goes in silently and before the listener is added, so building the bar
    // does not call back into the controller.
    slider->setValueWithoutNotify(rows[n].value);
    slider->onValueChanged.addListener(*slider, rows[n].changed);
  }
  return group;
}

}  // namespace

void UIController::ChangeType(int t) {
  type = t;
  if (t != 0 && t != 1) return;
  const bool rain = t == 0;
  setShown(rainObject, rain);
  setShown(rainSliders, rain);
  setShown(snowObject, !rain);
  setShown(snowSliders, !rain);
}

void UIController::start() { ChangeType(type); }

void UIController::update() {
  if (!StaticTool::weatherSettingsBar) return;
  const engine::Input* input = engine::Input::current();
  engine::GameObject* bar = settingsBar.get();
  // This component sits on the bar's parent, so hiding the bar leaves it active and the same key
  // can bring the bar back.
  if (input && bar && input->getKeyDown(engine::Key::h)) bar->setActive(!bar->activeSelf());
}

void UIController::buildSettingsBar(UIController& ui, RainController* rain, SnowController* snow) {
  if (!StaticTool::weatherSettingsBar) return;
  engine::GameObject* bar = engine::GameObject::create("settingsBar", &ui.gameObject());
  bar->add<engine::ui::Canvas>()->sortingOrder = kBarOrder;
  ui.settingsBar = engine::Handle<engine::GameObject>(bar);
  if (rain) {
    const engine::Handle<RainController> r(rain);
    ui.rainSliders = engine::Handle<engine::GameObject>(sliderGroup(bar, "rainSliders", {
        {"weathermaster", rain->masterIntensity, [r](float v) { if (RainController* c = r.get()) c->OnMasterChanged(v); }},
        {"weatherrain", rain->rainIntensity, [r](float v) { if (RainController* c = r.get()) c->OnRainChanged(v); }},
        {"weatherlightning", rain->lightningIntensity, [r](float v) { if (RainController* c = r.get()) c->OnLightningChanged(v); }},
    }));
  }
  if (snow) {
    const engine::Handle<SnowController> s(snow);
    ui.snowSliders = engine::Handle<engine::GameObject>(sliderGroup(bar, "snowSliders", {
        {"weathermaster", snow->masterIntensity, [s](float v) { if (SnowController* c = s.get()) c->OnMasterChanged(v); }},
        {"weathersnow", snow->snowIntensity, [s](float v) { if (SnowController* c = s.get()) c->OnSnowChanged(v); }},
        {"weatherwind", snow->windIntensity, [s](float v) { if (SnowController* c = s.get()) c->OnWindChanged(v); }},
        {"weatherfog", snow->fogIntensity, [s](float v) { if (SnowController* c = s.get()) c->OnFogChanged(v); }},
        {"weathersnowlevel", snow->snowLevel, [s](float v) { if (SnowController* c = s.get()) c->OnSnowLevelChanged(v); }},
    }));
  }
  bar->setActive(false);
}
