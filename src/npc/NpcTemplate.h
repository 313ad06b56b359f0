#pragma once
// The NPC's object, as the template kTemplate builds it: the humanoid body of
// the player's template on the "Player" layer, with the parts the NPC's
// controller binds by position:
//   0 feet, 1 hurt box (the alive marker), 2 hit box, 3 head mark,
//   4 quest-mark anchor, 5 buff anchor, 6 effect anchor, 7 shadow sprite,
//   8 pick-up box ("PetPickup"), 9 name label,
//   10 level-up anchor, 11 hp-bar holder (child 0 the bar, its child 0 the
//   bar's sprite; child 1 the bar's dark back), 12 speech bubble (the
//   bubble's frame, a speechBubble; child 0 the text).
// The drawn figure's parts follow after them.

namespace engine {
class GameObject;
}

namespace npcTemplate {

inline constexpr const char* kTemplate = "NPC";
inline constexpr int kFeet = 0;
inline constexpr int kHurtBox = 1;
inline constexpr int kHeadMark = 3;
inline constexpr int kQuestMark = 4;
inline constexpr int kShadow = 7;
inline constexpr int kName = 9;
inline constexpr int kHpBar = 11;
inline constexpr int kBubble = 12;

// Registers the template once.
void registerTemplate();

// The NPCs a map's scene carries (static NPCs): an NPC from the template
// under each point of the map's "NPC" object, standing on it, marked static.
void placeSceneNpcs(engine::GameObject* npcLayer);

}  // namespace npcTemplate
