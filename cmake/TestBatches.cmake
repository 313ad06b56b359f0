# Sources compiled in batches (a unity build): one translation unit includes
# several sources, so the library code each of them instantiates (GoogleTest's
# and the JSON library's, most of a test source's compile time under the
# sanitizers) is generated once a batch. Every source is still included as it
# stands: a failing test or a sanitizer report names its own file and line.
#
# A source's batch follows from its path alone (a hash of it), so adding or
# removing a source rebuilds its own batch only; the number of batches, and
# with it every batch, changes only every eight batches' worth of sources.
# Since any two sources may come to share a batch, no two test sources name a
# helper of their own alike (TestSourcesTest checks it). A source that cannot
# share a batch sets SKIP_UNITY_BUILD_INCLUSION; a source with definitions of
# its own (COMPILE_DEFINITIONS) compiles alone.
# Six a batch by default; -DCULTIVATION_TEST_BATCH=1 compiles each source alone.

set(CULTIVATION_TEST_BATCH 6 CACHE STRING "Test sources compiled together in one translation unit (1: each alone)")

# cultivation_batches(<target> <sources per batch>)
function(cultivation_batches target size)
  if(size LESS_EQUAL 1)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batched)
  foreach(source IN LISTS sources)
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    if(source MATCHES "\\.cpp$" AND NOT skip AND NOT definitions AND NOT options)
      list(APPEND batched ${source})
    endif()
  endforeach()
  list(LENGTH batched count)
  math(EXPR batches "((${count} + 8 * ${size} - 1) / (8 * ${size})) * 8")
  foreach(source IN LISTS batched)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" OUTPUT_VARIABLE absolute)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${absolute}")
    string(MD5 hash "${relative}")
    string(SUBSTRING "${hash}" 0 7 hash)
    math(EXPR batch "0x${hash} % ${batches}")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP "${target}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC warns of a class whose member's type is in an anonymous namespace
  # unless it is in the main file, which an included source no longer is; in
  # a batch that class is still seen by that one translation unit alone.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
