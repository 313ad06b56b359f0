#pragma once
// What the title menu asks of the rest of the game: the slots' previews from
// the save system, the delete question, a slot's folder removed, the slot in
// use, and the community page (its address is the setting "socialPage" of
// data/settings/links.json).

#include <functional>
#include <string>

class SaveLoadSystem;

namespace menuLinks {

inline constexpr const char* linksFile = "settings/links.json";

// The delete question: the "UI" text of `content`, a space and `who`; yes runs `yes`.
void askSureDelete(const std::string& content, const std::string& who, std::function<void()> yes);
// A question: the "UI" text of `content`; "confirm" runs `yes`, "cancel" closes.
void askYesNo(const std::string& content, std::function<void()> yes);
// Deletes the slot folder with everything in it (a missing folder is only logged).
void deleteSlot(const std::string& folder);
void setCurrentSave(SaveLoadSystem& saves, const std::string& folder);
// The setting's address, or empty (with an error line) when it is missing or not a web address.
std::string socialPageAddress();
void openSocialPage();

}  // namespace menuLinks
