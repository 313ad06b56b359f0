#pragma once
// A box for the handle of a running waiting routine, so that the routine can
// take its own handle off its owner's list of running routines when it ends.
//
//   auto box = std::make_shared<routineObject>();
//   startBoxedRoutine(*this, checks, box, checkAnimation(box));
//   ... and at the end of checkAnimation: box->removeFrom(checks);

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

class routineObject {
 public:
  // Removes the boxed handle from `running`; nothing while the box is empty.
  void removeFrom(std::vector<engine::RoutineHandle>& running) const;

  engine::RoutineHandle routine;  // empty until the owner fills it in
};

// The owner's side: starts `routine` (made with `box`) on `owner`, fills the
// box with its handle and, while it still runs, adds the handle to `running`.
// A routine that ends before its first wait leaves nothing in the list.
engine::RoutineHandle startBoxedRoutine(engine::Component& owner, std::vector<engine::RoutineHandle>& running,
                                        const std::shared_ptr<routineObject>& box, engine::Routine routine);
