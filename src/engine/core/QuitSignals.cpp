#include "engine/core/QuitSignals.h"

#include <csignal>

namespace engine {
namespace {

// Written by the handler, read by the frame loop: the one thing a signal
// handler may safely touch.
volatile std::sig_atomic_t g_pending = 0;

struct sigaction g_oldTerm {};
struct sigaction g_oldInt {};

extern "C" void onQuitSignal(int number) {
  if (g_pending != 0) {
    // Asked twice: the loop has not come round, so leave as the default does.
    std::signal(number, SIG_DFL);
    std::raise(number);
    return;
  }
  g_pending = number;
}

}  // namespace

QuitSignals::QuitSignals() {
  g_pending = 0;
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &g_oldTerm);
  sigaction(SIGINT, &action, &g_oldInt);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGTERM, &g_oldTerm, nullptr);
  sigaction(SIGINT, &g_oldInt, nullptr);
}

int QuitSignals::take() {
  const int number = g_pending;
  g_pending = 0;
  return number;
}

}  // namespace engine
