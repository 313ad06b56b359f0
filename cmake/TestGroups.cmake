# The GoogleTest programs as CTest tests: one CTest test per test suite, each
# running its suite's tests together in one process (a sanitizer build spends
# about half a CPU-second starting a process: once per suite instead of once per
# test). A suite of more than CULTIVATION_TESTS_PER_GROUP tests is split into
# even parts named "<suite>-part<i>of<n>", so the slow suites (whole windows,
# the running game) still spread over the cores; small suites that follow each
# other share a process up to that many tests ("<suite>+<suite>"). ctest -R
# <suite> runs a suite; a failing test names itself in gtest's own lines of the
# output.
#
# The tests are listed from the program when ctest starts (after every build of
# it), as gtest_discover_tests does before each test run.

set(CULTIVATION_TESTS_PER_GROUP 8 CACHE STRING "Most tests of one suite that run in one CTest test")

# cultivation_test_groups(<target> [ENVIRONMENT <NAME=value>...])
function(cultivation_test_groups target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_include.cmake")
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake")
  set(discover_script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TestGroupsList.cmake")
  set(program "$<TARGET_FILE:${target}>")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS \"${program}\")
  if(NOT EXISTS \"${tests_file}\" OR \"${program}\" IS_NEWER_THAN \"${tests_file}\"
     OR \"${discover_script}\" IS_NEWER_THAN \"${tests_file}\"
     OR \"${include_file}\" IS_NEWER_THAN \"${tests_file}\")
    set(TEST_GROUPS_PROGRAM \"${program}\")
    set(TEST_GROUPS_TARGET \"${target}\")
    set(TEST_GROUPS_OUTPUT \"${tests_file}\")
    set(TEST_GROUPS_WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\")
    set(TEST_GROUPS_PER_GROUP \"${CULTIVATION_TESTS_PER_GROUP}\")
    set(TEST_GROUPS_ENVIRONMENT \"${arg_ENVIRONMENT}\")
    include(\"${discover_script}\")
  endif()
  include(\"${tests_file}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
