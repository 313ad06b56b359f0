#pragma once
// The sword box of the flying-sword attack: the swords raised around the
// wielder, and the count of a volley, so that the next volley waits until
// every sword sent has come home. A sword that will never come home (lost on
// its way) is counted as back, so the box cannot stay busy for good.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class Weapon;
class onlySpriteProjectile;

class swordBoxBody {
 public:
  std::vector<engine::Handle<onlySpriteProjectile>> sword;
  // The box may launch a volley.
  bool available = true;
  // The attack is equipped and its swords are raised.
  bool activating = false;
  std::int32_t maxSwd = 0;
  std::int32_t sentSwd = 0;
  std::int32_t returnswd = 0;

  // True also clears the counts of the volley.
  void setAvailable(bool on);
  bool isAvailable() const { return available; }
  // One more sword of this volley is out (only while the box is on).
  void addSentSwd(const onlySpriteProjectile* s);
  // While on: the count of swords, and every sword takes the weapon's
  // picture and its level's colour; without a weapon those of the first
  // weapon template.
  void updateBox(const Weapon* weapon);
  // On: a fresh volley may start. Off: the swords resting by the wielder go
  // back to their pool at once; those out are put away when they come home.
  void setActivate(bool on);
  void setUpSwordBox(std::vector<engine::Handle<onlySpriteProjectile>> swords) { sword = std::move(swords); }
  // A sword back home: one raised before the box was last put away is put
  // away uncounted.
  void returned(onlySpriteProjectile& s, bool differentSection);
  // A sword of this volley that will not come home.
  void lost(const onlySpriteProjectile* s);

 private:
  // The volley is over once every sword sent has come home.
  void settle();
};
