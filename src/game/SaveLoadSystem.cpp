#include "game/SaveLoadSystem.h"

#include "game/everythingDatabase.h"

void SaveLoadSystem::awake() {
  if (everythingDatabase* central = everythingDatabase::i) central->saveLoad = engine::Handle<SaveLoadSystem>(this);
}
