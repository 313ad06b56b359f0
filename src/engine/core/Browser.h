#pragma once
// Opening a web address in the system's browser. Only http and https
// addresses of printable characters without spaces are handed on, and they
// go to the system's opener as one argument, never through a shell.
// Tests put an opener of their own in place.

#include <functional>
#include <string>
#include <string_view>

namespace engine::browser {

// True for "http://..." or "https://..." with a host and nothing unprintable.
bool isWebAddress(std::string_view address);
// Opens the address; false (with an error line) when it is refused or the
// system could not open it.
bool open(const std::string& address);
// Replaces the system opener (empty puts the system's back).
using Opener = std::function<bool(const std::string&)>;
void setOpener(Opener opener);

}  // namespace engine::browser
