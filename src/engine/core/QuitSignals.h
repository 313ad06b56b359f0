#pragma once
// SIGTERM and SIGINT ask the running game to quit as closing its window does
// (whoever keeps things saves first). A second signal while the first is
// still waiting ends the process at once, as the default would.

namespace engine {

class QuitSignals {
 public:
  // Takes both signals over until the object goes, then gives back what was
  // there before.
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The signal that arrived since the last call, or 0; the flag is cleared.
  static int take();
};

}  // namespace engine
