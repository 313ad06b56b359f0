/*
 * Keeps the shared list of enabled drawables, the names of the sorting layers and the mapping from
 * world to screen as drawn. Enabling asks the current engine for its world drawing, then appends
 * the drawable with a fresh sequence number; disabling or destroying takes it out again. Each
 * drawable remembers its place in the list, so removal needs no search.
 */
#include "engine/render/Drawable.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/WorldDrawing.h"

namespace engine {
namespace {
std::vector<Drawable*>& registry() {
  static std::vector<Drawable*> list;
  return list;
}
std::vector<std::string>& layerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}
long long g_sequence = 0;
}  // namespace

Color MaterialProperties::getColor(const std::string& name) const {
  const auto it = colors_.find(name);
  return it == colors_.end() ? Color::clear() : it->second;
}

float MaterialProperties::getFloat(const std::string& name) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void SortingLayers::add(const std::string& name) {
  // An unknown name also gives index 0, so "Default" has to be told apart by name or it would be
  // added twice.
  if (indexOf(name) == 0 && name != "Default") layerNames().push_back(name);
}

int SortingLayers::indexOf(const std::string& name) {
  const auto& names = layerNames();
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

Vec2 DrawContext::toScreen(Vec3 world) const {
  // Moving the view one way shifts things the other way, hence the minus: a body offset of 0.5 and
  // a camera offset of 0.2 draw it 0.3 off.
  const Vec2 shift = bodyOffset - cameraOffset;
  return camera.worldToScreenPoint({world.x + shift.x, world.y + shift.y, world.z});
}
float DrawContext::pixelsPerUnit() const { return camera.pixelsPerUnit(); }

Drawable::~Drawable() { unlist(); }

const std::vector<Drawable*>& Drawable::all() { return registry(); }

void Drawable::onEnable() {
  if (Engine* engine = Engine::current()) engine->facility<WorldDrawing>();
  if (listIndex_ >= 0) return;
  auto& list = registry();
  listIndex_ = static_cast<int>(list.size());
  list.push_back(this);
  sequence_ = ++g_sequence;
}

void Drawable::onDisable() {
  unlist();
  visible_ = false;
}

void Drawable::unlist() {
  if (listIndex_ < 0) return;
  auto& list = registry();
  // Drawables of equal order draw in their enable order (the sequence), so
  // the list itself need not keep it.
  Drawable* last = list.back();
  // The last entry fills the gap. When this drawable is itself the last, it is written over
  // itself, so its index may be reset only afterwards.
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
}

}  // namespace engine
