/*
 * Keeps one table of 32 layer names for the whole program and turns names into layer numbers and
 * bit masks, which bit() and getMask share with the physics queries.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names standardNames() {
  Names names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  // 8, 16 and 20 are the surfaces dropped things land on.
  names[8] = "Ground";
  names[9] = "IceGround";
  names[10] = "WaterGround";
  names[11] = "SwampGround";
  names[12] = "AHurtBox";
  names[13] = "EHurtBox";
  names[14] = "Item";
  names[15] = "Enemy";
  names[16] = "PlatformGround";
  names[17] = "Player";
  names[18] = "PetPickup";
  names[19] = "missionpanel";
  names[20] = "BridgeGround";
  names[21] = "obelisk";
  names[22] = "Port";
  names[25] = "DroppedItem";
  return names;
}

// Built on the first call, so it is ready even for code that runs during static initialization.
// The reference is writable: setLayerName and resetNames change the table through it.
Names& names() {
  static Names table = standardNames();
  return table;
}

}  // namespace

int LayerMask::nameToLayer(const std::string& name) {
  // Unnamed layers hold an empty string, so without this test an empty name would match the first
  // of them, layer 3 in the standard table.
  if (name.empty()) return -1;
  const Names& table = names();
  // Scans upwards, so when two layers share a name the lower one wins.
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (table[layer] == name) return layer;
  return -1;
}

int LayerMask::nameToLayerOrDefault(const std::string& name) {
  const int layer = nameToLayer(name);
  return layer < 0 ? 0 : layer;
}

std::string LayerMask::layerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return names()[layer];
}

void LayerMask::setLayerName(int layer, const std::string& name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::error("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
    return;
  }
  names()[layer] = name;
}

std::uint32_t LayerMask::getMask(std::initializer_list<std::string> layerNames) {
  std::uint32_t mask = 0;
  // An unknown name gives -1, for which bit() is 0, so it adds nothing. "Ground" and "Item" give
  // 0x100 | 0x4000 = 0x4100.
  for (const std::string& name : layerNames) mask |= bit(nameToLayer(name));
  return mask;
}

void LayerMask::resetNames() { names() = standardNames(); }

}  // namespace engine
