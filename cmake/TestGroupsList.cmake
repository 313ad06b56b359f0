# Run by ctest (see TestGroups.cmake): lists the tests of TEST_GROUPS_PROGRAM
# and writes TEST_GROUPS_OUTPUT, one CTest test per suite, part of a suite or
# batch of small suites.

cmake_policy(VERSION 3.25)

execute_process(
  COMMAND "${TEST_GROUPS_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_GROUPS_WORKING_DIRECTORY}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${TEST_GROUPS_PROGRAM} (${result}):\n${listing}\n${listing_errors}")
endif()

# "Suite." lines, each followed by its "  Test" lines; a parameterised one
# carries a "  # GetParam() = ..." comment. Other lines (a log line written at
# start) are no test.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "[" "" listing "${listing}")
string(REPLACE "]" "" listing "${listing}")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" key)
    if(NOT suite IN_LIST suites)
      list(APPEND suites "${suite}")
      set(tests_of_${key})
    endif()
  elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)( .*)?$")
    list(APPEND tests_of_${key} "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(content "# Written by TestGroupsList.cmake from ${TEST_GROUPS_PROGRAM} --gtest_list_tests\n")
set(names)
macro(add_group name filter)
  list(APPEND names "${name}")
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_GROUPS_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES\n"
    "  WORKING_DIRECTORY [==[${TEST_GROUPS_WORKING_DIRECTORY}]==]\n"
    "  ENVIRONMENT [==[${TEST_GROUPS_ENVIRONMENT}]==]\n"
    "  LABELS [==[${TEST_GROUPS_TARGET}]==])\n")
endmacro()

# Small suites that follow each other in the listing (mostly from one source)
# share a process, up to TEST_GROUPS_PER_GROUP tests: "<suite>+<suite>+...".
set(batch_suites)
set(batch_count 0)
macro(flush_batch)
  if(batch_suites)
    list(JOIN batch_suites "+" batch_name)
    list(TRANSFORM batch_suites APPEND ".*" OUTPUT_VARIABLE batch_filters)
    list(JOIN batch_filters ":" batch_filter)
    add_group("${batch_name}" "${batch_filter}")
  endif()
  set(batch_suites)
  set(batch_count 0)
endmacro()

foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" key)
  list(LENGTH tests_of_${key} count)
  if(count EQUAL 0)
    continue()
  endif()
  if(count LESS TEST_GROUPS_PER_GROUP)
    math(EXPR together "${batch_count} + ${count}")
    if(together GREATER TEST_GROUPS_PER_GROUP)
      flush_batch()
    endif()
    list(APPEND batch_suites "${suite}")
    math(EXPR batch_count "${batch_count} + ${count}")
    continue()
  endif()
  math(EXPR parts "(${count} + ${TEST_GROUPS_PER_GROUP} - 1) / ${TEST_GROUPS_PER_GROUP}")
  math(EXPR per_part "(${count} + ${parts} - 1) / ${parts}")
  foreach(part RANGE 1 ${parts})
    if(parts EQUAL 1)
      add_group("${suite}" "${suite}.*")
    else()
      math(EXPR first "(${part} - 1) * ${per_part}")
      list(SUBLIST tests_of_${key} ${first} ${per_part} part_tests)
      list(TRANSFORM part_tests PREPEND "${suite}.")
      list(JOIN part_tests ":" filter)
      add_group("${suite}-part${part}of${parts}" "${filter}")
    endif()
  endforeach()
endforeach()
flush_batch()
if(NOT names)
  message(FATAL_ERROR "${TEST_GROUPS_PROGRAM} lists no tests:\n${listing}")
endif()
file(WRITE "${TEST_GROUPS_OUTPUT}" "${content}")
