#pragma once
// Gives every live particle of its particle system a light of its own: after
// the frame's animation it makes lights from its light template (under the
// particle system's object) until there is one for each live particle,
// shows the first ones at their particles' places and hides the rest.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class LightParticleSystem : public engine::Component {
 public:
  // The stored template each light is made from.
  std::string lightTemplate;
  engine::Handle<engine::ParticleSystem> particles;
  std::vector<engine::Handle<engine::GameObject>> m_Instances;

  void start() override;
  void lateUpdate() override;

  // How many lights show now.
  int shownLights() const;

 private:
  void placeLights();
  std::vector<engine::Vec3> buffer_;
};
