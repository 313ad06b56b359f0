#pragma once
// The controller of a character or pet that moves over the 2D world.

#include "actors/parentController2D.h"

class Controller2D : public parentController2D {
 public:
  // Flying on the mount.
  bool flyPressed = false;

  // The basic states of a character or pet; the character controller gives
  // them their moves.
  void startIdle() override {}
  void doingIdle() override {}
  void endIdle() override {}
  void startAtk() override {}
  void doingAtk() override {}
  void endAtk() override {}
  void startHurt() override {}
  void doingHurt() override {}
  void endHurt() override {}
  void startDialog() override {}
  void doingDialog() override {}
  void endDialog() override {}
};
