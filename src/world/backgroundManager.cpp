/*
 * Waits frame by frame for the camera rig, then for the player if `findPlayer` is set, and only
 * then resets the parallax layers among its direct children; children without a `ParalaxEffect`
 * are passed over.
 */
#include "world/backgroundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/everythingDatabase.h"
#include "world/CameraOnload.h"
#include "world/ParalaxEffect.h"

void backgroundManager::start() { startRoutine(ResetCam(), "ResetCam"); }

engine::Routine backgroundManager::ResetCam() {
  while (!engine::Scene::current()->find(CameraOnload::kTemplate)) co_await engine::nextFrame();
  if (findPlayer)
    while (!everythingDatabase::i || !everythingDatabase::i->getPlayer()) co_await engine::nextFrame();
  for (int n = 0; n < gameObject().childCount(); ++n)
    if (ParalaxEffect* layer = gameObject().child(n)->get<ParalaxEffect>()) layer->resetCam(findPlayer);
}
