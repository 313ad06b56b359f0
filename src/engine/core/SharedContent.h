#pragma once
// The shared libraries of sprites, animations and sounds start empty; the
// game's own content (drawn and synthesized by its code) fills them. The game
// hands its filler over once at start, and each library calls it on every
// use of `shared()`, so the content is there whenever a library is first
// read. The filler guards itself against running twice.

namespace engine {

using SharedContentFiller = void (*)();

void setSharedContentFiller(SharedContentFiller filler);
// Runs the filler, if one was set.
void fillSharedContent();

}  // namespace engine
