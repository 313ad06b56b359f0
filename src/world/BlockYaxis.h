#pragma once
// An extension of a follow camera that holds the view at one height: while
// it is enabled the camera follows its target sideways only, at
// `m_Yposition`.

#include "engine/core/Component.h"

namespace engine {
class FollowCamera;
}

class BlockYaxis : public engine::Component {
 public:
  float m_Yposition = -10.0f;

  void onEnable() override;
  void onDisable() override;
  // Takes a changed height before the camera moves this frame.
  void lateUpdate() override;

 private:
  engine::FollowCamera* follow() const;
};
