/*
 * Builds the scrolling background of a map from its object layer. dressBackground walks the
 * layer's objects and hands the parallax ones to dressLayer, which reads their properties, with
 * mapColour turning the tint text into a colour.
 */
#include "world/MapBackground.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "world/ParalaxEffect.h"
#include "world/backgroundManager.h"

namespace {

constexpr const char* kSpriteFolder = "MAINSPRITESHEET/Official/Background/";
constexpr int kDefaultOrder = -300;

void dressLayer(engine::GameObject& layer, const engine::TiledProperties& props) {
  const std::string name = props.getString("sprite");
  engine::SpritePtr sprite = name.empty() ? nullptr : engine::SpriteLibrary::shared().sprite(kSpriteFolder + name);
  // A missing name and an unknown picture end alike: the layer stays bare, the fault is logged and
  // the other layers are still dressed.
  if (!sprite) {
    engine::Log::error("Background layer " + layer.name + ": no picture \"" + name + "\"");
    return;
  }
  auto* renderer = layer.add<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingOrder = props.getInt("order", kDefaultOrder);
  renderer->color = mapColour(props.getString("tint"));
  renderer->drawMode = engine::SpriteRenderer::DrawMode::tiled;
  renderer->size = sprite->size();
  auto* parallax = layer.add<ParalaxEffect>();
  parallax->offset = {props.getFloat("parallax", 0.0f), 0.0f};
}

}  // namespace

void dressBackground(engine::GameObject& grid) {
  engine::GameObject* background = grid.findChild(kBackgroundObject);
  if (!background) return;
  for (int n = 0; n < background->childCount(); ++n) {
    engine::GameObject* layer = background->child(n);
    const auto* record = layer->get<engine::TileMapObject>();
    if (record && record->object.type == "parallax") dressLayer(*layer, record->object.properties);
  }
  // Added once, after the layers have their components, even when none was of the parallax type.
  background->add<backgroundManager>();
}

engine::Color mapColour(const std::string& text, engine::Color fallback) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fallback;
  try {
    // Taking the last six digits drops the alpha of the longer form: "#80ff8000" leaves ff8000,
    // which splits into 255, 128 and 0.
    const auto v = static_cast<std::uint32_t>(std::stoul(text.substr(text.size() - 6), nullptr, 16));
    return engine::Color::fromBytes((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  } catch (const std::exception&) {
    return fallback;
  }
}
