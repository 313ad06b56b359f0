#include "ui/quitQuestion.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"

namespace quitQuestion {

void ask(engine::Engine& engine) {
  canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr;
  if (!ui) {
    engine.quit();
    return;
  }
  engine::Engine* running = &engine;
  ui->setNote([running](notification& note) {
    note.SetLocalYesNo("quitgame", [running] { leave(*running); });
  });
}

void leave(engine::Engine& engine) {
  if (engine::Engine::current() != &engine) return;
  // The game is saved before it ends; when that save fails the player
  // chooses between staying and losing what was not saved.
  everythingDatabase* db = everythingDatabase::i;
  SaveLoadSystem* saves = db ? db->saveLoad.get() : nullptr;
  canvasManager* ui = db ? db->canvas.get() : nullptr;
  if (saves && ui && saves->isInWorld()) {
    saves->SaveGame(false);
    if (saves->lastSaveFailed()) {
      engine::Engine* running = &engine;
      ui->setNote([running](notification& note) {
        note.SetLocalYesNo("quitunsaved", [running] {
          if (engine::Engine* current = engine::Engine::current(); current == running) current->quit();
        });
      });
      return;
    }
  }
  engine.quit();
}

int install(engine::Engine& engine) {
  // Keys taken by an open note or a text field never reach here: Escape on
  // the question answers the question.
  return engine.addUpdateHook(0, [&engine] {
    if (engine.input().getKeyDown(engine::Key::escape)) ask(engine);
  });
}

}  // namespace quitQuestion
