#pragma once
// The central game object: the one route by which every part reaches the
// databases, managers, the player and the main UI. Lives for the whole run.

#include "engine/Component.h"

class everythingDatabase : public engine::Component {
 public:
  static everythingDatabase* i;

  // True on desktop systems (anything that is neither Android nor iOS).
  bool isDesktop = true;
  // The stored language setting ("lan").
  int language = 0;

  void awake() override;
  void onDestroy() override;
};

