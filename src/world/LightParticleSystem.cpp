/*
 * Keeps a growing set of light objects matched to the live particles. start finds the particle
 * system, and each lateUpdate gathers world positions into buffer_, makes lights that are lacking
 * and places or hides them.
 */
#include "world/LightParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"

void LightParticleSystem::start() {
  if (!particles) particles = engine::Handle<engine::ParticleSystem>(gameObject().get<engine::ParticleSystem>());
  // A negative maximum is raised to 0 first, as the cast to size_t would turn it into a huge
  // number.
  if (const engine::ParticleSystem* system = particles.get())
    buffer_.reserve(static_cast<size_t>(std::max(0, system->maxParticles)));
}

void LightParticleSystem::lateUpdate() { placeLights(); }

void LightParticleSystem::placeLights() {
  engine::ParticleSystem* system = particles.get();
  if (!system) return;
  // World places whatever space the system simulates in.
  buffer_.clear();
  for (const engine::Particle& p : system->particles())
    buffer_.push_back(system->simulationSpace == engine::ParticleSystem::Space::world
                          ? p.position
                          : system->transform().transformPoint(p.position));
  const size_t live = buffer_.size();
  const bool canMake = engine::TemplateRegistry::shared().has(lightTemplate);
  while (canMake && m_Instances.size() < live) {
    engine::GameObject* light =
        engine::TemplateRegistry::shared().instantiate(lightTemplate, &system->gameObject());
    // Without this exit a failed instantiation would repeat forever, since the count would not
    // grow.
    if (!light) break;
    m_Instances.emplace_back(light);
  }
  // Surplus lights are hidden and kept for reuse: with 5 lights and 3 live particles, 0 to 2 show
  // and 3 and 4 are switched off.
  for (size_t n = 0; n < m_Instances.size(); ++n) {
    engine::GameObject* light = m_Instances[n].get();
    if (!light) continue;
    const bool shown = n < live;
    if (shown) light->transform().setPosition(buffer_[n]);
    if (light->activeSelf() != shown) light->setActive(shown);
  }
}

int LightParticleSystem::shownLights() const {
  int shown = 0;
  for (const auto& handle : m_Instances)
    if (const engine::GameObject* light = handle.get(); light && light->activeSelf()) ++shown;
  return shown;
}
