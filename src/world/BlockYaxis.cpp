#include "world/BlockYaxis.h"

#include "engine/core/GameObject.h"
#include "engine/render/CameraRig.h"

engine::FollowCamera* BlockYaxis::follow() const { return gameObject().get<engine::FollowCamera>(); }

void BlockYaxis::onEnable() {
  if (engine::FollowCamera* camera = follow()) camera->pinnedY = m_Yposition;
}

void BlockYaxis::onDisable() {
  if (engine::FollowCamera* camera = follow()) camera->pinnedY.reset();
}

void BlockYaxis::lateUpdate() {
  if (engine::FollowCamera* camera = follow()) camera->pinnedY = m_Yposition;
}
