#pragma once
// Fixed-point number text as the game's displayed and stored values use it:
// "F0", "F2"... round the exact value half away from zero. Values are rounded
// by formatting them and reading the text back.

#include <string>
#include <string_view>

namespace StaticTool {

// The value with exactly `decimals` digits after the point ("F<decimals>").
std::string formatFixed(double value, int decimals);
// Digits of a format such as "F2"; -1 when the format is not "F<n>".
int fixedDecimals(std::string_view format);
// Formats with "F<n>" and reads the text back as a float. An unknown format
// leaves the value as it is.
float roundThroughFormat(float value, std::string_view format);
double roundThroughFormat(double value, std::string_view format);

// A float as the custom format "0.###..." writes it: the value taken to seven
// significant digits, then at most `maxDecimals` digits after the point
// (rounded half up), trailing zeros and the point dropped, no group separators.
// formatUpToDecimals(2.5f, 4) is "2.5", formatUpToDecimals(99999, 4) "99999".
std::string formatUpToDecimals(float value, int maxDecimals);
// A float in the general format "G": the shortest digits that read back as
// the same float, in scientific form ("1.5E+10", "1E-05") only when the
// exponent is above max(digits, 9) or below -4.
std::string formatGeneral(float value);

}  // namespace StaticTool
