// The templates behind the interface's panel addresses that the game has
// so far: the title, the rebirth and death notes, the event overlay, the
// note dialog and the mission board.

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/MenuManager.h"
#include "game/everythingDatabase.h"
#include "panels/AuctionManager.h"
#include "panels/GameEventUI.h"
#include "panels/RebornManager.h"
#include "panels/canvasDependance.h"
#include "panels/giveStealManager.h"
#include "panels/learnManager.h"
#include "panels/SurgeryManager.h"
#include "panels/keyedChoices.h"
#include "panels/notification.h"
#include "panels/plainNote.h"
#include "panels/subMissionPanel.h"
#include "panels/playerDieManager.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/subMissionManager.h"

namespace {

// Null while there is no central database. The factories call this when a panel opens, so they get
// the player of that moment, not of registration.
PlayerControllerv4* thePlayer() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

void addOnce(const std::string& address, engine::TemplateRegistry::Factory factory) {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  // The first factory for an address stays, so registering the panels again changes nothing.
  if (!templates.has(address)) templates.add(address, std::move(factory));
}

subMissionManager* boardOfThisMap() {
  engine::Scene* scene = engine::Scene::current();
  // A missing scene, a missing "MissionPanel" object and an object without the component all give
  // null, which missionBoard takes as a map without a board.
  engine::GameObject* board = scene ? scene->find("MissionPanel") : nullptr;
  return board ? board->get<subMissionManager>() : nullptr;
}

// The mission board of this map; on a map without one a note says that no
// one posts missions here, and closes.
engine::GameObject* missionBoard(engine::GameObject* parent) {
  if (!parent) return nullptr;
  if (subMissionManager* board = boardOfThisMap()) {
    subMissionPanel* panel = subMissionPanel::open(*parent, *board);
    if (!panel) return nullptr;
    // Added only if the panel doesn't carry one yet, so it never gets a second.
    if (!panel->gameObject().get<canvasDependance>()) panel->gameObject().add<canvasDependance>();
    return &panel->gameObject();
  }
  // The note is made with a single "close" button, which is why front() below is the one to wire.
  const plainNote::built note = plainNote::make(*parent, "subMissionBoard", {{"close", {}}});
  auto* panel = note.root->add<canvasDependance>();
  StaticTool::setLocalOnText("UI", "boardempty", note.text);
  const engine::Handle<canvasDependance> handle(panel);
  // The listener and the Escape handler hold a handle and look the panel up when they run, so a
  // panel that is already gone is simply skipped.
  note.buttons.front()->onClick.setListener(*panel, [handle] {
    if (canvasDependance* p = handle.get()) p->closeDependency();
  });
  // Enter presses Close, Escape closes as well.
  auto* keys = note.root->add<keyedChoices>();
  keys->setButtons(note.buttons);
  keys->onEscape = [handle] {
    if (canvasDependance* p = handle.get()) p->closeDependency();
  };
  // The hint about the keys goes into the note's box, and is left out if there is no such child.
  if (engine::GameObject* box = note.root->findChild("box")) keyedChoices::addKeyLine(*box, "notekeysinform");
  return note.root;
}

}  // namespace

// Only stores factories; no panel is built here. The factories written out below return null when
// there is no parent or when open() yields nothing, so whoever opens an address must be ready for
// null.
void canvasManager::registerPanelTemplates() const {
  addOnce(mainMenu, [](engine::GameObject* parent) -> engine::GameObject* {
    MenuManager* made = parent ? MenuManager::open(*parent) : nullptr;
    return made ? &made->gameObject() : nullptr;
  });
  addOnce(rebornMenu, [](engine::GameObject* parent) -> engine::GameObject* {
    RebornManager* made = parent ? RebornManager::open(*parent, thePlayer()) : nullptr;
    return made ? &made->gameObject() : nullptr;
  });
  addOnce(playerdieManager, [](engine::GameObject* parent) -> engine::GameObject* {
    // The death screen holds the screen from its first frame.
    if (everythingDatabase* central = everythingDatabase::i)
      if (canvasManager* ui = central->canvas.get()) ui->setUIBOOL(true);
    // The interface flag is already set at this point, before the panel is built, and it needs
    // both the central database and its canvas to exist.
    playerDieManager* made = parent ? playerDieManager::open(*parent, thePlayer()) : nullptr;
    return made ? &made->gameObject() : nullptr;
  });
  addOnce(eventUIAddress, [](engine::GameObject* parent) -> engine::GameObject* {
    GameEventUI* made = parent ? GameEventUI::open(*parent) : nullptr;
    return made ? &made->gameObject() : nullptr;
  });
  addOnce(subMissionAddress, missionBoard);
  addOnce(stealAddress, giveStealBase::buildTemplate);
  addOnce(learnAddress, learnManager::buildTemplate);
  addOnce(surgeryAddress, SurgeryManager::buildTemplate);
  addOnce(auctionAddress, AuctionManager::buildTemplate);
  // The notification registers its own template instead of going through addOnce here.
  notification::registerTemplate();
}
