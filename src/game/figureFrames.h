#pragma once
// The frame swap of a dressed figure. The figure's animation clips show
// placeholder sprites named by their frame number; after each frame's
// animation every part takes the same-numbered sprite of the set chosen for
// it. The preview cards and the display figures in the maps share it.

#include "engine/render/Sprite.h"

namespace figureFrames {

// The set's sprite of frame n, or null (a frame the set lacks, or n < 0).
inline engine::SpritePtr frameOf(const engine::SpriteSheet& set, int n) {
  if (n < 0 || n >= static_cast<int>(set.size())) return nullptr;
  return set[static_cast<size_t>(n)];
}

// The sets of one figure.
struct sets {
  const engine::SpriteSheet* body = nullptr;
  const engine::SpriteSheet* leg = nullptr;
  const engine::SpriteSheet* sword = nullptr;
  const engine::SpriteSheet* head = nullptr;
  const engine::SpriteSheet* eyes = nullptr;
  const engine::SpriteSheet* hair = nullptr;
  const engine::SpriteSheet* access = nullptr;
};

// The parts of one figure; a figure without a mount leaves it null.
template <class Part>
struct parts {
  Part* body = nullptr;
  Part* leg = nullptr;
  Part* sword = nullptr;
  Part* mount = nullptr;
  Part* head = nullptr;
  Part* eyes = nullptr;
  Part* hair = nullptr;
  Part* access = nullptr;
};

// Swaps every part: `frame(part)` is the frame the animator set on it (-1 for
// none), `put(part, set, n)` shows frame n of the set. A part without a frame
// keeps what it shows, except that `emptySword` clears a sword without one.
// The mount shows the sword set's frame; the face parts follow the head's.
template <class Part, class Frame, class Put>
void swap(const parts<Part>& p, const sets& s, Frame frame, Put put, bool emptySword = false) {
  const auto one = [&](Part* part, const engine::SpriteSheet* set) {
    if (!part || !set) return;
    if (const int n = frame(part); n >= 0) put(part, *set, n);
  };
  one(p.body, s.body);
  one(p.leg, s.leg);
  if (p.sword && s.sword) {
    const int n = frame(p.sword);
    if (n >= 0 || emptySword) put(p.sword, *s.sword, n);
  }
  one(p.mount, s.sword);
  if (!p.head || !s.head) return;
  const int n = frame(p.head);
  if (n < 0) return;
  put(p.head, *s.head, n);
  if (p.access && s.access) put(p.access, *s.access, n);
  if (p.hair && s.hair) put(p.hair, *s.hair, n);
  if (p.eyes && s.eyes) put(p.eyes, *s.eyes, n);
}

}  // namespace figureFrames
