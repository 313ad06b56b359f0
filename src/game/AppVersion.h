#pragma once
// The game's version, the one number the build carries: the title menu
// shows it and the version notice compares against it.

namespace appVersion {

inline constexpr const char* version = "0.9.0";

}  // namespace appVersion
