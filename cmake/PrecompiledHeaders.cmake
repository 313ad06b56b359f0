# Precompiled headers: the standard library and JSON headers that most sources
# include, parsed once per build instead of once per source. Turned off with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON (for instance to check that every
# source includes what it uses).
#
# Only system headers belong here: a project header would be compiled into
# every source and rebuild everything whenever it changes.
set(CULTIVATION_COMMON_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <random> <set> <sstream> <string> <string_view> <unordered_map>
  <utility> <variant> <vector>
  <nlohmann/json.hpp>)

# The engine owns the common set; every target compiled with the same flags
# (the game's libraries, the game, the benchmarks) takes it from there.
function(cultivation_common_headers target)
  if(target STREQUAL "engine")
    target_precompile_headers(engine PRIVATE ${CULTIVATION_COMMON_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM engine)
  endif()
endfunction()
