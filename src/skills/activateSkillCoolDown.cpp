#include "actors/Controller2D.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "skills/atk.h"

namespace {

// The skill may be dropped while its cool-down runs: every pass checks that
// it is still there before touching it.
engine::Routine coolDownRoutine(activateSkill* skill, std::weak_ptr<char> alive) {
  while (true) {
    if (alive.expired() || !skill->inCoolDown) co_return;
    if (skill->currentCoolDown <= 0.0f) {
      skill->currentCoolDown = 0.0f;
      skill->inCoolDown = false;
      co_return;
    }
    co_await engine::nextFrame();
    if (alive.expired()) co_return;
    skill->currentCoolDown -= engine::Time::deltaTime();
  }
}

}  // namespace

void activateSkill::startCoolDown(Controller2D& owner) {
  if (!inCoolDown) return;
  owner.startRoutine(coolDownRoutine(this, token_.alive), "coolDown");
}
