#include "panels/playerDieManager.h"

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "panels/keyedChoices.h"
#include "panels/plainNote.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

PlayerControllerv4* thePlayer() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

}  // namespace

playerDieManager* playerDieManager::open(engine::GameObject& canvas, PlayerControllerv4* player) {
  if (engine::GameObject* already = canvas.findChild(kName)) return already->get<playerDieManager>();
  if (!player || !player->stats) return nullptr;
  const plainNote::built note = plainNote::make(canvas, kName, {{"dienormalrevive", {}}, {"diefreerevive", {}}});
  auto* manager = note.root->add<playerDieManager>();
  manager->nonDependencyType = 3;
  const engine::Handle<playerDieManager> handle(manager);
  if (note.buttons.size() == 2) {
    note.buttons[0]->onClick.setListener(*manager, [handle] {
      if (playerDieManager* m = handle.get()) m->normalRevive();
    });
    note.buttons[1]->onClick.setListener(*manager, [handle] {
      if (playerDieManager* m = handle.get()) m->freeRevive();
    });
  }
  // The arrows choose the way back, Enter takes it; Escape takes the way
  // that costs nothing.
  auto* keys = note.root->add<keyedChoices>();
  keys->setButtons(note.buttons);
  keys->onEscape = [handle] {
    if (playerDieManager* m = handle.get()) m->freeRevive();
  };
  if (engine::GameObject* box = note.root->findChild("box")) keyedChoices::addKeyLine(*box, "diekeys");
  const PlayerStats& stats = *player->stats;
  const std::int64_t years = StaticTool::getDieAgePelnaty(stats.lv);
  const std::int64_t exp = StaticTool::getDieExpPelnaty(stats.exp);
  const StaticTool::TextArguments costs{{"age", std::to_string(years)},
                                        {"exp", StaticTool::numBeautify(static_cast<float>(exp), 4)}};
  const engine::Handle<engine::ui::Text> text(note.text);
  StaticTool::setLocalOnText(
      "timeline", "playerdied0", manager,
      [manager, text](const std::string& first) {
        StaticTool::setLocalOnText("timeline", "playerdied1", manager, [manager, text, first](const std::string& second) {
          manager->shown_ = first + "\n\n" + second;
          if (engine::ui::Text* t = text.get()) t->setText(manager->shown_);
        });
      },
      costs);
  return manager;
}

void playerDieManager::normalRevive() {
  PlayerControllerv4* player = thePlayer();
  close();
  if (player) player->pelnatyRecover(true);
}

void playerDieManager::freeRevive() {
  PlayerControllerv4* player = thePlayer();
  close();
  if (player) player->adsRecover();
}

void playerDieManager::close() {
  gameObject().setActive(false);
  engine::GameObject::destroy(&gameObject());
  if (everythingDatabase* db = everythingDatabase::i)
    if (canvasManager* ui = db->canvas.get()) ui->setUIBOOL(false);
}
