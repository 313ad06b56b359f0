#pragma once
// Starts the lookup of a localized text. Without a string-table service the
// lookup completes at once with the text shown for a missing entry.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/StringTables.h"

engine::AsyncOperation<std::string> lookupText(std::string_view table, std::string_view key,
                                               const engine::TextArguments* arguments = nullptr);
inline engine::AsyncOperation<std::string> lookupStatText(std::string_view key) { return lookupText("stat", key); }

// Completes with every text in order once all have completed.
engine::AsyncOperation<std::vector<std::string>> whenAllTexts(std::vector<engine::AsyncOperation<std::string>> texts);
