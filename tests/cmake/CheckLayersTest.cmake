# The layer check on the real code and on copies of it with one include
# planted or one seam taken away.
# Run as: cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)
set(check "${SOURCE_DIR}/cmake/CheckLayers.cmake")
set(failures)

# Runs the check on `tree`; `expect` is PASS or FAIL, `needle` a text the
# failure must name.
function(expect_check name tree expect needle)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -P "${check}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  if(expect STREQUAL "PASS" AND NOT result EQUAL 0)
    list(APPEND failures "${name}: the check failed:\n${said}")
  elseif(expect STREQUAL "FAIL")
    if(result EQUAL 0)
      list(APPEND failures "${name}: the check passed")
    elseif(NOT said MATCHES "${needle}")
      list(APPEND failures "${name}: the failure does not name ${needle}:\n${said}")
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# A copy of the checked folders and the map, with `source` given one more
# include line.
function(copy_with_include tree source header)
  file(REMOVE_RECURSE "${tree}")
  file(COPY "${SOURCE_DIR}/docs" DESTINATION "${tree}")
  foreach(folder engine art toolbox model)
    file(COPY "${SOURCE_DIR}/src/${folder}" DESTINATION "${tree}/src")
  endforeach()
  if(source)
    file(READ "${tree}/${source}" text)
    file(WRITE "${tree}/${source}" "#include \"${header}\"\n${text}")
  endif()
endfunction()

expect_check("the real code" "${SOURCE_DIR}" PASS "")

set(tree "${WORK_DIR}/planted")
foreach(planted
    "src/model/attribute.h|actors/parentController2D.h"
    "src/model/Things.cpp|world/MapManager.h"
    "src/toolbox/Timer.h|skills/atk.h"
    "src/toolbox/StaticToolFormat.cpp|game/everythingDatabase.h"
    "src/engine/core/Log.h|model/attribute.h"
    "src/art/ProceduralArt.h|toolbox/Timer.h")
  string(REPLACE "|" ";" parts "${planted}")
  list(GET parts 0 source)
  list(GET parts 1 header)
  copy_with_include("${tree}" "${source}" "${header}")
  string(REPLACE "." "\\." shown "${source} includes \"${header}\"")
  expect_check("${header} planted in ${source}" "${tree}" FAIL "${shown}")
endforeach()

# Within the data layers and down to the engine is allowed.
copy_with_include("${tree}" "src/toolbox/Timer.cpp" "model/attribute.h")
expect_check("the toolbox reading the model" "${tree}" PASS "")
copy_with_include("${tree}" "src/model/attribute.cpp" "engine/core/Log.h")
expect_check("the model reading the engine" "${tree}" PASS "")

# A seam counts only while the map lists it, and the map may list only real ones.
copy_with_include("${tree}" "" "")
file(READ "${tree}/docs/architecture.md" map)
string(REGEX MATCH "\n\\| `src/(toolbox|model)/[^`]+` \\| `[^`]+` \\|[^\n]*" row "${map}")
if(NOT row)
  list(APPEND failures "docs/architecture.md lists no seam to take away")
else()
  string(REGEX REPLACE "^\n\\| `([^`]+)` \\| `([^`]+)`.*" "\\1 includes \"\\2\"" seam "${row}")
  string(REPLACE "${row}" "" unlisted "${map}")
  file(WRITE "${tree}/docs/architecture.md" "${unlisted}")
  string(REPLACE "." "\\." shown "${seam}")
  expect_check("a seam the map no longer lists" "${tree}" FAIL "${shown}")

  copy_with_include("${tree}" "" "")
  file(APPEND "${tree}/docs/architecture.md" "\n| `src/model/attribute.h` | `skills/atk.h` | planted |\n")
  expect_check("a listed seam the code does not have" "${tree}" FAIL "lists a seam that is gone")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  list(JOIN failures "\n" shown)
  message(FATAL_ERROR "${shown}")
endif()
message(STATUS "The layer check passes the real code and fails every planted upward include")
