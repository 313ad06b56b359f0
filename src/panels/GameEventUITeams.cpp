// The event overlay's bracket of a team tournament: a team stands in its
// slot by its name and its leader's level.

#include <string>

#include "characters/PlayerStats.h"
#include "engine/ui/Graphic.h"
#include "model/CharacterStats.h"
#include "panels/GameEventUI.h"
#include "toolbox/StaticToolText.h"
#include "world/TaskEventKinds.h"

namespace {

// The table the generated team names are read from.
constexpr const char* kTeamNames = "stat";
// A team's line is longer than a fighter's: a smaller size keeps the longest
// name and a three-figure level inside its strip.
constexpr int kTeamSlotTextSize = 12;

}  // namespace

void GameEventUI::addTeamCompetitor(const CharacterStats& leader, const teamPvpTeam& team, int slot) {
  // The slot first takes the leader's line, so that it is filled (and of the
  // text colour) even before the name is read.
  addCompetitor(leader, slot);
  if (bracketRound_ < 0 || bracketRound_ >= static_cast<int>(slots_.size())) return;
  const auto& column = slots_[static_cast<size_t>(bracketRound_)];
  if (slot < 0 || slot >= static_cast<int>(column.size())) return;
  engine::ui::Text* text = column[static_cast<size_t>(slot)].get();
  if (!text) return;
  text->fontSize = kTeamSlotTextSize;
  const std::string level = " LV" + std::to_string(leader.lv);
  if (team.player) {
    // The player's team shows the name the player gave it, else the player's.
    const auto* player = dynamic_cast<const PlayerStats*>(&leader);
    const std::string name = player && !player->teamName.empty() ? player->teamName : leader.characterName;
    text->setText(" " + name + level);
    return;
  }
  const engine::Handle<engine::ui::Text> target(text);
  StaticTool::setLocalOnText(kTeamNames, "team" + std::to_string(team.nameIndex), text, [target, level](const std::string& name) {
    if (engine::ui::Text* t = target.get()) t->setText(" " + name + level);
  });
}
