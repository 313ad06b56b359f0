# How every target of the project compiles and links: the compiler cache, the
# warnings, the sanitizers with line tables only, thin archives and the
# fastest linker that is installed.

# ccache when it is installed (scripts/setup.sh installs it). The precompiled
# headers need its pch_defines and time_macros sloppiness; the other two let
# a header that was just rebuilt still be looked up directly. The game uses
# no __DATE__ or __TIME__.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra)
# GCC 12 reports a false -Wrestrict on "literal" + std::string&& in optimised builds; GCC 13 no longer does.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

if(CULTIVATION_SANITIZE)
  # GCC's "undefined" group leaves out float-to-integer overflow: named on its own.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Three of the undefined group's checks repeat what the address sanitizer
  # already reports (a null pointer used: a SEGV report with its stack; an
  # access past an object: an overflow report) or cannot go wrong on the x86-64
  # and ARM64 machines the game runs on (a misaligned load), yet they cost a
  # third of the compile time of a source that uses the JSON library.
  add_compile_options(-fno-sanitize=null,alignment,object-size)
  # Optimised for debugging: the checks and every frame's line stay, while
  # reading the content files and starting a world take a fraction of an
  # unoptimised build's time (the suite runs these hundreds of times) and the
  # sanitizers' data a program loads at start is half the size. Costs about a
  # tenth more compile time.
  add_compile_options(-Og)
  # Line tables only: a report still names the file and line of every frame,
  # while objects and programs are a fraction of full debug information's size
  # and compile faster. Comes after the build type's -g, so it wins.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-gline-tables-only)
  else()
    add_compile_options(-g1)
  endif()
  # The sanitizers' data holds millions of addresses: as a position-independent
  # program every test process would relocate them all at start.
  add_link_options(-no-pie)
endif()

# Sources that a sanitizer build still checks but compiles optimised, for the
# hot loops that would otherwise make every test slow. Without the precompiled
# headers, which are made unoptimised.
function(cultivation_optimise_when_sanitized)
  if(CULTIVATION_SANITIZE)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Static libraries as thin archives: they name their objects instead of
# holding a second copy of them.
if(CMAKE_AR)
  execute_process(COMMAND ${CMAKE_AR} --version OUTPUT_VARIABLE ar_version ERROR_QUIET)
  if(ar_version MATCHES "GNU")
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endif()
endif()

# lld, else gold, else the system's default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld CULTIVATION_LINKER_LLD)
if(CULTIVATION_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
else()
  check_linker_flag(CXX -fuse-ld=gold CULTIVATION_LINKER_GOLD)
  if(CULTIVATION_LINKER_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
