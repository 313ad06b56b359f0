#pragma once
// Short texts of attribute values for modifier lines. The attribute printers of
// the toolbox replace `attribute` once they exist; until then a value prints
// in the general number format.

#include <string>

#include "model/attributeCate.h"

namespace attributeText {

// The general number format: the shortest text of up to seven significant digits.
std::string general(float v);
// The text of a flat value of a category, without character stats.
std::string attribute(attributeCate c, float v);
// "%" for the percent categories (critrate to critresist, and drain), else empty.
std::string sign(attributeCate c);

}  // namespace attributeText
