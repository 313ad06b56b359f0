#include "model/attributeText.h"

#include <cmath>
#include <cstdio>

namespace attributeText {

std::string general(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char text[48];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(v));
  return text;
}

std::string attribute(attributeCate, float v) { return general(v); }

std::string sign(attributeCate c) {
  const auto n = static_cast<int>(c);
  const bool percent = (n >= static_cast<int>(attributeCate::critrate) && n <= static_cast<int>(attributeCate::critresist)) ||
                       c == attributeCate::drain;
  return percent ? "%" : "";
}

}  // namespace attributeText
