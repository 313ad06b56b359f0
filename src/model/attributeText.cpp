/*
 * Formats flat values without character stats and picks their sign by category.
 */
#include "model/attributeText.h"

#include "toolbox/StaticToolFormat.h"

namespace attributeText {

std::string attribute(attributeCate, float v) { return StaticTool::numBeautify(v, 4); }

std::string sign(attributeCate c) {
  const auto n = static_cast<int>(c);
  // Relies on the enumeration order: critrate is 17, critresist 22; drain, 24, lies outside.
  const bool percent = (n >= static_cast<int>(attributeCate::critrate) && n <= static_cast<int>(attributeCate::critresist)) ||
                       c == attributeCate::drain;
  return percent ? "%" : "";
}

}  // namespace attributeText
