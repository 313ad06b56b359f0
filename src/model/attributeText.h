#pragma once
// Short texts of attribute values for modifier lines.

#include <string>

#include "model/attributeCate.h"

namespace attributeText {

// The text of a flat value of a category, without character stats.
std::string attribute(attributeCate c, float v);
// "%" for the percent categories (critrate to critresist, and drain), else empty.
std::string sign(attributeCate c);

}  // namespace attributeText
