/*
 * Builds a root stretched over its parent with a dim layer and a centred box as its children, and
 * returns the root and the box, so that destroying the root removes all three.
 */
#include "panels/dimmedBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

dimmedBox makeDimmedBox(engine::GameObject& parent, const std::string& name, engine::Vec2 boxSize) {
  engine::GameObject* root = engine::GameObject::create(name, &parent);
  engine::ui::rectOf(*root).stretchToParent();
  engine::ui::createPanel(root, "dim", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  engine::GameObject& box = engine::ui::createPanel(root, "box", engine::Color::fromBytes(30, 30, 44, 250))->gameObject();
  engine::ui::RectTransform& boxRect = engine::ui::rectOf(box);
  // Both anchors meet at the centre, so sizeDelta is the box's whole size and does not vary with
  // the parent.
  boxRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  boxRect.sizeDelta = boxSize;
  return {root, &box};
}
