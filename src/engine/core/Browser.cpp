/*
 * Checks a web address and passes it to a replaceable opener or to SDL. open() runs isWebAddress()
 * first in both cases, so a substitute opener sees the same accepted addresses as the system does.
 */
#include "engine/core/Browser.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Log.h"

namespace engine::browser {
namespace {

Opener& customOpener() {
  static Opener opener;
  return opener;
}

bool systemOpen(const std::string& address) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  Log::error("The browser could not open " + address + ": " + SDL_GetError());
#else
  Log::error("This system offers no way to open " + address);
#endif
  return false;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  std::string_view rest;
  if (address.substr(0, 7) == "http://")
    rest = address.substr(7);
  else if (address.substr(0, 8) == "https://")
    rest = address.substr(8);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
  // where char is signed.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\\') return false;
  return true;
}

bool open(const std::string& address) {
  if (!isWebAddress(address)) {
    Log::error("Refused to open \"" + address + "\": not an http or https address");
    return false;
  }
  if (const Opener& opener = customOpener()) return opener(address);
  return systemOpen(address);
}

void setOpener(Opener opener) { customOpener() = std::move(opener); }

}  // namespace engine::browser
