#pragma once
// What a buff's countdown asks of the actor it runs on. The stats component
// answers with the plain stats forms; an actor controller on the same scene
// object that also implements this takes over (it ends effect states and deals
// burn hits too).

#include <memory>

class buffv2;

class buffOwner {
 public:
  // Drops the buff and its modifiers.
  virtual void removeBuff(const std::shared_ptr<buffv2>& b) = 0;
  // One tick of a per-second buff.
  virtual void BuffApply(buffv2& b) = 0;

 protected:
  ~buffOwner() = default;
};
