/*
 * Builds and runs the settings page for automatic food, HP and Ki: two threshold sliders and three
 * switches. buildPage makes the rows, and setAUTO then attaches the listeners and loads the stored
 * settings, so it needs the page built first. A moved slider or flipped switch goes to the player,
 * if there is one, and to the stored preferences at once; saveAutomation writes all five settings
 * again. Row numbers link the parts: rows 0 and 1 are the sliders, rows 2 to 4 are switches 0 to
 * 2.
 */
#include "ui/automationTab.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"

namespace {

constexpr engine::Vec2 kRowSize{680.0f, 56.0f};
constexpr float kRowGap = 10.0f;
constexpr engine::Vec2 kSliderSize{260.0f, 18.0f};
constexpr float kSwitchSize = 34.0f;
const engine::Color kSwitchBack = engine::Color::fromBytes(34, 36, 50);
const engine::Color kTick = engine::Color::fromBytes(120, 220, 120);

// Stored percentages are rounded down, while percentText rounds to the nearest: 0.456 is stored as
// 45 and shown as 46%.
int wholePercent(float value) { return static_cast<int>(std::floor(value * 100.0f)); }

// A row: an entry (lit by the keyboard) with its caption on the left.
engine::GameObject* row(engine::GameObject& page, int n, const std::string& key) {
  engine::GameObject* made = menuPage::entry(&page, kRowSize);
  made->name = "autoRow" + std::to_string(n);
  // Rows are 66 apart (56 high plus a gap of 10), so row 2 starts at 132.
  menuPage::topLeft(*made, {0.0f, static_cast<float>(n) * (kRowSize.y + kRowGap)}, kRowSize);
  if (engine::ui::Text* caption = menuPage::entryText(*made)) {
    caption->fontSize = 17;
    StaticTool::setLocalOnText("UI", key, caption);
  }
  return made;
}

// A switch: a dark square whose child 0 is the tick.
engine::GameObject* switchIn(engine::GameObject& rowObject) {
  engine::GameObject* made = engine::GameObject::create("switch", &rowObject);
  // Right-aligned with a margin of 20 and centred in height: x is 680 - 34 - 20 = 626, y is (56 -
  // 34) / 2 = 11.
  menuPage::topLeft(*made, {kRowSize.x - kSwitchSize - 20.0f, (kRowSize.y - kSwitchSize) / 2.0f},
                    {kSwitchSize, kSwitchSize});
  made->add<engine::ui::Image>()->color = kSwitchBack;
  made->add<engine::ui::Button>();
  engine::GameObject* tick = engine::GameObject::create("tick", made);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*tick);
  rect.stretchToParent();
  // On a stretched rectangle the size is relative to the parent, so the tick measures 34 - 12 = 22
  // each way.
  rect.sizeDelta = {-12.0f, -12.0f};
  auto* image = tick->add<engine::ui::Image>();
  image->color = kTick;
  // The tick covers the middle of the switch and must let presses through to the button below.
  image->raycastTarget = false;
  tick->setActive(false);
  return made;
}

PlayerControllerv4* playerOf(canvasManager* ui) { return ui ? ui->player.get() : nullptr; }

}  // namespace

// Finds the tab on the canvas manager's own object or adds it there, so repeated calls give the
// same tab. ui() depends on the two sharing one object.
automationTab& automationTab::of(canvasManager& ui) {
  if (automationTab* tab = ui.gameObject().get<automationTab>()) return *tab;
  return *ui.gameObject().add<automationTab>();
}

canvasManager* automationTab::ui() const { return gameObject().get<canvasManager>(); }

std::string automationTab::percentText(float value) {
  return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%";
}

void automationTab::buildPage(engine::GameObject& page) {
  // Building again starts a fresh list; the order in which rows are added below fixes the numbers
  // that light, move and pressLit use.
  rows_.clear();
  const char* sliderKeys[2] = {"autohpbelow", "autokibelow"};
  engine::Handle<engine::ui::Slider>* sliders[2] = {&autoHp, &autoKi};
  engine::Handle<engine::ui::Text>* texts[2] = {&hpAutoBelowText, &kiAutoBelowText};
  for (int n = 0; n < 2; ++n) {
    engine::GameObject* r = row(page, n, sliderKeys[n]);
    engine::ui::Slider* slider = engine::ui::createSlider(r, "slider", kSliderSize);
    menuPage::topLeft(slider->gameObject(), {300.0f, (kRowSize.y - kSliderSize.y) / 2.0f}, kSliderSize);
    *sliders[n] = slider;
    engine::ui::Text* percent = engine::ui::createText(r, "percent", "0%", 17, engine::ui::TextAnchor::middleRight);
    menuPage::topLeft(percent->gameObject(), {570.0f, 8.0f}, {80.0f, kRowSize.y - 16.0f});
    percent->color = menuPage::kGold;
    percent->raycastTarget = false;
    *texts[n] = percent;
    rows_.emplace_back(r);
  }
  const char* switchKeys[3] = {"autofood", "autohpon", "autokion"};
  engine::Handle<engine::GameObject>* switches[3] = {&enableFoodAutoBut, &enableHpAutoBut, &enableKiAutoBut};
  for (int n = 0; n < 3; ++n) {
    // The switches follow the two sliders, hence n + 2.
    engine::GameObject* r = row(page, n + 2, switchKeys[n]);
    *switches[n] = switchIn(*r);
    rows_.emplace_back(r);
  }
  menuPage::caption(page, "autoKeys", "autokeys", {0.0f, 5.0f * (kRowSize.y + kRowGap) + 6.0f}, {kRowSize.x, 24.0f}, 14);
}

void automationTab::setAUTO() {
  // The listeners hold a handle instead of `this`, so a call that comes after the tab is gone
  // finds null and does nothing.
  const engine::Handle<automationTab> self(this);
  if (engine::ui::Slider* hp = autoHp.get())
    hp->onValueChanged.setListener(*this, [self](float x) {
      automationTab* tab = self.get();
      if (!tab) return;
      if (PlayerControllerv4* player = playerOf(tab->ui())) player->changeAutoHp(x);
      if (engine::ui::Text* text = tab->hpAutoBelowText.get()) text->setText(percentText(x));
      engine::Log::info("SAVE AUTO HP TO" + std::to_string(wholePercent(x)));
      StaticTool::savePlayPref("autohp", wholePercent(x));
    });
  if (engine::ui::Slider* ki = autoKi.get())
    ki->onValueChanged.setListener(*this, [self](float x) {
      automationTab* tab = self.get();
      if (!tab) return;
      if (PlayerControllerv4* player = playerOf(tab->ui())) player->changeAutoKi(x);
      if (engine::ui::Text* text = tab->kiAutoBelowText.get()) text->setText(percentText(x));
      StaticTool::savePlayPref("autoki", wholePercent(x));
    });
  loadAutomation();
  engine::GameObject* switches[3] = {enableFoodAutoBut.get(), enableHpAutoBut.get(), enableKiAutoBut.get()};
  for (int n = 0; n < 3; ++n) {
    auto* button = switches[n] ? switches[n]->get<engine::ui::Button>() : nullptr;
    // A switch that was not built or has since been destroyed is passed over.
    if (!button) continue;
    button->onClick.setListener(*this, [self, n] {
      if (automationTab* tab = self.get()) tab->flip(n);
    });
    if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
  }
  // The rows light on a press too.
  for (int n = 0; n < static_cast<int>(rows_.size()); ++n)
    if (auto* button = rows_[static_cast<size_t>(n)].get() ? rows_[static_cast<size_t>(n)]->get<engine::ui::Button>() : nullptr)
      button->onClick.setListener(*this, [self, n] {
        if (automationTab* tab = self.get()) tab->light(n);
      });
  // Lights the row that was lit last, so the selection survives a new call.
  light(lit_);
  shown_ = true;
}

void automationTab::loadAutomation() {
  // Stored as whole percents: 45 becomes 0.45, and a missing entry gives 0.
  const float hp = static_cast<float>(StaticTool::loadPlayPref("autohp", 0)) / 100.0f;
  const float ki = static_cast<float>(StaticTool::loadPlayPref("autoki", 0)) / 100.0f;
  // Set without notifying: otherwise loading would run the slider listeners, which change the
  // player and write the preferences.
  if (engine::ui::Slider* s = autoHp.get()) s->setValueWithoutNotify(hp);
  if (engine::ui::Slider* s = autoKi.get()) s->setValueWithoutNotify(ki);
  // Shows the value the slider now holds; the loaded number is used only when there is no slider.
  if (engine::ui::Text* t = hpAutoBelowText.get()) t->setText(percentText(autoHp ? autoHp->value() : hp));
  if (engine::ui::Text* t = kiAutoBelowText.get()) t->setText(percentText(autoKi ? autoKi->value() : ki));
  // Only a stored 1 means on; a missing entry or another number leaves the switch off.
  enableFoodAuto = StaticTool::loadPlayPref("enablefoodauto", 0) == 1;
  enableHpAuto = StaticTool::loadPlayPref("enablehpauto", 0) == 1;
  enableKiAuto = StaticTool::loadPlayPref("enablekiauto", 0) == 1;
  setTick(enableFoodAutoBut.get(), enableFoodAuto);
  setTick(enableHpAutoBut.get(), enableHpAuto);
  setTick(enableKiAutoBut.get(), enableKiAuto);
  loaded_ = true;
}

void automationTab::saveAutomation() {
  // Before the first load the flags do not reflect the stored settings, and saving them would
  // overwrite what the player chose.
  if (!loaded_) return;
  const float hp = autoHp ? autoHp->value() : 0.0f;
  const float ki = autoKi ? autoKi->value() : 0.0f;
  engine::Log::info("SAVE AUTO HP TO" + std::to_string(wholePercent(hp)));
  StaticTool::savePlayPref("autohp", wholePercent(hp));
  StaticTool::savePlayPref("autoki", wholePercent(ki));
  StaticTool::savePlayPref("enablefoodauto", enableFoodAuto ? 1 : 0);
  StaticTool::savePlayPref("enablehpauto", enableHpAuto ? 1 : 0);
  StaticTool::savePlayPref("enablekiauto", enableKiAuto ? 1 : 0);
}

void automationTab::setTick(engine::GameObject* tick, bool value) {
  // Takes the switch, not the mark: the tick is its child 0. A null switch or one without children
  // is ignored.
  if (engine::GameObject* mark = tick ? tick->child(0) : nullptr) mark->setActive(value);
}

void automationTab::flip(int which) {
  bool* flags[3] = {&enableFoodAuto, &enableHpAuto, &enableKiAuto};
  const char* keys[3] = {"enablefoodauto", "enablehpauto", "enablekiauto"};
  engine::GameObject* switches[3] = {enableFoodAutoBut.get(), enableHpAutoBut.get(), enableKiAutoBut.get()};
  // Has to come before the arrays are indexed with `which`.
  if (which < 0 || which > 2) return;
  bool& flag = *flags[which];
  flag = !flag;
  // The flag is changed first; the tick, the stored preference and the player all take the new
  // value from it.
  setTick(switches[which], flag);
  StaticTool::savePlayPref(keys[which], flag ? 1 : 0);
  // Only the field of the flipped switch is filled in; the other two keep their defaults.
  AutomaticSignalData change;
  if (which == 0) change.a = flag;
  if (which == 1) change.b = flag;
  if (which == 2) change.c = flag;
  if (PlayerControllerv4* player = playerOf(ui())) player->ApplyAutoFoodbill(change);
}

// Rows that have been destroyed are left out, so the result can be shorter than rows_.
std::vector<engine::GameObject*> automationTab::rows() const {
  std::vector<engine::GameObject*> out;
  for (const auto& r : rows_)
    if (engine::GameObject* o = r.get()) out.push_back(o);
  return out;
}

void automationTab::light(int r) {
  canvasManager* canvas = ui();
  const std::vector<engine::GameObject*> all = rows();
  if (!canvas || all.empty()) return;
  // Clamped, not wrapped: with five rows, going up from row 0 stays at 0 and a request for row 7
  // lights row 4. The empty list was ruled out above, which keeps the upper bound from being -1.
  lit_ = std::clamp(r, 0, static_cast<int>(all.size()) - 1);
  canvas->setSelectedObject(canvasManager::SelectedSpriteType::field, canvasManager::SelectedSpriteType::field,
                            all[static_cast<size_t>(lit_)], canvas->selectedObject);
}

void automationTab::move(int dx, int dy) {
  // The vertical move comes first, so a diagonal one changes the slider of the row it arrives at.
  if (dy != 0) light(lit_ + dy);
  if (dx == 0) return;
  // Rows from 2 on have no slider, so sideways moves do nothing there.
  engine::ui::Slider* slider = lit_ == 0 ? autoHp.get() : lit_ == 1 ? autoKi.get() : nullptr;
  // Unlike loading, this uses the notifying setter, so a key press updates the text, the player
  // and the stored value just as dragging does.
  if (slider) slider->setValue(std::clamp(slider->value() + kKeyStep * static_cast<float>(dx), 0.0f, 1.0f));
}

void automationTab::pressLit() {
  // Row 2 is switch 0 and row 4 is switch 2; on a slider row a press does nothing.
  if (lit_ >= 2) flip(lit_ - 2);
}
