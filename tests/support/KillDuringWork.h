#pragma once
// The kill tests' common road: a forked child does some work and reports each
// finished step through a pipe; the parent lets a given number of steps
// finish, waits a random moment into the next and kills the child with
// SIGKILL, so the cut falls at a moment that follows the work, whatever the
// machine's speed.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

namespace testing_support {

// Runs `work` in a child process, which calls `report` after each finished
// step, and kills it after `steps` reports and then up to `maxDelayMicros`
// more. False (with a failure) when the pipe or the child cannot be made.
inline bool killDuringWork(const std::function<void(const std::function<void()>& report)>& work, int steps,
                           int maxDelayMicros, std::mt19937& random) {
  int report[2];
  if (pipe(report) != 0) {
    ADD_FAILURE() << "no pipe for the child's reports";
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "no child process";
    return false;
  }
  if (child == 0) {
    close(report[0]);
    work([&report] {
      const char done = 'x';
      if (write(report[1], &done, 1) != 1) _exit(1);
    });
    _exit(0);
  }
  close(report[1]);
  for (int got = 0; got < steps;) {
    char done = 0;
    if (read(report[0], &done, 1) != 1) break;
    ++got;
  }
  usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, maxDelayMicros)(random)));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(report[0]);
  return true;
}

}  // namespace testing_support
