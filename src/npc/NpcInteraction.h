#pragma once
// The talk component of an NPC: whether it is one of the town's fixed
// people, who keep their place and their tasks, and the short lines the NPC
// says to the player in its speech bubble. The talks themselves are laid on
// top of it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StringTables.h"

class CharacterControllerv1;

class NpcInteraction : public engine::Component {
 public:
  // Seconds a told line stays over the NPC's head.
  static constexpr float kInformSeconds = 3.0f;

  bool isStatic = false;
  int setups = 0;
  // The NPC's speech-bubble text: the last line it said.
  std::string comment;

  // Readies the talk of a resident (false) or a town's fixed NPC (true).
  void setupInteraction(bool staticNpc) {
    isStatic = staticNpc;
    ++setups;
  }

  // The NPC tells the player one line (a key of the table "TASK" with its
  // values), said over its head.
  void npcStartDialogInform(CharacterControllerv1& player, const std::string& content,
                            const engine::TextArguments& dict);

 private:
  engine::Routine showLine(std::string line);
  engine::RoutineHandle shown_;
};
