#pragma once
// The talk component beside an NPC's controller: it opens the talks between
// the NPC and the player and keeps the NPC's talk menu. The menu is the
// NPC's base talk ("InitInteraction/npcT" for a town's fixed people,
// "InitInteraction/initT" for the other residents), whose options change
// with the NPC's place in the player's team, plus the extra options given
// to this NPC (missions, event talks, the breakthrough answer).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "world/taskv2.h"

namespace engine {
class WorldText;
}
class CharacterControllerv1;
class NpcControllerv4;
class PlayerControllerv4;

// The NPCs' answer talks, by their place in the central object's list.
enum class npcInteractStartType : std::int32_t {
  pklost = 0,
  itemAskRefusedKill = 1,
  itemAskRefusedWarn = 2,
  breakthroughinform = 3,
  breakthroughallow = 4,
};

class NpcInteraction : public engine::Component {
 public:
  // The base talks by kind of NPC, and the options swapped in and out.
  static constexpr const char* kStaticTalk = "InitInteraction/npcT";
  static constexpr const char* kResidentTalk = "InitInteraction/initT";
  static constexpr const char* kRemoveTeam = "TASK/removeteam";
  static constexpr const char* kTeamManage = "TASK/teammanage";
  static constexpr const char* kTeamUp = "TASK/teamup";
  static constexpr const char* kViewInfo = "TASK/viewInfo";
  static constexpr const char* kCanBreakthrough = "TASK/canbreakthrough";
  static constexpr const char* kTalkBreakthrough = "TASK/talkbreakthrough";

  // The NPC's base talk, a fresh copy; its linked tasks are the standard options.
  std::shared_ptr<taskv2> task;
  std::vector<std::shared_ptr<taskv2>> additionOption;
  float lovePoint = 0.0f;
  bool isDialogOpen = false;
  engine::Handle<NpcControllerv4> control;
  // The speech-bubble text (child 0 of the template's child 12).
  engine::Handle<engine::WorldText> comment;
  bool isStatic = false;

  // Readies the talk of a resident (false) or a town's fixed NPC (true).
  void setupInteraction(bool staticNpc);
  void clearAddition() { additionOption.clear(); }
  // Appends t unless it is there already.
  void addAddition(std::shared_ptr<taskv2> t);
  // Removes t (and for a mission every mission of the list up to its
  // index); whether t was there.
  bool removeAddition(const std::shared_ptr<taskv2>& t);
  // Takes t off the base talk's options.
  void removeTask(const std::shared_ptr<taskv2>& t);
  void calculateRelationship(float d) { lovePoint += d; }

  // Opens a talk with the player: `nTask`, or the NPC's menu. Nothing opens
  // while the NPC cannot talk, unless forced. Each opener says whether a
  // talk opened.
  bool playerStartDialog(PlayerControllerv4* player, bool force, std::shared_ptr<taskv2> nTask);
  // Opens the answer talk of that kind with the placeholder values.
  bool npcStartDialog(npcInteractStartType dialogType, PlayerControllerv4* player, bool force, const TaskDict& dict);
  // The NPC says one line (a "TASK" key) to the player, whatever it is doing.
  bool npcStartDialogInform(CharacterControllerv1& player, const std::string& content, const TaskDict& dict);

  // The menu's options put right for the NPC's place in the player's team
  // and whether it can break through (run before the menu opens).
  void adjustOptions();

 private:
  std::shared_ptr<taskv2> freshTalk(const char* name) const;
  // "InitInteraction/npcT" followed by the record's index when such a talk
  // exists, else "InitInteraction/npcT".
  std::string staticTalkName();
};
