#pragma once
// Dresses a map's mission board: the map file's object of type
// "missionboard" (named "MissionPanel", as the guide finds it) becomes a
// selectable board (layer "missionpanel", tag "subMissionPanel") with its
// picture, its quest mark as the first child and a subMissionManager
// offering the missions data/tasks puts on that map's board.

namespace engine {
class GameObject;
}

void dressMissionBoard(engine::GameObject& grid, int mapIndex);
