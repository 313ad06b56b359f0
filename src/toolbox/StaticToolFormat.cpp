/*
 * Reduces a level to a realm or sub-level index, or takes a rank as it is, and looks the colour up
 * through clampedEntry, so an index outside the list yields an end entry instead of a bad read.
 * The colour text then goes into a rich-text tag through coloring, or through stringToColor where
 * channels are needed. Nothing is kept between calls; sword colours are read from the current
 * central object each time.
 */
#include "toolbox/StaticToolFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/centralServices.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolTables.h"

namespace StaticTool {
namespace {

constexpr int kLevelsPerRealm = 20;
constexpr int kLevelsPerSubLevel = 5;

// The list must not be empty: the upper bound would be -1, below the lower one, which std::clamp
// does not allow. Callers whose list is filled at run time test for that first.
template <class List>
auto clampedEntry(const List& list, int index) {
  return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string coloring(std::string_view text, std::string_view color) {
  std::string out = "<color=";
  out.append(color).append(">").append(text).append("</color>");
  return out;
}

std::string sizing(std::string_view text, int size) {
  std::string out = "<size=" + std::to_string(size) + ">";
  out.append(text).append("</size>");
  return out;
}

std::string setSkillStatsColor(std::string_view text) { return coloring(text, atkColor); }
std::string setSkillStatsColor(float value) { return coloring(formatGeneral(value), atkColor); }
std::string setSkillStatsColor(int value) { return coloring(std::to_string(value), atkColor); }

// Rank -1 is caught before the clamp and gives white here, while getRankColor clamps -1 to the
// first rank colour.
std::string getStringRankColor(int rank) {
  if (rank == -1) return "#FFFFFF";
  return clampedEntry(rankColor, rank);
}

engine::Color getRankColor(int rank) { return stringToColor(clampedEntry(rankColor, rank)); }

std::string getStringLvColor(int level) { return clampedEntry(lvColor, level / kLevelsPerRealm); }

engine::Color getLvColor(int level) { return stringToColor(getStringLvColor(level)); }

std::string getSubLvColorString(int level) { return clampedEntry(rankColor, getSubLv(level)); }

engine::Color getStringSwdLvColor(int level) {
  const centralServices* central = centralServices::current();
  if (!central || central->swordColors().empty()) return engine::Color::white();
  return clampedEntry(central->swordColors(), level / kLevelsPerRealm);
}

engine::Color stringToColor(std::string_view html) {
  if ((html.size() != 7 && html.size() != 9) || html[0] != '#') return engine::Color::white();
  std::array<std::uint8_t, 4> channels = {0, 0, 0, 255};
  // Each pass reads one pair of hex digits: "#A59263" gives 165, 146 and 99. With seven characters
  // the loop ends before the fourth channel, which keeps its preset 255.
  for (size_t n = 0; n + 1 < html.size(); n += 2) {
    const int high = hexDigit(html[n + 1]);
    const int low = hexDigit(html[n + 2]);
    if (high < 0 || low < 0) return engine::Color::white();
    channels[n / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return engine::Color::fromBytes(channels[0], channels[1], channels[2], channels[3]);
}

int getSubLv(int level) { return level % kLevelsPerRealm / kLevelsPerSubLevel; }

std::string getLvString(int level) { return "lv" + std::to_string(level / kLevelsPerRealm); }

std::string getSubLvString(int level) { return "slv" + std::to_string(getSubLv(level)); }

std::string getlv(int level) { return "LV:" + std::to_string(level); }

// Integer division drops the remainder before multiplying back, so level 47 gives 40.
int getItemLv(int level) { return std::clamp(level / kLevelsPerRealm * kLevelsPerRealm, 0, maxItemLv); }

std::string numBeautify(float a, int stage) {
  // Positive infinity would pass the band thresholds below, so it is handled first.
  if (!std::isfinite(a)) return formatUpToDecimals(a, 4);
  struct Band {
    bool fits;
    float divisor;
    const char* suffix;
    int colour;
  };
  // Each threshold is 100 times its divisor, so at least three digits precede the suffix: 250000
  // at stage 1 becomes 250 and K. At stage 1, 2e8 also stays in K, as 200000. Negative numbers fit
  // no band.
  const Band bands[] = {
      {stage == 4 && a >= 1e14f, 1e12f, "T", 6},
      {stage > 2 && a >= 1e11f, 1e9f, "B", 5},
      {stage > 1 && a >= 1e8f, 1e6f, "M", 4},
      {stage > 0 && a >= 1e5f, 1e3f, "K", 3},
  };
  for (const Band& band : bands) {
    if (!band.fits) continue;
    const float quotient = a / band.divisor;
    char whole[64];
    // The format rounds, so the fraction is cut first: 999.9 must show as 999, not 1000.
    std::snprintf(whole, sizeof whole, "%.0f", std::trunc(static_cast<double>(quotient)));
    return whole + coloring(band.suffix, rankColor[static_cast<size_t>(band.colour)]);
  }
  return formatUpToDecimals(a, 4);
}

std::string getEquipmentColor(std::string_view prefix, int rank, const std::vector<std::string>& rankWords) {
  // With no words the brackets stay empty; rank -1 takes the first word, in white.
  const std::string word = rankWords.empty() ? std::string() : clampedEntry(rankWords, rank);
  std::string text(prefix);
  text.append("(").append(word).append(")");
  return coloring(text, getStringRankColor(rank));
}

}  // namespace StaticTool
