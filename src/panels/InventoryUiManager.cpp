/*
 * A tab hands its index to the manager through a handle, and the manager activates the child at
 * that position and deactivates the others.
 */
#include "panels/InventoryUiManager.h"

#include "engine/core/GameObject.h"

void InventoryUiManager::changeTab(int i) {
  if (i == currentTab) return;
  currentTab = i;
  engine::GameObject* pages = panelList.get();
  if (!pages || i < 0 || i >= pages->childCount()) return;
  for (int n = 0; n < pages->childCount(); ++n) pages->child(n)->setActive(n == currentTab);
}

void tabSwitch::switchTab() {
  if (InventoryUiManager* m = manager.get()) m->changeTab(index);
}
