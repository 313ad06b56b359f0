#pragma once
// The colours of the game's rich texts (HTML colours, "#RRGGBB"), the source
// names by which modifiers are recognised, and the preference key of the
// one-time notice.

namespace StaticTool {

// ---- Colours ----------------------------------------------------------------

inline constexpr char expColor[] = "#00FFFF";     // experience amounts
inline constexpr char dmgColor[] = "#FF8800";     // damage, warnings, costs
inline constexpr char critColor[] = "#FF0000";    // critical hits, enemy names
inline constexpr char whiteColor[] = "#FFFFFF";   // NPC names
inline constexpr char atkColor[] = "#FF0042";     // names and attack in talks, losses, hostile health bars
inline constexpr char kiColor[] = "#00FFF9";      // Ki gains
inline constexpr char hpcolor[] = "#2EFF00";      // health, gains, skill values, friendly health bars
inline constexpr char summerColor[] = "#000000";  // weather-coloured texts when sunny
inline constexpr char cloudColor[] = "#3A00FF";   // ... when cloudy
inline constexpr char rainyColor[] = "#FFFFFF";   // ... in any other weather
inline constexpr char goldColor[] = "#e6cc80";    // gold amounts and prices
inline constexpr char allyColor[] = "#2693DB";    // health bars of NPCs on nobody's side
// Set and never read.
inline constexpr char defColor[] = "#00C5FF";
inline constexpr char eKiColor[] = "";
inline constexpr char noteColor[] = "#FF8800";
inline constexpr const char* eL[5] = {"", "", "", "", ""};

// The colour of weather-coloured texts (the calendar's time, a hunt's
// counter) by weather code: sunny (0) and cloudy (3) have their own, rain,
// night and every other weather share rainyColor.
constexpr const char* getWeatherColor(int weather) {
  if (weather == 0) return summerColor;
  if (weather == 3) return cloudColor;
  return rainyColor;
}

// ---- Names and keys ---------------------------------------------------------

// Source of the percent modifiers that Ki carried into a new life gives.
inline constexpr char rebornKiSourceName[] = "rebornKi";
// Source written into every modifier of a copied innate trait.
inline constexpr char innateSourceName[] = "innateInnate";
// Preference key of the one-time notice.
inline constexpr char thongbaomoi[] = "thon1g2bao";

}  // namespace StaticTool
