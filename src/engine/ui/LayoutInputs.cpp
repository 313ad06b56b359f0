/*
 * Flattens a canvas tree into a list of 32-bit words that can be compared as a whole. record
 * writes the screen-wide and inherited values first, then node walks the tree depth first, adding
 * each active object's rectangle, components and child count. The words carry no labels, so the
 * order of the calls is part of the record's meaning.
 */
#include "engine/ui/LayoutInputs.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void LayoutInputs::add(float value) { words_.push_back(std::bit_cast<std::uint32_t>(value)); }

// Both halves are kept, so a change in the upper 32 bits shows too.
void LayoutInputs::add(std::uint64_t value) {
  words_.push_back(static_cast<std::uint32_t>(value));
  words_.push_back(static_cast<std::uint32_t>(value >> 32));
}

void LayoutInputs::add(const void* pointer) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }

void LayoutInputs::record(const Canvas& root) {
  clear();
  const UiSystem* ui = UiSystem::current();
  add(static_cast<bool>(ui && ui->spriteLookup()));
  const Vec2 screen = Canvas::screenSize();
  add(screen.x);
  add(screen.y);
  const GameObject* above = root.gameObject().parent();
  // Groups above the canvas lie outside the walk but still affect hit testing, so their combined
  // state is recorded here.
  add(above ? groupStateOf(*above).blocksRaycasts : true);
  node(root.gameObject().get<RectTransform>());
}

void LayoutInputs::node(const RectTransform* rect) {
  // The address tells rectangles apart, so swapping two siblings with equal settings still changes
  // the record.
  add(static_cast<const void*>(rect));
  if (!rect) return;
  const GameObject& object = rect->gameObject();
  add(object.activeSelf());
  // Layout skips inactive subtrees, so changes inside one need not force a new pass.
  if (!object.activeSelf()) return;
  // Stands for the set of components, which decides the optional blocks written below.
  add(object.componentRevision());
  for (const Vec2 v : {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta}) {
    add(v.x);
    add(v.y);
  }
  const Vec3 scale = object.transform().localScale();
  add(scale.x);
  add(scale.y);

  const UiParts& parts = rect->parts();
  if (Canvas* c = parts.canvas) {
    add(c->enabled());
    add(c->isRootCanvas());
    add(c->overrideSorting);
    add(c->sortingOrder);
    add(c->sortingLayerValue());
    add(c->takesPointer());
    add(c->scaleFactor());
    const Vec2 size = c->size();
    add(size.x);
    add(size.y);
  }
  if (const CanvasGroup* g = parts.group) {
    add(g->enabled());
    add(g->blocksRaycasts);
    add(g->ignoreParentGroups);
  }
  if (const Mask* m = parts.mask) add(m->enabled());
  if (const LayoutGroup* g = parts.layoutGroup) {
    add(g->enabled());
    g->recordInputs(*this);
  }
  if (const ContentSizeFitter* f = parts.fitter) {
    add(f->enabled());
    add(static_cast<int>(f->horizontalFit));
    add(static_cast<int>(f->verticalFit));
  }
  if (const LayoutElement* e = parts.element) {
    add(e->enabled());
    add(e->ignoreLayout);
    add(e->minWidth);
    add(e->minHeight);
    add(e->preferredWidth);
    add(e->preferredHeight);
  }
  if (const Text* t = parts.text) {
    add(t->revision());
    add(t->fontSize);
    add(t->bold);
    add(t->italic);
    add(static_cast<int>(t->alignment));
    add(t->wrap);
    add(t->lineSpacing);
  }
  if (const Image* i = parts.image) {
    add(static_cast<const void*>(i->sprite.get()));
    // The size is recorded beside the address because the same sprite object could be given
    // another rectangle.
    if (i->sprite) {
      add(i->sprite->rect.w);
      add(i->sprite->rect.h);
    }
  }
  for (const Graphic* g : parts.graphics) {
    add(g->enabled());
    add(g->raycastTarget);
  }
  const int children = rect->childCount();
  // Written before the children, the count keeps trees of different shapes apart.
  add(children);
  for (int i = 0; i < children; ++i) node(rect->childRect(i));
}

}  // namespace engine::ui
