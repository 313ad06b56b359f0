/*
 * Writes numbers as text and rounds them on their decimal digits, half away from zero, instead of
 * leaving ties to the library. formatFixed prints a long expansion and rounds the characters, and
 * roundThroughFormat reads such text back as a number. formatUpToDecimals and formatGeneral start
 * from scientific text, which splitScientific takes apart and placePoint puts together again as
 * plain digits. Nothing is kept between calls.
 */
#include "toolbox/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>

namespace StaticTool {
namespace {

// The decimal digits of a finite float without sign or leading/trailing
// zeros, and its scale: value = 0.digits x 10^scale.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// Splits scientific text "d.ddde+XX" into digits and scale.
DecimalDigits splitScientific(const char* begin, const char* end) {
  // Example: "-1.2500e+02" gives negative, digits "125" and scale 3, that is -0.125 x 10^3.
  DecimalDigits out;
  const char* p = begin;
  if (p < end && *p == '-') {
    out.negative = true;
    ++p;
  }
  for (; p < end && *p != 'e' && *p != 'E'; ++p)
    if (*p >= '0' && *p <= '9') out.digits += *p;
  // The text is not terminated: read the exponent within [p, end) only.
  int exponent = 0;
  if (p < end) {
    const char* e = p + 1;
    // from_chars accepts a minus but no leading plus, so the plus is stepped over.
    if (e < end && *e == '+') ++e;
    std::from_chars(e, end, exponent);
  }
  // One more than the exponent, because the point moves from behind the first digit to in front of
  // it.
  out.scale = exponent + 1;
  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  // Zero has no digits left and gets a fixed scale, whatever its exponent was.
  if (out.digits.empty()) out.scale = 0;
  return out;
}

std::string specialText(float value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// Plain digits with the point placed by the scale.
std::string placePoint(const std::string& digits, int scale) {
  // Built by count rather than assigned from a literal: GCC 12 warns falsely
  // (-Wrestrict) on the inlined assignment in optimised builds.
  std::string out(scale <= 0 ? 1 : 0, '0');
  // With digits "125", scale 2 gives "12.5", scale 5 fills up to "12500" and scale -2 gives
  // "0.00125".
  for (int n = 0; n < scale; ++n) out += n < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(n)] : '0';
  if (static_cast<int>(digits.size()) > scale) {
    out += '.';
    for (int n = scale; n < 0; ++n) out += '0';
    out += digits.substr(static_cast<size_t>(std::max(scale, 0)));
  }
  return out;
}

}  // namespace

std::string formatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The exact decimal expansion (glibc prints every digit of the binary value),
  // then a manual round half away from zero at the wanted digit.
  char buffer[1200];
  // The 40 extra digits keep the library's own rounding far from the digit that decides here.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 40, std::fabs(value));
  std::string digits(buffer);
  const size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string fraction = digits.substr(point + 1, static_cast<size_t>(decimals));
  // The first dropped digit is enough, since a half goes up whatever follows: 2.5 without decimals
  // becomes "3", where printf alone gives "2".
  const bool roundUp = digits[point + 1 + static_cast<size_t>(decimals)] >= '5';
  std::string number = whole + fraction;
  if (roundUp) {
    // Carries through nines: 9.996 with two decimals is "999", turns to "000" and gets a 1 in
    // front, "1000", which is split into "10.00".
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
  // Counted from the end, so a digit gained by the carry falls to the whole part.
  std::string out = number.substr(0, number.size() - static_cast<size_t>(decimals));
  if (decimals > 0) {
    out += '.';
    out.append(number, number.size() - static_cast<size_t>(decimals));
  }
  // A value rounded to nothing loses its sign: -0.004 with two decimals is "0.00".
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

// "F2" gives 2; "F" alone, another letter or a stray character gives -1.
int fixedDecimals(std::string_view format) {
  if (format.size() < 2 || (format[0] != 'F' && format[0] != 'f')) return -1;
  int n = 0;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return -1;
    n = n * 10 + (format[i] - '0');
    // Tested after each digit, so a long row of digits cannot overflow n.
    if (n > 99) return -1;
  }
  return n;
}

float roundThroughFormat(float value, std::string_view format) {
  const int decimals = fixedDecimals(format);
  // An unknown format, NaN or infinity hands the value back unchanged. Otherwise 0.125 with "F2"
  // becomes 0.13.
  if (decimals < 0 || !std::isfinite(value)) return value;
  return std::strtof(formatFixed(static_cast<double>(value), decimals).c_str(), nullptr);
}

double roundThroughFormat(double value, std::string_view format) {
  const int decimals = fixedDecimals(format);
  if (decimals < 0 || !std::isfinite(value)) return value;
  return std::strtod(formatFixed(value, decimals).c_str(), nullptr);
}

std::string formatUpToDecimals(float value, int maxDecimals) {
  if (!std::isfinite(value)) return specialText(value);
  if (maxDecimals < 0) maxDecimals = 0;
  char buffer[64];
  // Seven significant digits, which hides the binary tail of a float: 0.1f is read as 1 and zeros.
  const int length = std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
  DecimalDigits number = splitScientific(buffer, buffer + length);
  // How many digits survive. 12.345 with two decimals has digits "12345" and scale 2, so 4 stay;
  // the next is 5, and the result is "12.35".
  const int keep = number.scale + maxDecimals;
  // The first digit lies beyond the place that decides the rounding, so nothing remains: 0.001
  // with one decimal.
  if (keep < 0) {
    number.digits.clear();
  } else if (keep < static_cast<int>(number.digits.size())) {
    const bool up = number.digits[static_cast<size_t>(keep)] >= '5';
    number.digits.resize(static_cast<size_t>(keep));
    if (up) {
      int n = keep - 1;
      for (; n >= 0 && number.digits[static_cast<size_t>(n)] == '9'; --n) number.digits[static_cast<size_t>(n)] = '0';
      if (n >= 0) {
        ++number.digits[static_cast<size_t>(n)];
      } else {
        // All nines, or no digit kept: 0.05 with one decimal keeps none, gains a 1 and moves up a
        // scale to "0.1".
        number.digits.insert(number.digits.begin(), '1');
        ++number.scale;
      }
    }
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  }
  // Returned before the sign is added, so there is no "-0" here, unlike in formatGeneral.
  if (number.digits.empty()) return "0";
  std::string out(number.negative ? 1 : 0, '-');
  out += placePoint(number.digits, number.scale);
  return out;
}

std::string formatGeneral(float value) {
  if (!std::isfinite(value)) return specialText(value);
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same float.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const DecimalDigits number = splitScientific(buffer, result.ptr);
  if (number.digits.empty()) return number.negative ? "-0" : "0";
  const int maxDigits = std::max(static_cast<int>(number.digits.size()), 9);
  std::string out = number.negative ? "-" : "";
  // Plain digits up to nine places before the point and down to 0.0001 (scale -3); 0.00001 has
  // scale -4 and becomes "1E-05", 1e9 has scale 10 and becomes "1E+09".
  if (number.scale > maxDigits || number.scale < -3) {
    out += number.digits.substr(0, 1);
    if (number.digits.size() > 1) {
      out += '.';
      out += number.digits.substr(1);
    }
    const int exponent = number.scale - 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
  }
  return out + placePoint(number.digits, number.scale);
}

}  // namespace StaticTool
