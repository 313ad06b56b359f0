#pragma once
// The learn panel: the skills of the NPC the player talks to, in their sorted
// order under the all-skills filter. "back" closes, "learn" asks the NPC to
// teach the skill on the detail view; the NPC's answer is its talk (which may
// hand over the skill's first level) and the panel closes.
//
// A teacher asks for relationship points by the skill's required level, and
// never teaches the skills of level 40.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "panels/canvasDependance.h"
#include "panels/npcAnswer.h"

class CharacterControllerv1;
class CharacterStats;
class atk;
class oneSkill;

class learnManager : public canvasDependance {
 public:
  engine::Handle<CharacterControllerv1> npc;

  void openDependency(const std::vector<shopItem>& shop) override;
  void setSkillCate(int category);
  void evaluateLearn(CharacterControllerv1* n, std::shared_ptr<atk> skill);
  engine::Routine evaluateLearnI(engine::Handle<CharacterControllerv1> n, std::shared_ptr<atk> skill);

  // The teacher's answer to a request for the skill of that definition; the
  // realm name of "learnnotenough" is left for the routine to look up. An
  // inform is said in the bubble instead of a talk.
  struct decision {
    npcAnswer answer;
    bool inform = false;
  };
  static decision decide(const CharacterStats& teacher, const CharacterStats& learner, const oneSkill& definition);

  // The template at the learn address.
  static engine::GameObject* buildTemplate(engine::GameObject* parent);

  // Up and down walk the skills, Enter asks for the one shown, Escape goes back.
  void update() override;
  void onDisable() override;
  int cursor() const { return cursor_; }
  void moveCursor(int step);

 private:
  int cursor_ = 0;
};
