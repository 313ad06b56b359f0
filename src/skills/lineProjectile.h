#pragma once
// The pooled beam: a textured line between actors. An ice beam from the
// caster to its target, a chain of lightning that leaps from actor to actor
// (one pooled beam per consecutive pair, all set up in the same frame), an
// enemy laser, and a bolt that falls from the top edge of the map. It needs
// no physics contact: every beam queues its hit on its launcher at once.
//
// The look comes from the template's material presets (`lineData`): entry 1
// is the lightning, entry 2 the ice; entry 0 is not used.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "skills/projectile.h"

namespace engine {
class LineRenderer;
struct Sprite;
}  // namespace engine

enum class lineType { ice, thunder };

// One material preset of a beam.
struct lineProData {
  std::shared_ptr<const engine::Sprite> sprite;
  engine::Color color = engine::Color::white();
  std::int32_t intensity = 1;

  // The texture ("_MainTex") becomes `sprite`, the bloom colour `color`
  // with every channel times `intensity`.
  void setMaterial(engine::LineRenderer& line) const;
};

class lineProjectile : public projectile {
 public:
  static constexpr int kLightningPreset = 1;
  static constexpr int kIcePreset = 2;
  static constexpr float kThunderWidth = 0.1f;
  static constexpr float kIceWidth = 1.0f;
  static constexpr float kLaserWidth = 2.0f;
  static constexpr float kThunderShape = 0.15f;
  static constexpr int kThunderShapes = 2;
  static constexpr float kBeamTime = 0.2f;
  static constexpr float kBoltStep = 0.1f;
  // Beams end a little above the struck actor's feet.
  static constexpr float kFeetRaise = 0.2f;

  std::vector<lineProData> lineData;
  engine::LineRenderer* lineR = nullptr;
  lineType ltype = lineType::ice;
  int defaultLayer = 1000;
  engine::Vec3 offset{};

  using targets = std::vector<engine::Transform*>;

  // Every beam: hits sounded by the target, the launcher, its targets (the
  // source first, the struck actor second), skill, hit effect and damage.
  void setGeneral(parentController2D* launcher, std::shared_ptr<atk> skill, const std::string& hitEffect,
                  const targets& list, float damage, engine::Vec3 force, const std::string& sound);
  // A lightning chain over the list: this beam draws the first pair and hands
  // the rest of the list on to another beam from the pool.
  void setThunder(parentController2D* launcher, std::shared_ptr<atk> skill, const std::string& hitEffect,
                  const targets& list, engine::Vec3 startOffset, float damage, engine::Vec3 force,
                  const std::string& sound, int sortOrder);
  void setSpreadThunder(parentController2D* launcher, std::shared_ptr<atk> skill, const std::string& hitEffect,
                        const targets& list, engine::Vec3 startOffset, float damage, engine::Vec3 force,
                        const std::string& sound);
  // `range` is carried, not read: the beam reaches whatever it is given.
  void setIce(parentController2D* launcher, std::shared_ptr<atk> skill, const std::string& hitEffect,
              const targets& list, engine::Vec3 startOffset, float damage, engine::Vec3 force,
              const std::string& sound, float range, int sortOrder);
  // The enemy laser, with the launcher's damage at ratio 1.
  void setELaze(parentController2D* launcher, const std::string& hitEffect, const targets& list, engine::Vec3 force,
                const std::string& sound, float range);
  void setFallingThunder(parentController2D* launcher, std::shared_ptr<atk> skill, const std::string& hitEffect,
                         engine::Transform* target, float damage, engine::Vec3 force, const std::string& sound);

  void setNodes(const std::vector<engine::Vec3>& points);
  // The jagged path of a lightning beam: the start, then 3 or 4 points that
  // rise from it within 30 degrees of straight up, each 0.1 to 0.2 of the
  // whole distance farther than the last, then the end.
  static std::vector<engine::Vec3> findNodes(engine::Vec3 start, engine::Vec3 end);
  // Queues the hit effect on the first target, unless that is the launcher.
  void CaptureAndPlayAnim();
  // Stops the beam, hides the line, restores its order and goes back to the pool.
  void setDisable() override;

  void awake() override;

 private:
  void show(int preset, float width);
  void activate();
  engine::Transform* targetAt(size_t n) const;
  engine::Routine thunderRoutine();
  engine::Routine iceRoutine();
  engine::Routine laserRoutine();
  engine::Routine fallingRoutine();
};
