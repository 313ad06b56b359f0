#pragma once
// What a kind of monster can do once it is tamed: every enemy kind carries one.

struct PetControlData {
  // The pet flies (it is built from the flying pet's template).
  bool canFly = false;
  bool isHuman = false;
  // Nets refuse this kind.
  bool canNotbePet = false;
  // The pet fetches dropped items.
  bool canPickup = false;
  // The pet is shown as a mount.
  bool canRideOn = false;
};
