#include "world/DialogManagerv2.h"

DialogManagerv2* DialogManagerv2::ins = nullptr;

void DialogManagerv2::awake() {
  if (ins && ins != this) {
    destroySelf();
    return;
  }
  ins = this;
}

void DialogManagerv2::onDestroy() {
  if (ins == this) ins = nullptr;
}

void DialogManagerv2::beginDialog() {
  if (isOnDialog) return;
  isOnDialog = true;
  onDialog.raise();
}

void DialogManagerv2::finishDialog() {
  if (!isOnDialog) return;
  isOnDialog = false;
  offDialog.raise();
}
