// The event overlay's bracket of a team tournament: a team stands in its
// slot by its name and its leader's level.

#include <string>

#include "engine/ui/Graphic.h"
#include "game/everythingDatabase.h"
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
  if (currentRound < 0 || currentRound >= static_cast<int>(slots_.size())) return;
  const auto& list = slots_[static_cast<size_t>(currentRound)];
  if (slot < 0 || slot >= static_cast<int>(list.size())) return;
  engine::ui::Text* text = list[static_cast<size_t>(slot)].get();
  if (!text) return;
  text->fontSize = kTeamSlotTextSize;
  const std::string level = " LV" + std::to_string(leader.lv);
  if (team.player) {
    // The player's team shows the name the player gave it, else the player's.
    const everythingDatabase* db = everythingDatabase::i;
    const std::string given = db ? db->getPlayerTeamName() : std::string();
    text->setText(" " + (given.empty() ? leader.characterName : given) + level);
    return;
  }
  // Filled at once (the name comes when it is read).
  text->setText(" TEAM" + level);
  const engine::Handle<engine::ui::Text> target(text);
  StaticTool::setLocalOnText(kTeamNames, "team" + std::to_string(team.nameIndex), text, [target, level](const std::string& name) {
    if (engine::ui::Text* t = target.get()) t->setText(" " + name + level);
  });
}
