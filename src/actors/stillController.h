#pragma once
// An actor with no behaviour of its own in any state: it stands where it is
// put and takes what comes (training dummies, showcase monsters, enemies not
// yet given a mind of their own).

#include "actors/parentController2D.h"

class stillController : public parentController2D {
 public:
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
