/*
 * Builds a hidden world-text object under a parent, then switches it on or off as marks are set,
 * so the object's active state, not questM, tells whether a mark is showing.
 */
#include "panels/questMarks.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"

void questMarks::setQuestionMarks(questMark m, float yoffset) {
  if (m == questMark::none) {
    gameObject().setActive(false);
    return;
  }
  gameObject().setActive(true);
  transform().setLocalPosition({0.0f, yoffset, 0.0f});
  questM = m;
  // Without a world text the mark and its position are still recorded; only the drawing is
  // skipped.
  if (auto* text = gameObject().get<engine::WorldText>()) {
    text->setText(m == questMark::question ? "?" : "!");
    text->setColor(m == questMark::question ? engine::Color(1.0f, 0.92f, 0.35f) : engine::Color(1.0f, 0.55f, 0.2f));
  }
}

questMarks* questMarks::make(engine::GameObject& parent) {
  engine::GameObject* object = engine::GameObject::create("questMark", &parent);
  auto* text = object->add<engine::WorldText>();
  text->setFontSize(kFontSize);
  // The mark stands on its point, above whatever it marks.
  text->anchor = {0.5f, 0.0f};
  text->sortingOrder = 600;
  auto* mark = object->add<questMarks>();
  object->setActive(false);
  return mark;
}
