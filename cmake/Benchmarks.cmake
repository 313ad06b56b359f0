# The benchmark programs, one per bench/**/*.cpp. They are built only in an
# optimised build without sanitizers (build/release), where their figures mean
# something; `benchmarks` builds them all.
#
# Each one is also a CTest test labelled "benchmark" that runs every benchmark
# once with the shortest repetition (CULTIVATION_BENCH_CHECK shortens the
# benchmarks that ask for a longer time themselves), so a benchmark that fails
# as shipped fails the test command (ctest -L benchmark). A run fails when the program
# fails or when a benchmark reports an error. Each run has a temporary folder
# of its own in the build folder, so runs side by side (and other checkouts'
# runs) do not share their data folders.
find_package(benchmark REQUIRED)

file(GLOB_RECURSE BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_custom_target(benchmarks)
foreach(bench_source IN LISTS BENCH_SOURCES)
  get_filename_component(bench_name ${bench_source} NAME_WE)
  add_executable(${bench_name} ${bench_source})
  target_include_directories(${bench_name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${bench_name} PRIVATE install_art game benchmark::benchmark)
  cultivation_common_headers(${bench_name})
  add_dependencies(benchmarks ${bench_name})

  set(bench_temp ${CMAKE_BINARY_DIR}/bench-temp/${bench_name})
  file(MAKE_DIRECTORY ${bench_temp})
  add_test(NAME ${bench_name} COMMAND ${bench_name} --benchmark_min_time=0)
  set_tests_properties(${bench_name} PROPERTIES
    LABELS benchmark
    TIMEOUT 300
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;CULTIVATION_BENCH_CHECK=1;TMPDIR=${bench_temp}")
endforeach()
