#pragma once
// The main of every benchmark program: it states the program's goal at the
// top of its output, runs the benchmarks and exits 1 when any of them
// stopped with an error (a world that did not load, a missing file), so a
// run that measured nothing does not pass for a good one.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bench_support {

// The console's report, counting the runs that ended in an error.
class CheckingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) ++errors;
    ConsoleReporter::ReportRuns(runs);
  }
  int errors = 0;
};

// A benchmark's own minimum running time, or the shortest in the test
// command's check run (CULTIVATION_BENCH_CHECK set), which only sees that each
// benchmark still runs: a time given to the benchmark itself would win over
// the command line's --benchmark_min_time=0.
inline double minTime(double seconds) {
  const char* check = std::getenv("CULTIVATION_BENCH_CHECK");
  return check && *check ? 1e-9 : seconds;
}

inline int runBenchmarks(int argc, char** argv, const std::string& goal) {
  benchmark::AddCustomContext("goal", goal);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.errors > 0 ? 1 : 0;
}

}  // namespace bench_support

// In place of BENCHMARK_MAIN(): GOAL is one line saying what the figures
// must stay under.
#define CULTIVATION_BENCH_MAIN(goal) \
  int main(int argc, char** argv) { return bench_support::runBenchmarks(argc, argv, goal); }
