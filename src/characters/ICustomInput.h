#pragma once
// What a body the player steers reads its input through: the touch path (the
// on-screen stick and buttons) and the keyboard. The player's controller and
// the ghost of a dead player implement it.

class ICustomInput {
 public:
  virtual ~ICustomInput() = default;
  virtual void getInputFromMobile() = 0;
  virtual void getInputFromKeyBoard() = 0;
};

// The empty decision state `none`, in which the player's controller always stays.
class IBrainNone {
 public:
  virtual ~IBrainNone() = default;
  virtual void startBrainNone() = 0;
  virtual void doingBrainNone() = 0;
  virtual void endBrainNone() = 0;
};
