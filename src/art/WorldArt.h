#pragma once
// The world's scenery drawn by code, 16 pixels to a tile:
//   MAINSPRITESHEET/Official/Tiles/<region>_<part>   ground tiles of a region: "top", "top2",
//                                                    "topleft", "topright", "left", "right",
//                                                    "fill", "fill2" and the map edge "wall"
//   MAINSPRITESHEET/Official/Tiles/<surface>         "water_top", "water", "ice_top", "ice",
//                                                    "swamp_top", "swamp", "plank", "stair"
//   MAINSPRITESHEET/Official/Props/<name>            houses, gates, pillars, lanterns, fences,
//                                                    trees, rocks and the like, standing on
//                                                    their bottom edge
//   Assets/PlayerScript/Map/MAP_Sprite/back0.png     the picture behind the title menu and the
//                                                    loading screen: a town street under hills
// The regions: town, bamboo, forest, mountain, snow, swamp, arena, ash.

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

namespace art::WorldArt {

void registerAll(engine::SpriteLibrary& sprites);

const std::vector<std::string>& regionNames();
const std::vector<std::string>& groundParts();
// Every tile name ("<region>_<part>" and the surfaces).
const std::vector<std::string>& tileNames();
const std::vector<std::string>& propNames();
std::string tilePath(const std::string& name);
std::string propPath(const std::string& name);
// The picture of the title menu and the loading screen.
std::string backdropPath();

}  // namespace art::WorldArt
