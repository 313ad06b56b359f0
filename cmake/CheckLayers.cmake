# Fails the build when a lower layer includes a higher one: the engine may
# include only its own headers, the game's art only the engine's and its own,
# and the data layers (src/toolbox and src/model) only the engine's and their
# own, apart from the seams that docs/architecture.md lists.
# Run as: cmake -DSOURCE_DIR=<repo> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
function(check_folder folder allowed)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(header MATCHES "^(${allowed})/")
        continue()
      endif()
      if("${shown} ${header}" IN_LIST seams)
        list(APPEND used "${shown} ${header}")
      else()
        list(APPEND faults "${shown} includes \"${header}\"")
      endif()
    endforeach()
  endforeach()
  set(faults ${faults} PARENT_SCOPE)
  set(used ${used} PARENT_SCOPE)
endfunction()

# The seams: the rows of the seams table in docs/architecture.md, each
# "| `src/<file>` | `<header>` | why |".
set(seams)
set(map "${SOURCE_DIR}/docs/architecture.md")
if(EXISTS "${map}")
  file(STRINGS "${map}" rows REGEX "^\\| *`src/(toolbox|model)/[^`]+` *\\| *`[^`]+` *\\|")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\\| *`(src/[^`]+)` *\\| *`([^`]+)` *\\|.*" "\\1 \\2" seam "${row}")
    list(APPEND seams "${seam}")
  endforeach()
endif()

set(faults)
set(used)
check_folder(engine "engine")
check_folder(art "engine|art")
check_folder(toolbox "engine|toolbox|model")
check_folder(model "engine|toolbox|model")

# A listed seam that the code no longer has is taken off the list too, so the
# map says what really includes what.
foreach(seam IN LISTS seams)
  if(NOT seam IN_LIST used)
    string(REPLACE " " "\" no longer includes \"" stale "${seam}")
    list(APPEND faults "docs/architecture.md lists a seam that is gone: \"${stale}\"")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "Layer check failed: a lower layer includes a higher one "
    "(the data layers only through the seams docs/architecture.md lists):\n  ${shown}")
endif()
