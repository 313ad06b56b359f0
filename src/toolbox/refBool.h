#pragma once
// A true/false flag shared by routines that wait on it: one of them changes
// `b`, the others see the change at their next resume. Hold it through a
// std::shared_ptr so that it lives as long as any routine needs it.

class refBool {
 public:
  explicit refBool(bool z = false) : b(z) {}
  bool b;
};
