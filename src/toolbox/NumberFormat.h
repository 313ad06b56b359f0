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

}  // namespace StaticTool
