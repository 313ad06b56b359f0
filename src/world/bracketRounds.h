#pragma once
// What the duel and the team tournaments share: the bracket opened on the
// event overlay for a round's copy of its map, the overlay's enter button,
// and the way to the arena for the next round.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

class CharacterStats;
class GameEventUI;
class MapObject;
class TaskEvent;

namespace bracketRounds {

// The settled matches of a round show one by one, this far apart (seconds).
constexpr float kMatchWaitLeast = 0.5f;
constexpr float kMatchWaitMost = 1.5f;

// The NPC records of the world the tournament draws its field from; none
// without an NPC manager.
std::vector<std::shared_ptr<CharacterStats>> population();

// Orders a field's candidates by how far their level lies outside
// [low, high), nearest first; equals keep their order.
void nearestOutsideFirst(std::vector<std::shared_ptr<CharacterStats>>& pool, int low, int high);

// Acts on the event overlay while there is one.
void onOverlay(const std::function<void(GameEventUI&)>& act);

// Puts up the overlay's "confirm" button.
void confirmOnOverlay();

// A copy of `map` for the round, scheduled on the overlay, whose bracket is
// emptied.
std::shared_ptr<MapObject> openBracket(GameEventUI& ui, const MapObject& map);

// Clears the overlay's buttons, and a frame later puts up "enter".
engine::Routine offerEnter();

// Enters a copy of a map hosting the task's event, holding `opponent` (the
// next opponent's NPC index). False, with an error line naming `what` (the
// event), when no map hosts it.
bool enterNextRound(TaskEvent& task, std::int32_t opponent, const std::string& what);

}  // namespace bracketRounds
