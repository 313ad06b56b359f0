#pragma once
// Ranks, levels and numbers turned into colours, string-table keys and short
// rich texts. Colours are HTML colour texts ("#RRGGBB") for rich-text colour
// tags, or parsed into RGBA colours for images and sprites.
//
// Levels run in realms of 20: level lv lies in realm lv / 20 and sub-level
// (lv mod 20) / 5, so levels 0-4 of a realm are sub-level 0, 5-9 are 1, 10-14
// are 2 and 15-19 are 3. An index past the end of a colour list reads its
// last entry (a negative one its first).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace StaticTool {

// The colour of a rank: item rank, innate rank, skill proficiency, number suffix.
inline constexpr std::array<const char*, 8> rankColor = {"#A59263", "#5b6ee1", "#9726df", "#FFED00",
                                                         "#00F2FF", "#6DFFFF", "#FF00D2", "#4CFF00"};
// The colour of a realm of 20 levels (levels 0-139).
inline constexpr std::array<const char*, 7> lvColor = {"#A59263", "#00FF00", "#4169E1", "#FFFF00",
                                                       "#FFA500", "#CC2200", "#00F2FF"};

// ---- Rich-text wrappers -------------------------------------------------------

// "<color=" + colour + ">" + text + "</color>"
std::string coloring(std::string_view text, std::string_view color);
// "<size=" + size + ">" + text + "</size>"
std::string sizing(std::string_view text, int size);
// The text, or the number ("G" for floats), in the skill-stat colour.
std::string setSkillStatsColor(std::string_view text);
std::string setSkillStatsColor(float value);
std::string setSkillStatsColor(int value);

// ---- Colours of ranks and levels ----------------------------------------------

// "#FFFFFF" for rank -1, otherwise the rank's colour.
std::string getStringRankColor(int rank);
engine::Color getRankColor(int rank);
// The colour of the level's realm.
std::string getStringLvColor(int level);
engine::Color getLvColor(int level);
// The colour of the level's sub-level (the first four rank colours).
std::string getSubLvColorString(int level);
// The sword colour of the level's realm, from the central object's list
// (white while there is none).
engine::Color getStringSwdLvColor(int level);
// "#RRGGBB" or "#RRGGBBAA" (alpha last, full when absent); white when the text
// is no such colour.
engine::Color stringToColor(std::string_view html);

// ---- Level words --------------------------------------------------------------

int getSubLv(int level);
// "lv" + realm: the key of the realm's name in table "stat".
std::string getLvString(int level);
// "slv" + sub-level: the key of the sub-level's name in table "stat".
std::string getSubLvString(int level);
// "LV:" + level
std::string getlv(int level);
// The item level of a character level: rounded down to a multiple of 20,
// between 0 and maxItemLv.
int getItemLv(int level);

// ---- Numbers ------------------------------------------------------------------

// A short text of the number. From the largest band down, the first that fits:
// T (stage 4, at least 1e14), B (stage above 2, at least 1e11), M (stage above
// 1, at least 1e8), K (stage above 0, at least 1e5): the whole part of the
// number divided by 1e12, 1e9, 1e6 or 1e3 followed by the suffix in rank
// colour 6, 5, 4 or 3. Otherwise the number with at most four decimals.
std::string numBeautify(float a, int stage);

// The prefix followed by "(" + the rank's word + ")", all in the rank's colour.
// A rank past the end of the word list takes its last word.
std::string getEquipmentColor(std::string_view prefix, int rank, const std::vector<std::string>& rankWords);
// The same with the rank of one of the item's modifiers within the item's
// roll range (the item's getModifierRank).
template <class EquipmentItem, class Modifier>
std::string getEquipmentColor(std::string_view prefix, const EquipmentItem& item, const Modifier& modifier,
                              const std::vector<std::string>& rankWords) {
  return getEquipmentColor(prefix, item.getModifierRank(modifier), rankWords);
}

}  // namespace StaticTool
