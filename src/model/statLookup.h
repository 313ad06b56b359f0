#pragma once
// Starts the lookup of a text in the "stat" table.

#include <string>
#include <string_view>

#include "engine/Completion.h"

// Without a string-table service the lookup completes at once with the text
// shown for a missing entry.
engine::AsyncOperation<std::string> lookupStatText(std::string_view key);
