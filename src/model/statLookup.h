#pragma once
// Starts the lookup of a text in the "stat" table. Until the string tables
// exist the lookup completes with the key itself, the visible fallback.

#include <string>
#include <string_view>

#include "engine/Completion.h"

engine::AsyncOperation<std::string> lookupStatText(std::string_view key);
