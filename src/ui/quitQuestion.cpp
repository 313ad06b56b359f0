#include "ui/quitQuestion.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"
#include "ui/narrationEscape.h"
#include "world/DialogManagerv2.h"
#include "world/talkEscape.h"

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

bool closeTop() {
  canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr;
  if (ui) {
    const int top = ui->getCurrentPanel();
    if (ui->charUIOpen() && (top == 0 || top == 1)) {
      ui->closeCharUI();
      return true;
    }
    // A narration on screen closes (the opening's, a new realm's), unless a
    // talk runs over it: the talk's keys come first, as its "next" does.
    const bool talking = DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog;
    if (!talking && narrationEscape::press(*ui)) return true;
    // Something else holds the screen (a panel closed by its own keys): no question over it.
    if (ui->getUIOn()) return true;
  }
  // A talk on screen takes Escape as its own.
  return DialogManagerv2::ins && talkEscape::press(*DialogManagerv2::ins);
}

int install(engine::Engine& engine) {
  // Keys taken by an open note, a panel holding the keyboard or a text field
  // never reach here: Escape on the question answers the question.
  return engine.addUpdateHook(0, [&engine] {
    if (engine.input().getKeyDown(engine::Key::escape) && !closeTop()) ask(engine);
  });
}

}  // namespace quitQuestion
