// Three screen-wide presentations on one overlay: the narration box that
// types its lines one after another and waits for the player between them,
// the two letterbox bars that slide in while a talk runs, and the banner of a
// kill-or-pick mission's progress.
//
// The overlay `animatorObject` holds the bars (child 0), the banner (child 1;
// its child 0 is the box, whose child 0 is the text) and the narration
// (child 2, with a canvas group; its child 0 is the box, whose child 0 is the
// text and child 1 the "next" hint).

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/refBool.h"
#include "ui/canvasManager.h"
#include "world/CameraOnload.h"
#include "world/DialogManagerv2.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr float kBarHeight = 30.0f;
constexpr int kNarrationFontSize = 22;
constexpr int kHintFontSize = 15;
constexpr int kBannerFontSize = 18;
constexpr float kBannerFade = 1.0f;

GameObject* stretched(GameObject& parent, const char* name) {
  GameObject* object = GameObject::create(name, &parent);
  engine::ui::rectOf(*object).stretchToParent();
  return object;
}

// A black bar along the top (pivot on its lower edge) or the bottom (upper
// edge): at anchored y 0 it lies just off the screen.
GameObject* letterboxBar(GameObject& parent, const char* name, bool top) {
  GameObject* bar = GameObject::create(name, &parent);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*bar);
  const float y = top ? 1.0f : 0.0f;
  rect.setAnchors({0.0f, y}, {1.0f, y});
  rect.pivot = {0.5f, top ? 0.0f : 1.0f};
  rect.sizeDelta = {0.0f, kBarHeight};
  rect.anchoredPosition = {0.0f, 0.0f};
  auto* image = bar->add<engine::ui::Image>();
  image->color = Color(0.0f, 0.0f, 0.0f, 0.92f);
  image->raycastTarget = false;
  return bar;
}

void setAnchoredY(GameObject* object, float y) {
  if (!object) return;
  engine::ui::rectOf(*object).anchoredPosition = {0.0f, y};
}

// The "next" flag the narration and the talks share.
bool& nextFlag() {
  static bool own = false;
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  return dialogs ? dialogs->nextline : own;
}

// While a talk runs, its "next" presses are the talk's, not the narration's.
bool talkRunning() {
  const DialogManagerv2* dialogs = DialogManagerv2::ins;
  return dialogs && dialogs->isOnDialog;
}

// "next" was pressed for the narration.
bool nextForNarration() { return nextFlag() && !talkRunning(); }

// Escape hides the narration's box (narrationEscape): the narration closes.
bool boxClosed(const engine::Handle<GameObject>& box) {
  const GameObject* shown = box.get();
  return !shown || !shown->activeSelf();
}

engine::Handle<GameObject> boxOf(const engine::Handle<engine::ui::Text>& text) {
  const engine::ui::Text* shown = text.get();
  return engine::Handle<GameObject>(shown ? shown->gameObject().parent() : nullptr);
}

// The new map's name is still to come or still shown over the view.
bool mapNameShowing() {
  const engine::Scene* scene = engine::Scene::current();
  const GameObject* rig = scene ? scene->find(CameraOnload::kTemplate) : nullptr;
  const auto* camera = rig ? rig->get<CameraOnload>() : nullptr;
  return camera && camera->namingMap();
}

}  // namespace

void canvasManager::buildNarration() {
  if (animatorObject) return;
  GameObject& canvas = gameObject();
  GameObject* root = stretched(canvas, "animatorObject");
  // Drawn first, under the rest of the interface: the bars of a talk frame
  // the view without hiding the health numbers, the date or the skill bar.
  root->setSiblingIndex(0);

  GameObject* bars = stretched(*root, "bars");
  upRect = letterboxBar(*bars, "upRect", true);
  downRect = letterboxBar(*bars, "downRect", false);

  GameObject* banner = stretched(*root, "banner");
  GameObject* bannerBox = GameObject::create("box", banner);
  engine::ui::RectTransform& boxRect = engine::ui::rectOf(*bannerBox);
  boxRect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  boxRect.pivot = {0.5f, 1.0f};
  boxRect.anchoredPosition = {0.0f, -kBarHeight - 6.0f};
  boxRect.sizeDelta = {560.0f, 34.0f};
  auto* boxImage = bannerBox->add<engine::ui::Image>();
  boxImage->color = Color(0.05f, 0.05f, 0.08f, 0.65f);
  boxImage->raycastTarget = false;
  engine::ui::Text* bannerText =
      engine::ui::createText(bannerBox, "bannerText", "", kBannerFontSize, engine::ui::TextAnchor::middleCenter);
  bannerText->color = Color(1.0f, 0.93f, 0.7f);
  bannerText->wrap = false;
  bannerTxt = bannerText;
  bannerBox->setActive(false);

  GameObject* narration = stretched(*root, "narration");
  narration->add<engine::ui::CanvasGroup>();
  GameObject* box = GameObject::create("box", narration);
  engine::ui::RectTransform& narrationRect = engine::ui::rectOf(*box);
  narrationRect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  narrationRect.pivot = {0.5f, 0.0f};
  narrationRect.anchoredPosition = {0.0f, 96.0f};
  // Between the skill bar's end and the attack buttons, over neither.
  narrationRect.sizeDelta = {660.0f, 150.0f};
  // The box takes no presses: the stick and the buttons under it still work.
  auto* backing = box->add<engine::ui::Image>();
  backing->color = Color(0.04f, 0.04f, 0.07f, 0.82f);
  backing->raycastTarget = false;
  engine::ui::Text* text = engine::ui::createText(box, "wraptext", "", kNarrationFontSize, engine::ui::TextAnchor::upperLeft);
  engine::ui::RectTransform& textRect = engine::ui::rectOf(text->gameObject());
  textRect.setOffsetMin({24.0f, 30.0f});
  textRect.setOffsetMax({-24.0f, -18.0f});
  text->color = Color(0.97f, 0.95f, 0.88f);
  narrationTxt = text;
  engine::ui::Text* hint = engine::ui::createText(box, "nextLineTxt", "", kHintFontSize, engine::ui::TextAnchor::lowerRight);
  engine::ui::RectTransform& hintRect = engine::ui::rectOf(hint->gameObject());
  hintRect.setOffsetMin({24.0f, 8.0f});
  hintRect.setOffsetMax({-20.0f, -8.0f});
  hint->color = Color(0.95f, 0.82f, 0.45f);
  hint->wrap = false;
  StaticTool::setLocalOnText("UI", "nextline", hint);
  nextLineTxt = &hint->gameObject();
  narrationBox = narration;

  nextLineTxt->setActive(false);
  narration->setActive(false);
  root->setActive(false);
  animatorObject = root;
}

// ---- Narration --------------------------------------------------------------------

void canvasManager::skipPressed() { nextFlag() = true; }

void canvasManager::update() {
  // Space, Enter, a click or a tap are "next" while the narration shows.
  GameObject* narration = narrationBox.get();
  if (!narration || !narration->activeInHierarchy()) return;
  const engine::Input* input = engine::Input::current();
  if (!input || talkRunning()) return;
  if (input->getKeyDown(engine::Key::space) || input->getKeyDown(engine::Key::enter) || input->rawMouseButtonDown(0))
    skipPressed();
}

engine::Routine canvasManager::typeLine(std::string line, engine::Handle<engine::ui::Text> text) {
  if (!talkRunning()) nextFlag() = false;
  const engine::Handle<GameObject> box = boxOf(text);
  const auto nextOrClosed = [box] { return nextForNarration() || boxClosed(box); };
  const float wait = 1.0f / static_cast<float>(kNarrationCharsPerSecond);
  std::string shown;
  std::string pending;
  for (size_t index = 0; index < line.size(); ++index) {
    if (boxClosed(box)) co_return;
    refBool pause(false);
    std::string appended;
    if (!StaticTool::printACharInto(line[index], pending, appended, pause)) {
      if (!pause.b) continue;
    }
    shown += appended;
    if (engine::ui::Text* t = text.get()) t->setText(shown);
    if (pause.b) {
      // A "*" waits for the player before the rest of the line.
      if (GameObject* hint = nextLineTxt.get()) hint->setActive(true);
      co_await engine::until(nextOrClosed);
      nextFlag() = false;
      if (GameObject* hint = nextLineTxt.get()) hint->setActive(false);
      continue;
    }
    if (nextForNarration()) {
      // "next" while typing shows the whole line at once.
      nextFlag() = false;
      std::string whole = line;
      whole.erase(std::remove(whole.begin(), whole.end(), '*'), whole.end());
      if (engine::ui::Text* t = text.get()) t->setText(whole);
      break;
    }
    co_await engine::realSeconds(wait);
  }
  if (GameObject* hint = nextLineTxt.get()) hint->setActive(false);
}

engine::Routine canvasManager::typeDialog(std::string table, Dialog di, TaskDict dict) {
  // The narration opens once the map's name has come and gone.
  co_await engine::until([] { return !mapNameShowing(); });
  buildNarration();
  animatorObject->setActive(true);
  GameObject* narration = narrationBox.get();
  if (auto* group = narration->get<engine::ui::CanvasGroup>()) group->alpha = 1.0f;
  narration->setActive(true);
  if (GameObject* box = narration->child(0)) box->setActive(true);
  if (engine::ui::Text* text = narrationTxt.get()) {
    text->gameObject().setActive(true);
    text->setText("");
  }
  const engine::Handle<GameObject> box(narration->child(0));
  const auto nextOrClosed = [box] { return nextForNarration() || boxClosed(box); };
  for (int n = 0; n < di.getSize() && !boxClosed(box); ++n) {
    if (GameObject* hint = nextLineTxt.get()) hint->setActive(false);
    std::string line;
    try {
      line = co_await StaticTool::getLocalizationAsync(table, di.getLine(n), dict);
    } catch (const std::exception& e) {
      engine::Log::error(std::string("A narration line is missing: ") + e.what());
      line = di.getLine(n);
    }
    if (boxClosed(box)) break;
    auto typing = typeLine(line, narrationTxt);
    co_await std::move(typing);
    if (boxClosed(box)) break;
    if (GameObject* hint = nextLineTxt.get()) hint->setActive(true);
    co_await engine::until(nextOrClosed);
    nextFlag() = false;
  }
  if (GameObject* hint = nextLineTxt.get()) hint->setActive(false);
  if (engine::ui::Text* text = narrationTxt.get()) text->gameObject().setActive(false);
  if (GameObject* box = narration->child(0)) box->setActive(false);
  narration->setActive(false);
  animatorObject->setActive(false);
}

std::string canvasManager::narrationText() const {
  const engine::ui::Text* text = narrationTxt.get();
  return text && text->gameObject().activeInHierarchy() ? text->text() : std::string();
}

// ---- The letterbox bars -------------------------------------------------------------

void canvasManager::stopBarTweens(float upr, float downr) {
  leanUp.kill();
  leanDown.kill();
  leanUp = engine::Tween();
  leanDown = engine::Tween();
  setAnchoredY(upRect.get(), upr);
  setAnchoredY(downRect.get(), downr);
}

namespace {

// Both bars slide to their places over 1.5 s of real time, so they run while
// the game is paused; without a tween runner they stand there at once.
void slideBars(canvasManager& ui, float up, float down) {
  engine::Tweens* tweens = engine::Tweens::current();
  GameObject* top = ui.upRect.get();
  GameObject* bottom = ui.downRect.get();
  if (!tweens || !top || !bottom) {
    setAnchoredY(top, up);
    setAnchoredY(bottom, down);
    return;
  }
  ui.leanUp = tweens->localMove(*top, {0.0f, up, 0.0f}, canvasManager::kBarSeconds).setUnscaledTime();
  ui.leanDown = tweens->localMove(*bottom, {0.0f, down, 0.0f}, canvasManager::kBarSeconds).setUnscaledTime();
}

}  // namespace

void canvasManager::enableDialogAnim() {
  buildNarration();
  stopBarTweens(0.0f, 0.0f);
  animatorObject->setActive(true);
  slideBars(*this, -kBarTravel, kBarTravel);
}

void canvasManager::disableDialogAnim() {
  buildNarration();
  stopBarTweens(-kBarTravel, kBarTravel);
  animatorObject->setActive(true);
  slideBars(*this, 0.0f, 0.0f);
}

// ---- The mission banner ---------------------------------------------------------------

void canvasManager::playMissionProgessAnim(const std::string& table, const std::string& key, int current, int target,
                                           bool completed) {
  buildNarration();
  stopBarTweens(-kBarTravel, 0.0f);
  missionProgressCo.stop();
  missionProgressCo = {};
  animatorObject->setActive(true);
  // A banner whose words arrive after a newer one started is dropped.
  const int banner = ++bannerSerial_;
  const std::string count = std::to_string(current) + "/" + std::to_string(target);
  const auto show = [this, banner, count](const std::string& title, const std::string& done) {
    if (banner != bannerSerial_) return;
    missionProgress_ = (title.empty() ? count : title + ": " + count) + done;
    if (engine::ui::Text* t = bannerTxt.get()) {
      t->setText(missionProgress_);
      t->gameObject().setActive(true);
      if (GameObject* box = t->gameObject().parent()) box->setActive(true);
    }
    missionProgressCo = startRoutine(missionBanner(), "missionBanner");
  };
  const auto withTitle = [this, table, key, show](const std::string& done) {
    if (key.empty()) {
      show("", done);
      return;
    }
    StaticTool::setLocalOnText(table, key, this, [show, done](const std::string& title) { show(title, done); });
  };
  if (!completed) {
    withTitle("");
    return;
  }
  StaticTool::setLocalOnText("TASK", "missioncomplete", this,
                             [withTitle](const std::string& word) { withTitle(" (" + word + ")"); });
}

engine::Routine canvasManager::missionBanner() {
  co_await engine::seconds(kBannerSeconds);
  if (engine::Tweens* tweens = engine::Tweens::current(); tweens && upRect)
    leanUp = tweens->localMove(*upRect, {0.0f, 0.0f, 0.0f}, kBannerFade).setUnscaledTime();
  else
    setAnchoredY(upRect.get(), 0.0f);
  if (GameObject* root = animatorObject.get()) root->setActive(false);
  if (engine::ui::Text* t = bannerTxt.get())
    if (GameObject* box = t->gameObject().parent()) box->setActive(false);
}

std::string canvasManager::bannerText() const {
  const engine::ui::Text* text = bannerTxt.get();
  return text && text->gameObject().activeInHierarchy() ? text->text() : std::string();
}
