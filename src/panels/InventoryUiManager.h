#pragma once
// A panel of several pages behind a row of tabs: one page of `panelList`
// shows at a time, the one at `currentTab`. `tabSwitch` is the component on
// each tab button.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class InventoryUiManager : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> optionList;
  // Holds one page per tab, in tab order.
  engine::Handle<engine::GameObject> panelList;
  int currentTab = 0;

  // Opens page i: nothing when it is open already; an index past the pages
  // is only remembered.
  void changeTab(int i);
};

class tabSwitch : public engine::Component {
 public:
  int index = 0;
  engine::Handle<InventoryUiManager> manager;

  // The tab button's action.
  void switchTab();
};
