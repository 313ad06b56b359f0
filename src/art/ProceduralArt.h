#pragma once
// Everything drawn by code at start-up and registered by resource path, each
// piece made when first asked for:
//   MAINSPRITESHEET/Official/{Male|Female}/...   the humanoid (HumanoidArt)
//   MAINSPRITESHEET/Official/UI/<name>           interface sprites ("gold", "gold1"...)
//   MAINSPRITESHEET/Official/Icons/<name>        item icons
//   MAINSPRITESHEET/Official/Buff/<name>         status icons
//   MAINSPRITESHEET/Official/Effect/<name>       effect sheets
//   MAINSPRITESHEET/Official/Weather/<name>      rain, snow, leaves, lightning
//   MAINSPRITESHEET/Official/Monster/<name>      monster sheets
//   MAINSPRITESHEET/Official/Background/<name>   sky, mountains, hills, ground, tree, lantern and
//                                                the parallax layers farpeaks, snowpeaks, ashpeaks,
//                                                clouds, roofs, bamboo; the mission board "missionboard"
//   MAINSPRITESHEET/Official/UI/HowToPlay/<n>    the title menu's how-to-play pictures, 0 to 7
//   MAINSPRITESHEET/Official/Tiles/<name>        the maps' ground, water, ice, swamp and planks
//   MAINSPRITESHEET/Official/Props/<name>        houses, gates, trees, rocks... (WorldArt)
//   MAINANIMATION/OfficialANIM/Animator/Effect/decoration    one state per effect
//   MAINANIMATION/OfficialANIM/Animator/Effect/projectile    the skills' projectile states
//   MAINANIMATION/OfficialANIM/Animator/Monster/<name>       idle, move, atk, cast, hit, die

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
class AnimationLibrary;
class AudioLibrary;
}  // namespace engine

namespace art {

namespace ProceduralArt {
// Hands registerEverything to the engine as the filler of its shared
// libraries, so they call it themselves when first used and the paths are
// always there. The program and the test runner call this once at start.
void install();
// The art and the sounds, into the shared libraries.
void registerEverything();
void registerAll(engine::SpriteLibrary& sprites, engine::AnimationLibrary& animations);

const std::vector<std::string>& uiSpriteNames();
const std::vector<std::string>& iconNames();
// Skill icons under "MAINSPRITESHEET/Official/Skill/": "<element>_<kind>" for
// the elements none, fire, ice, thunder, sword and the kinds basic, active,
// passive.
const std::vector<std::string>& skillIconNames();
const std::vector<std::string>& buffIconNames();
// Effect states of the decoration controller (one-shots end with "disableOb").
const std::vector<std::string>& effectNames();
const std::vector<std::string>& monsterNames();
std::string decorationControllerPath();
// Every state of the decoration controller ("none", the effects, the skills'
// sparks), known without drawing their sheets.
const std::vector<std::string>& decorationStateNames();
// The animated projectile's controller: a flight state for every skill
// animation, the hit, ground-hit and closing states the skills name, and the
// tribulation strike "loikiep"; its clips call "triggerDisable",
// "dealDmgLoiKiep" and "playEventSound".
std::string projectileControllerPath();
const std::vector<std::string>& projectileStateNames();
// The beams' textures under "MAINSPRITESHEET/Official/Effect/line/":
// "lightning" and "ice".
const std::vector<std::string>& beamTextureNames();
std::string beamTexturePath(const std::string& name);
// The monsters' shot sprites under "MAINSPRITESHEET/Official/Effect/eshot/".
const std::vector<std::string>& enemyShotNames();
std::string enemyShotPath(const std::string& name);
// Idle, move, atk, cast, hit, die and died; "cast" is the action state of
// the monsters' spell-like skills.
std::string monsterControllerPath(const std::string& monster);
// The first idle frame with its borders set to the transparent margins
// around the figure: "MAINSPRITESHEET/Official/Monster/<name>/avatar".
std::string monsterAvatarPath(const std::string& monster);
// Kinds drawn as bosses: larger, with a crown.
bool isBossForm(const std::string& monster);
}  // namespace ProceduralArt

}  // namespace art
