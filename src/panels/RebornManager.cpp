#include "panels/RebornManager.h"

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "model/playerInitData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "panels/keyedChoices.h"
#include "panels/plainNote.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

RebornManager* RebornManager::open(engine::GameObject& canvas, PlayerControllerv4* player) {
  if (engine::GameObject* already = canvas.findChild(kName)) return already->get<RebornManager>();
  if (!player || !player->stats) return nullptr;
  const plainNote::built note = plainNote::make(canvas, kName, {{"rebornbegin", {}}});
  auto* manager = note.root->add<RebornManager>();
  manager->nonDependencyType = 2;
  const engine::Handle<RebornManager> handle(manager);
  if (!note.buttons.empty())
    note.buttons[0]->onClick.setListener(*manager, [handle] {
      if (RebornManager* m = handle.get()) m->reborn();
    });
  // Enter begins the new life; the note holds the keys, so Escape asks
  // nothing over it (the old life is over: there is no way back).
  auto* keys = note.root->add<keyedChoices>();
  keys->setButtons(note.buttons);
  if (engine::GameObject* box = note.root->findChild("box")) keyedChoices::addKeyLine(*box, "rebornkeys");
  const PlayerStats& stats = *player->stats;
  const std::int64_t lifeMerit = stats.Merit ? stats.Merit->getTotalMerit(stats.properties) : 0;
  manager->rData.reincarnationKi = everythingDatabase::i ? everythingDatabase::i->currentYear() : 0;
  manager->rData.merittotal = stats.ownmerit + lifeMerit;
  const StaticTool::TextArguments summary{
      {"age", std::to_string(stats.age)},
      {"name", stats.characterName},
      {"rebornnum", std::to_string(stats.rebornNum + 1)},
      {"lifemerit", StaticTool::numBeautify(static_cast<float>(lifeMerit), 4)},
      {"rebbornki", std::to_string(manager->rData.reincarnationKi)},
      {"merit", StaticTool::numBeautify(static_cast<float>(manager->rData.merittotal), 4)}};
  const engine::Handle<engine::ui::Text> text(note.text);
  StaticTool::setLocalOnText(
      "TASK", "rebornoption", manager,
      [manager, text](const std::string& line) {
        manager->shown_ = line;
        if (engine::ui::Text* t = text.get()) t->setText(line);
      },
      summary);
  return manager;
}

void RebornManager::reborn() {
  everythingDatabase* db = everythingDatabase::i;
  PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  gameObject().setActive(false);
  engine::GameObject::destroy(&gameObject());
  if (canvasManager* ui = db ? db->canvas.get() : nullptr) ui->setUIBOOL(false);
  if (!player || !player->stats) return;
  playerInitData next;
  next.reborn = true;
  next.characterName = player->stats->characterName;
  if (player->stats->appearance) next.clothIndex = *player->stats->appearance;
  next.characterTeamName = player->stats->teamName;
  next.setrData(rData);
  const std::shared_ptr<PlayerStats> stats = player->stats;
  stats->reborn(next);
  player->SetStats(stats);
  // The new life is written at once: a crash from here on never brings the
  // old character back.
  if (SaveLoadSystem* saves = db ? db->saveLoad.get() : nullptr) saves->SaveGame(true);
  if (db) db->teleportToSpwPoint();
}
