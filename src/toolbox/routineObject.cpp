/*
 * Starts a routine and files its handle both in the shared box and in the owner's list.
 */
#include "toolbox/routineObject.h"

#include <algorithm>

#include "engine/core/Component.h"

void routineObject::removeFrom(std::vector<engine::RoutineHandle>& running) const {
  if (routine == engine::RoutineHandle()) return;
  std::erase(running, routine);
}

engine::RoutineHandle startBoxedRoutine(engine::Component& owner, std::vector<engine::RoutineHandle>& running,
                                        const std::shared_ptr<routineObject>& box, engine::Routine routine) {
  engine::RoutineHandle handle = owner.startRoutine(std::move(routine));
  box->routine = handle;
  // A routine that ended inside startRoutine ran before its box was filled and could not remove
  // itself.
  if (handle.running()) running.push_back(handle);
  return handle;
}
