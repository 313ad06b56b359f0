#pragma once
// An NPC's stats: a character marked as an NPC from its creation, with the
// years it has waited for a breakthrough, the element of the skills it
// learns, this year's duel and gift with the player, and its skill points.
//
// Creation, levels, age and the save record are in NpcStats.cpp; the pills
// and food it picks (and buys when it runs short) in NpcStatsSupplies.cpp.

#include <cstdint>
#include <memory>

#include "model/CharacterStats.h"
#include "npc/talkWithPlayerData.h"

class NpcStats : public CharacterStats {
 public:
  // A pack that an NPC buys, and the least stock it keeps of one kind.
  static constexpr int kSupplyPack = 20;

  void awake() override { isNpc = true; }
  // The character build, a clear talk record, a free-point spread of a
  // random kind and the age of its level.
  void INIT(playerInitData* pI) override;

  // Spends every free point: six random shares, the largest two on strength
  // and endurance (type 0: strength first; type 1: endurance first), then
  // spirit, speed, hitpoint and accurate. Each share is rounded up, so up to
  // five points more than were free may be given.
  void autoDistribute(int type);
  // The character's own spread; an NPC's comes from autoDistribute only.
  void AutoDistribute() {}
  // A whole age drawn for level i, from c + 2i + a to c + 3i + b, with L the
  // life span of the level, a = L / 5.5 and b = L / 4.5 each rounded to the
  // nearest (halves to even) and c = (i div 20) squared.
  void initAge(int i);

  // One level up. At the last level the experience only fills up; reaching
  // 20, 40, 60 or 80 teaches a random skill of that level in the NPC's
  // element first. Then the free points are spread and the wait starts over.
  void BreakThrough() override;
  // The wait starts over while the NPC is not yet marked able to break through.
  void setBreakThroughWait() override;

  // The pill of billType t to use (hp 0, ki 1, exp 2, age 3, stats 4): one
  // worn in a quick slot of at least the NPC's item level; else the
  // strongest in the bag, worn, when the bag holds a pack's worth; else a
  // new pack of the item level, bought and worn (hp in slot 0, others in 1).
  // None when the item database has no pill of that level.
  std::shared_ptr<bill> findBillOfType(int t) override;
  // The same for food, worn in slot 2.
  std::shared_ptr<food> findFood() override;

  void setDonePvp(bool d) { talkData.pvp = d; }
  bool getDonePvp() const { return talkData.pvp; }
  void setDoneGive(bool d) { talkData.give = d; }
  bool getDoneGive() const { return talkData.give; }

  // The character record, and the NPC's own fields when the record is an
  // NPC's (NpcStatsData).
  void ToSaveData(CharacterStatsData& record) override;
  void LoadFromData(const CharacterStatsData& record) override;

  std::int32_t breakWaitYear = 0;
  std::int32_t mainElement = 0;
  talkWithPlayerData talkData;
  std::int32_t skillPoint = 0;
};
