#include "toolbox/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace StaticTool {

std::string formatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The exact decimal expansion (glibc prints every digit of the binary value),
  // then a manual round half away from zero at the wanted digit.
  char buffer[1200];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 40, std::fabs(value));
  std::string digits(buffer);
  const size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string fraction = digits.substr(point + 1, static_cast<size_t>(decimals));
  const bool roundUp = digits[point + 1 + static_cast<size_t>(decimals)] >= '5';
  std::string number = whole + fraction;
  if (roundUp) {
    int i = static_cast<int>(number.size()) - 1;
    for (; i >= 0; --i) {
      if (number[static_cast<size_t>(i)] == '9') {
        number[static_cast<size_t>(i)] = '0';
      } else {
        ++number[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) number.insert(number.begin(), '1');
  }
  std::string out = number.substr(0, number.size() - static_cast<size_t>(decimals));
  if (decimals > 0) out += "." + number.substr(number.size() - static_cast<size_t>(decimals));
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

int fixedDecimals(std::string_view format) {
  if (format.size() < 2 || (format[0] != 'F' && format[0] != 'f')) return -1;
  int n = 0;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return -1;
    n = n * 10 + (format[i] - '0');
    if (n > 99) return -1;
  }
  return n;
}

float roundThroughFormat(float value, std::string_view format) {
  const int decimals = fixedDecimals(format);
  if (decimals < 0 || !std::isfinite(value)) return value;
  return std::strtof(formatFixed(static_cast<double>(value), decimals).c_str(), nullptr);
}

double roundThroughFormat(double value, std::string_view format) {
  const int decimals = fixedDecimals(format);
  if (decimals < 0 || !std::isfinite(value)) return value;
  return std::strtod(formatFixed(value, decimals).c_str(), nullptr);
}

}  // namespace StaticTool
