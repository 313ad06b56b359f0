#pragma once
// The 32 named object layers and masks over them. An object's layer is
// `GameObject::layer` (0..31); a mask has bit n set for layer n. Which layers
// collide with which is kept by Physics2D's collision matrix.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

  // The layer with that name, or -1.
  static int nameToLayer(const std::string& name);
  // The layer with that name, or layer 0 ("Default") for an unknown name.
  static int nameToLayerOrDefault(const std::string& name);
  // The name of a layer, or empty for an unnamed or out-of-range layer.
  static std::string layerToName(int layer);
  // Names (or renames) a layer; out-of-range layers are ignored with a log line.
  static void setLayerName(int layer, const std::string& name);
  // The mask of the named layers; unknown names are skipped.
  static std::uint32_t getMask(std::initializer_list<std::string> names);
  static constexpr std::uint32_t bit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (1u << layer) : 0u;
  }
  static constexpr bool contains(std::uint32_t mask, int layer) { return (mask & bit(layer)) != 0; }
  // Back to the game's standard layer names.
  static void resetNames();
};

}  // namespace engine
