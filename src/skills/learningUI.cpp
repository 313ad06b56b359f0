/*
 * Builds the reading panel and plays back one reading of a skill book. open() creates the widgets,
 * keeps handles to them and calls init(), which stores the points and starts filling(). That
 * routine changes the book and teaches the skill before its first wait; the rest is display, with
 * add serving as the countdown of points still to be shown. The confirm button stays hidden until
 * the countdown ends.
 */
#include "skills/learningUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

constexpr engine::Vec2 kBoxSize{560.0f, 300.0f};
constexpr engine::Vec2 kBarSize{420.0f, 26.0f};
constexpr engine::Vec2 kIconSize{72.0f, 72.0f};
constexpr engine::Vec2 kButtonSize{200.0f, 50.0f};

}  // namespace

learningUI* learningUI::open(engine::GameObject& canvas, std::shared_ptr<SkillBook> book, float points,
                             canvasManager* menu) {
  if (!book) return nullptr;
  engine::GameObject* root = engine::GameObject::create(kName, &canvas);
  engine::ui::rectOf(*root).stretchToParent();
  engine::ui::createPanel(root, "dim", engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
  engine::ui::Image* box = engine::ui::createPanel(root, "box", engine::Color::fromBytes(30, 34, 48, 244));
  engine::ui::placeAt(box->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, kBoxSize);
  engine::GameObject& inside = box->gameObject();
  auto* panel = root->add<learningUI>();

  engine::ui::Image* icon = engine::ui::createPanel(&inside, "icon", engine::Color::white());
  engine::ui::placeAt(icon->gameObject(), {0.5f, 1.0f}, {0.0f, -60.0f}, kIconSize);
  panel->img = icon;
  engine::ui::Text* description = engine::ui::createText(&inside, "des", "", 18, engine::ui::TextAnchor::middleCenter);
  engine::ui::placeAt(description->gameObject(), {0.5f, 1.0f}, {0.0f, -118.0f}, {kBoxSize.x - 40.0f, 30.0f});
  panel->des = description;

  engine::ui::Image* track = engine::ui::createPanel(&inside, "track", engine::Color::fromBytes(16, 16, 22, 255));
  engine::ui::placeAt(track->gameObject(), {0.5f, 0.5f}, {0.0f, -10.0f}, kBarSize);
  engine::ui::Image* fill = engine::ui::createPanel(&track->gameObject(), "fill", engine::Color::fromBytes(90, 200, 120, 255));
  engine::ui::RectTransform& fillRect = engine::ui::rectOf(fill->gameObject());
  fillRect.stretchToParent();
  // The pivot on the left edge makes the x scale grow the bar rightwards: 0.25 fills the left
  // quarter.
  fillRect.pivot = {0.0f, 0.5f};
  panel->slider = &fillRect;
  engine::ui::Text* current = engine::ui::createText(&track->gameObject(), "current", "", 16, engine::ui::TextAnchor::middleCenter);
  // The label hangs under the track, not the fill, so scaling the bar does not squash the text.
  engine::ui::rectOf(current->gameObject()).stretchToParent();
  panel->currentTxt = current;
  engine::ui::Text* remaining = engine::ui::createText(&inside, "add", "", 16, engine::ui::TextAnchor::middleCenter);
  engine::ui::placeAt(remaining->gameObject(), {0.5f, 0.5f}, {0.0f, -42.0f}, {200.0f, 26.0f});
  remaining->color = engine::Color(0.6f, 1.0f, 0.7f);
  panel->addtxt = remaining;

  engine::ui::Button* confirm =
      engine::ui::createButton(&inside, "confirm", "", kButtonSize, engine::Color::fromBytes(150, 100, 40, 235));
  // Half the button's height of 50 plus a margin of 24 gives an offset of 49.
  engine::ui::placeAt(confirm->gameObject(), {0.5f, 0.0f}, {0.0f, 24.0f + kButtonSize.y * 0.5f}, kButtonSize);
  if (engine::GameObject* label = confirm->gameObject().child(0))
    if (auto* text = label->get<engine::ui::Text>()) StaticTool::setLocalOnText("UI", "confirm", text);
  // The listener holds a handle, so a click that arrives after the panel is gone does nothing.
  const engine::Handle<learningUI> handle(panel);
  confirm->onClick.setListener(*panel, [handle] {
    if (learningUI* p = handle.get()) p->confirmButtonClick();
  });
  confirm->gameObject().setActive(false);
  panel->confirmButton = &confirm->gameObject();
  // Comes last because init() fills the icon, text and bar through the handles set above.
  panel->init(std::move(book), points, menu);
  return panel;
}

void learningUI::init(std::shared_ptr<SkillBook> readBook, float points, canvasManager* menu) {
  if (engine::ui::RectTransform* bar = slider.get()) bar->transform().setLocalScale({0.0f, 1.0f, 1.0f});
  // The icon is taken here because readBook is moved away further down.
  if (readBook && readBook->skill)
    if (engine::ui::Image* icon = img.get()) icon->setSprite(readBook->skill->icon);
  if (engine::ui::Text* text = des.get()) StaticTool::setLocalOnText("UI", "readingbook", text);
  // Must be set before filling() starts, since that adds it to the book's progress.
  add = points;
  book = std::move(readBook);
  controller = menu;
  startRoutine(filling(), "filling");
}

void learningUI::showProgress(float shown) {
  // Whole points only, kept within 0 and max: 150.75 shows as 150/200 with the bar at 0.75, and
  // 210 shows as 200/200. The remaining points below are not clamped.
  const int value = static_cast<int>(std::clamp(shown, 0.0f, static_cast<float>(max)));
  if (engine::ui::Text* text = currentTxt.get()) text->setText(std::to_string(value) + "/" + std::to_string(max));
  if (engine::ui::RectTransform* bar = slider.get())
    bar->transform().setLocalScale({static_cast<float>(value) / static_cast<float>(max), 1.0f, 1.0f});
  if (engine::ui::Text* text = addtxt.get()) text->setText(std::to_string(static_cast<int>(add)));
}

engine::Routine learningUI::filling() {
  if (!book) co_return;
  // The old progress is kept before the points go on, so the bar can start from it.
  float shown = static_cast<float>(book->progress);
  book->progress += static_cast<std::int32_t>(add);
  const bool finished = book->finishLearn();
  if (finished && book->skill)
    if (canvasManager* menu = controller.get())
      if (std::shared_ptr<atk> taught = book->skill->getAtkByLv(0)) menu->addSkill(taught->clone());
  showProgress(shown);
  // A step of the bar every kStepSeconds from the start, whatever the frame
  // rate: 10 points a second.
  const double start = engine::Time::time();
  int stepsDone = 0;
  while (add > 0.0f) {
    // The number of steps due by now, the first at once: after 0.05 s, 0.05 / 0.025 + 1 = 3. The
    // tiny addend keeps a quotient such as 1.9999999 from being cut down to 1.
    const int due = static_cast<int>((engine::Time::time() - start) / kStepSeconds + 1e-6) + 1;
    // Catches up after a slow frame: 0.1 s runs four steps, one point in all. A step of 0.25 is
    // exact in binary, so 50 points reach zero in exactly 200 steps.
    for (; stepsDone < due && add > 0.0f; ++stepsDone) {
      add -= kStepPoints;
      shown += kStepPoints;
    }
    showProgress(shown);
    // No wait after the last step, so the ending below follows in the same frame.
    if (add > 0.0f) co_await engine::nextFrame();
  }
  // Points that are not a multiple of the step end below zero: 0.1 would leave -0.15.
  add = 0.0f;
  showProgress(shown);
  if (finished)
    if (canvasManager* menu = controller.get()) {
      menu->setInform("learnednewskill");
      menu->removeItemInv(book, -1);
    }
  // Shown after every completed reading, whether or not the book is finished.
  if (engine::GameObject* button = confirmButton.get()) button->setActive(true);
}

// The component sits on the panel's root object, so this takes the dim layer and the box away too.
void learningUI::endSection() { engine::GameObject::destroy(&gameObject()); }
