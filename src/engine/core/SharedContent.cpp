/*
 * Holds one process-wide filler pointer and runs it on request; while none is set, a request does
 * nothing.
 */
#include "engine/core/SharedContent.h"

namespace engine {
namespace {
SharedContentFiller& filler() {
  static SharedContentFiller stored = nullptr;
  return stored;
}
}  // namespace

void setSharedContentFiller(SharedContentFiller newFiller) { filler() = newFiller; }

void fillSharedContent() {
  if (const SharedContentFiller run = filler()) run();
}

}  // namespace engine
