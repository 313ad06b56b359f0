#include "toolbox/StaticToolConstants.h"

namespace StaticTool {

float defaultAttribute(attributeCate category) {
  const int index = static_cast<int>(category);
  if (index < 0 || index >= defaultAttributeCount) return 0.0f;
  return defaultAttributeValues[static_cast<std::size_t>(index)];
}

void resetRunState() {
  OverrideEncryption = false;
  timePassing = true;
  weatherSettingsBar = false;
  npcTurnKey = false;
  pvpControllerTyp = 3;
  currentLayers.assign(initialLayers.begin(), initialLayers.end());
  mapCenter = {};
  mapExtend = {};
  camBounds = {};
}

}  // namespace StaticTool
