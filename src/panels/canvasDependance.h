#pragma once
// The base of every panel the main interface stacks (shop, auction, give,
// steal, learn...). The interface creates it from its template, binds it
// with setDependecy, then opens it with its list. Destroying the panel tells
// the interface, which forgets its code, lets go of the template and pops
// the panel stack once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class canvasManager;
class PlayerControllerv4;
struct shopItem;
namespace engine {
class GameObject;
class Input;
}
namespace engine::ui {
class Text;
}

class canvasDependance : public engine::Component {
 public:
  // Where the panel's list slots go, its detail text and its action-button bar.
  engine::Handle<engine::GameObject> container;
  engine::Handle<engine::ui::Text> infoTxt;
  engine::Handle<engine::GameObject> buttonParent;
  engine::Handle<canvasManager> canvas;
  engine::Handle<PlayerControllerv4> player;
  int panelType = -1;

  void setDependecy(int type, canvasManager* c, PlayerControllerv4* p);
  // Opens the panel with the list; the base shows nothing more.
  virtual void openDependency(const std::vector<shopItem>& shop);
  // Closes the panel: the base destroys its object.
  virtual void closeDependency();
  void onDestroy() override;

 protected:
  // For a panel that takes the keyboard while it is open. The first call takes
  // the keys and gives null; later calls give the input while this panel holds
  // the keys, and null while another does or when Escape or Backspace has just
  // closed the panel.
  const engine::Input* keysWhileOpen();
  // Gives the keys back (on disable); nothing when they were not taken.
  void releaseKeys();

 private:
  bool holdingKeys_ = false;
};

// The consignment auction.
class CosignAuctionManager : public canvasDependance {};
