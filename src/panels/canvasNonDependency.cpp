/*
 * Destroys a stand-alone panel's object and, from onDestroy, reports its code to the main
 * interface; a negative code or an absent interface skips the report.
 */
#include "panels/canvasNonDependency.h"

#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "ui/canvasManager.h"

void canvasNonDependency::selfDestroy() { engine::GameObject::destroy(&gameObject()); }

void canvasNonDependency::onDestroy() {
  if (nonDependencyType < 0) return;
  const everythingDatabase* central = everythingDatabase::i;
  if (canvasManager* ui = central ? central->canvas.get() : nullptr) ui->closeNonDependency(nonDependencyType);
}
