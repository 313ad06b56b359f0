// The screen's state and the panels: whether the interface holds the screen,
// the stack of open panel codes, the dependent panels loaded by address and
// bound to the interface, and the stand-alone panels beside the stack.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/canvasDependance.h"
#include "panels/giveStealManager.h"
#include "ui/canvasManager.h"
#include "world/taskv2.h"

namespace {

// Looks the layer up by name before creating it, so a repeated call gives back the same object. A
// new layer fills the whole canvas.
engine::GameObject* layer(engine::GameObject& canvas, const char* name) {
  if (engine::GameObject* found = canvas.findChild(name)) return found;
  engine::GameObject* object = engine::GameObject::create(name, &canvas);
  engine::ui::rectOf(*object).stretchToParent();
  return object;
}

// The steal, consignment and give panels are fetched by their own component types, the rest by the
// shared base type. Null means the template lacks the expected component, which openDependency
// handles as a failed load.
canvasDependance* panelPart(engine::GameObject& panel, int panelType) {
  switch (panelType) {
    case canvasManager::kSteal: return panel.get<stealManager>();
    case canvasManager::kConsignAuction: return panel.get<CosignAuctionManager>();
    case canvasManager::kGive: return panel.get<giveManager>();
    default: return panel.get<canvasDependance>();
  }
}

}  // namespace

// Can be called any number of times: each piece is made only while its handle is empty, and the
// drawing order is restored on each call.
void canvasManager::buildLayers() {
  engine::GameObject& canvas = gameObject();
  // The layers draw from the first panel or note on, the HUD or not.
  if (!canvas.get<engine::ui::Canvas>()) canvas.add<engine::ui::Canvas>();
  if (!DontTouchPanel) {
    engine::ui::Image* blocker = engine::ui::createBlocker(&canvas, "DontTouchPanel");
    DontTouchPanel = &blocker->gameObject();
    // A blocker built while the interface already holds the screen starts active, otherwise
    // hidden. setUIBOOL sets onUIBool before it calls buildLayers for this reason.
    DontTouchPanel->setActive(onUIBool);
  }
  if (!dependenceParent) dependenceParent = layer(canvas, "dependenceParent");
  if (!nonDependenceParent) nonDependenceParent = layer(canvas, "nonDependenceParent");
  if (!noteHolder) noteHolder = layer(canvas, "noteHolder");
  raiseLayers();
}

// Each object found is moved to the last place in turn, so the order of the names becomes the
// drawing order, with the last name on top. Names not on the canvas are skipped.
void canvasManager::raiseLayers() {
  engine::GameObject& canvas = gameObject();
  // The test panel stands over the HUD but under the blocker and every panel:
  // a menu, creation or a note covers it.
  for (const char* name : {"CHEAT", "DontTouchPanel", "openIntro", "dependenceParent", "nonDependenceParent",
                           "noteHolder", TooltipScreenSpaceUI::kName, "ERRORREPORT"})
    if (engine::GameObject* object = canvas.findChild(name)) object->setSiblingIndex(canvas.childCount() - 1);
}

// A repeated "on" does nothing, so onUI is raised once for each time the screen is taken.
void canvasManager::setUIBOOL(bool on) {
  if (on && onUIBool) return;
  onUIBool = on;
  if (on) {
    buildLayers();
    DontTouchPanel->setActive(true);
    onUI.raise();
    return;
  }
  // The screen can't be released while a panel code is still stacked: the flag goes back to true,
  // the blocker stays and offUI is not raised.
  if (!panelTypeList.empty()) {
    onUIBool = true;
    return;
  }
  if (engine::GameObject* blocker = DontTouchPanel.get()) blocker->setActive(false);
  offUI.raise();
}

// A code is pushed and -1 pops the top one. With the stack {0}, pushing 5 gives {0, 5}; the first
// -1 leaves {0} and the screen held, the second empties the stack and releases it.
void canvasManager::setPanelType(int i) {
  if (i != -1) {
    panelTypeList.push_back(i);
    setUIBOOL(true);
    return;
  }
  if (panelTypeList.empty()) {
    engine::Log::error("The panel stack was popped while empty; nothing was closed");
#ifndef NDEBUG
    std::abort();
#endif
    return;
  }
  panelTypeList.pop_back();
  if (panelTypeList.empty()) setUIBOOL(false);
}

// Returns -1 for an empty stack. That value is also the pop command, so it can't serve as a panel
// code.
int canvasManager::getCurrentPanel() const { return panelTypeList.empty() ? -1 : panelTypeList.back(); }

std::string canvasManager::getDependentAddressOnPanelType(int panelType) const {
  switch (panelType) {
    case kShop: return shopAddress;
    case kAuction: return auctionAddress;
    case kSubMission: return subMissionAddress;
    case kSurgery: return surgeryAddress;
    case kLearn: return learnAddress;
    case kChestDetail: return chestDetail;
    case kConsignAuction: return consignAuction;
    // Both codes load the same template; panelPart then picks the component that belongs to the
    // code.
    case kGive:
    case kSteal: return stealAddress;
    case kPetManager: return petManagerAddress;
    default: return {};
  }
}

std::string canvasManager::getNonDependentAddressOnPanelType(int panelType) const {
  switch (panelType) {
    case kEventOverlay: return eventUIAddress;
    case kTitle: return mainMenu;
    case kRebirth: return rebornMenu;
    case kDeathScreen: return playerdieManager;
    case kTutorial: return tutorialManager;
    default: return {};
  }
}

void canvasManager::openDependency(int panelType, const std::vector<shopItem>& shop, std::function<void()> a) {
  if (std::find(dependencyOpenArray.begin(), dependencyOpenArray.end(), panelType) != dependencyOpenArray.end()) return;
  const std::string address = getDependentAddressOnPanelType(panelType);
  if (address.empty()) {
    engine::Log::error("Panel code " + std::to_string(panelType) + " has no template to open");
    return;
  }
  buildLayers();
  // The code is recorded and stacked before the load finishes, so a second request during loading
  // is ignored and the screen is held at once. failedLoad takes both back.
  dependencyOpenArray.push_back(panelType);
  setPanelType(panelType);
  const engine::Handle<canvasManager> self(this);
  // The callback may run long after this call has returned, so it holds copies of the address, the
  // items and the function, and a handle to the manager that can turn out empty.
  loader_.instantiateAsync(address, dependenceParent.get())
      .onCompleted(*this, [self, panelType, address, shop, a](const engine::AsyncOperation<engine::Handle<engine::GameObject>>& op) {
        canvasManager* ui = self.get();
        engine::GameObject* panel = op.result().get();
        canvasDependance* part = panel ? panelPart(*panel, panelType) : nullptr;
        if (!ui) return;
        if (op.failed() || !part) {
          if (panel) engine::GameObject::destroy(panel);
          ui->failedLoad(panelType, address, op.failed() ? op.error() : "it holds no panel of its kind");
          return;
        }
        // The panel gets its code, the manager and the player before it is told to open with the
        // items. The caller's function runs last, and only after a successful load.
        part->setDependecy(panelType, ui, ui->player.get());
        part->openDependency(shop);
        if (a) a();
      });
}

void canvasManager::openDependency(int panelType) { openDependency(panelType, {}, {}); }

void canvasManager::failedLoad(int panelType, const std::string& address, const std::string& error) {
  // Undo the opening, so the screen is never left locked and the code opens again.
  const auto open = std::find(dependencyOpenArray.begin(), dependencyOpenArray.end(), panelType);
  // A code no longer in the list was closed while it was loading, so there is nothing left to
  // undo.
  if (open == dependencyOpenArray.end()) return;
  dependencyOpenArray.erase(open);
  if (loader_.loadCount(address) > 0) loader_.release(address);
  const auto stacked = std::find(panelTypeList.rbegin(), panelTypeList.rend(), panelType);
  // Erases the topmost entry with this code, which need not be the top of the stack. Stepping the
  // reverse iterator once before base() makes it point at the found element: for 5 in {0, 5, 7},
  // base() alone would give 7.
  if (stacked != panelTypeList.rend()) panelTypeList.erase(std::next(stacked).base());
  if (panelTypeList.empty()) setUIBOOL(false);
  setErrorNote(error, "Panel " + std::to_string(panelType) + " (" + address + ") could not be opened");
}

// Closing a code that isn't open does nothing. The final pop takes whatever code is on top, so the
// panel being closed has to be the top one.
void canvasManager::closeDependency(int panelType) {
  const auto open = std::find(dependencyOpenArray.begin(), dependencyOpenArray.end(), panelType);
  if (open == dependencyOpenArray.end()) return;
  dependencyOpenArray.erase(open);
  const std::string address = getDependentAddressOnPanelType(panelType);
  if (!address.empty() && loader_.loadCount(address) > 0) loader_.release(address);
  setPanelType(-1);
}

// Stand-alone panels don't enter the stack or the open list and don't take the screen; they need
// only the layers.
void canvasManager::openNonDependency(int panelType) {
  const std::string address = getNonDependentAddressOnPanelType(panelType);
  if (address.empty()) {
    engine::Log::error("Stand-alone panel code " + std::to_string(panelType) + " has no template to open");
    return;
  }
  buildLayers();
  const engine::Handle<canvasManager> self(this);
  loader_.instantiateAsync(address, nonDependenceParent.get())
      .onCompleted(*this, [self, panelType, address](const engine::AsyncOperation<engine::Handle<engine::GameObject>>& op) {
        canvasManager* ui = self.get();
        if (ui && op.failed()) ui->setErrorNote(op.error(), "Panel " + address + " could not be opened");
        (void)panelType;
      });
}

void canvasManager::closeNonDependency(int panelType) {
  const std::string address = getNonDependentAddressOnPanelType(panelType);
  if (!address.empty() && loader_.loadCount(address) > 0) loader_.release(address);
}

// The step is stored before the load starts, so it is already current when the panel appears.
void canvasManager::setTutorial(int tutorialStep) {
  currentTutorial = tutorialStep;
  openNonDependency(kTutorial);
}
