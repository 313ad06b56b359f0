/*
 * Its start launches one routine, which sleeps for `timeds` and then destroys the owner.
 */
#include "characters/DestroyStart.h"

#include "engine/core/GameObject.h"

void DestroyStart::start() { startRoutine(destroyLater(), "destroyLater"); }

engine::Routine DestroyStart::destroyLater() {
  co_await engine::seconds(timeds);
  engine::GameObject::destroy(&gameObject());
}
