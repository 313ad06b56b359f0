/*
 * Owns the engine's services and drives them through a paced frame loop. The run method waits for
 * the next due time, measures the elapsed time and hands it to step, which moves through input,
 * fixed steps, posted completions, a pending scene load, updates, drawing and destruction in that
 * order. Hooks registered by order number are run between those stages. A side thread watches a
 * shared frame counter and phase name to report a stalled frame, while quitting is a flag tested
 * between frames.
 */
#include "engine/core/Engine.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Completion.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/StringTables.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;

// What the running frame is doing, for the watch that reports a frame that
// stops coming back (a present that blocks, a loop that does not end).
std::atomic<const char*> g_framePhase{"starting"};
std::atomic<long long> g_framesDone{0};

// Only the pointer is stored, and another thread reads it later, so pass a string literal or text
// that lives as long.
void enterPhase(const char* phase) { g_framePhase.store(phase, std::memory_order_relaxed); }

// Watches the frame loop from a thread of its own: a frame that has not
// finished after `kStuckSeconds` is logged once with what it was doing.
class FrameWatch {
 public:
  static constexpr int kStuckSeconds = 2;
  FrameWatch() : thread_([this] { watch(); }) {}
  ~FrameWatch() {
    {
      // Changing the flag under the lock keeps the watcher from missing the wake between testing
      // the flag and going to sleep.
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

 private:
  void watch() {
    long long seen = g_framesDone.load();
    int stillFor = 0;
    bool reported = false;
    std::unique_lock lock(mutex_);
    // Times out about once a second to run the body; a true result means the destructor asked it
    // to stop.
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
      const long long now = g_framesDone.load();
      if (now != seen) {
        if (reported) Log::info("The frame loop runs again after " + std::to_string(stillFor) + " s");
        seen = now;
        stillFor = 0;
        reported = false;
        continue;
      }
      // The count goes on after the report. If the counter stands still for four checks, the
      // warning comes at the second and the recovery message at the fifth says 4 s.
      if (++stillFor >= kStuckSeconds && !reported) {
        reported = true;
        Log::warning(std::string("A frame has not finished for ") + std::to_string(stillFor) + " s; it is in: " +
                   g_framePhase.load() + " (a second SIGTERM or SIGINT ends the process)");
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  // Declared last, so the mutex, condition and flag exist before the thread starts using them.
  std::thread thread_;
};

template <class Map>
void removeFrom(Map& map, int id) {
  // The maps are keyed by order, not id, so finding an id takes a scan.
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it->second.first == id) {
      map.erase(it);
      return;
    }
}

template <class Map, class... Args>
void runAll(const Map& map, Args&... args) {
  // Iterating over a copy lets a hook add or remove hooks while running. One added now waits for
  // the next pass, and one removed now still runs in this pass.
  const Map snapshot = map;
  for (const auto& [order, entry] : snapshot) entry.second(args...);
}
}  // namespace

Engine::Engine(const EngineOptions& options) : options_(options) {
  g_engine = this;
  Time::reset();
  if (!options_.dataFolder.empty()) DataFolder::set(options_.dataFolder);
  std::string folderError;
  // An unusable folder is logged and construction goes on, just without the log file. The folder
  // override must come before this, as the log and preferences paths derive from it.
  const bool folderUsable = DataFolder::prepare(DataFolder::path(), folderError);
  if (!folderUsable) Log::error("❌ " + folderError);
  if (options_.logToFile && folderUsable) Log::setFile(DataFolder::path() / "cultivation.log");
  if (options_.seed) Random::shared().seed(*options_.seed);

  scene_ = std::make_unique<Scene>();
  scene_->makeCurrent();
  input_ = std::make_unique<Input>();
  routines_ = std::make_unique<RoutineScheduler>();
  completions_ = std::make_unique<CompletionQueue>();
  preferences_ = std::make_unique<Preferences>(DataFolder::path() / "preferences.json");
  preferences_->makeCurrent();
  strings_ = std::make_unique<StringTables>(ContentFolder::path() / "loc");
  strings_->makeCurrent();
  if (!options_.headless) {
    renderer_ = std::make_unique<SdlRenderer>(options_.title, options_.width, options_.height, options_.softwareRenderer);
  } else {
    renderer_ = std::make_unique<NullRenderer>(options_.width, options_.height);
  }
}

Engine::~Engine() {
  // Teardown order matters: routines stop first, then the scene goes while the other services
  // still exist. Components reach for the scheduler when they are disabled or destroyed, so it
  // outlives the scene.
  routines_->stopEverything();
  scene_->clear();
  scene_.reset();
  routines_.reset();
  facilities_.clear();
  renderer_.reset();
  completions_.reset();
  strings_.reset();
  preferences_.reset();
  input_.reset();
  if (options_.logToFile) Log::setFile({});
  if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::current() { return g_engine; }

bool Engine::headless() const { return renderer_->isHeadless(); }

void Engine::pollEvents() {
  input_->beginFrame();
  // A headless engine still begins the input frame but leaves the SDL event queue unread.
  if (headless()) return;
  input_->setScreenSize({static_cast<float>(renderer_->width()), static_cast<float>(renderer_->height())});
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

void Engine::quit() {
  quitRequested_ = true;
  if (quitRaised_) return;
  // Set before raising, so a listener that calls quit again does not raise the event a second
  // time. The current frame still finishes, as the loop tests the request between frames.
  quitRaised_ = true;
  applicationQuit.raise();
}

void Engine::handleEvent(const SDL_Event& event) {
  const auto setPaused = [this](bool paused) {
    // Several events can mean the same state, such as RESTORED followed by SHOWN; listeners hear
    // only real changes.
    if (paused_ == paused) return;
    paused_ = paused;
    applicationPause.raise(paused);
  };
  const auto setFocused = [this](bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    applicationFocus.raise(focused);
  };
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: setFocused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setFocused(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setPaused(false); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
    case SDL_APP_TERMINATING: quit(); break;
    default: break;
  }
  // Input sees each event too, including those handled above, and can ask to quit through its
  // return value.
  if (input_->handleEvent(event)) quit();
}

void Engine::runFixedSteps() {
  // May run several times in a frame or not at all. Pending starts are handled in each step, so a
  // component created in one step can start before the next step's fixedUpdate.
  while (Time::fixedStepDue()) {
    Time::beginFixedStep();
    scene_->runPendingStarts();
    scene_->runFixedUpdate();
    runAll(fixedHooks_);
    Time::endFixedStep();
    Time::consumeFixedStep();
    routines_->advanceFixedStep();
    routines_->resumeFixedStep();
  }
}

void Engine::draw() {
  enterPhase("drawing");
  renderer_->beginFrame(clearColor);
  runAll(drawPasses_, *renderer_);
  enterPhase("presenting the frame");
  renderer_->present();
}

void Engine::step(float unscaledDelta) {
  enterPhase("reading window events");
  pollEvents();
  Time::beginFrame(unscaledDelta);
  enterPhase("input hooks");
  runAll(inputHooks_);
  enterPhase("fixed steps");
  routines_->advanceFrame();
  runFixedSteps();
  enterPhase("completions");
  completions_->drain();
  if (pendingScene_) {
    enterPhase("loading a scene");
    // Taken out and cleared before loading, so a loadScene call made by the new scene or by the
    // callback stays pending for the next frame instead of being wiped.
    auto [name, done] = std::move(*pendingScene_);
    pendingScene_.reset();
    // The callback runs only when the load succeeds.
    if (scene_->loadNow(name) && done) done();
  }
  enterPhase("update");
  scene_->runPendingStarts();
  scene_->runUpdate();
  enterPhase("routines");
  routines_->resumeFrame();
  enterPhase("late update");
  scene_->runLateUpdate();
  enterPhase("update hooks");
  runAll(updateHooks_);
  draw();
  enterPhase("end of frame");
  routines_->resumeEndOfFrame();
  // Comes last, so objects destroyed during the frame still exist for drawing and the end-of-frame
  // routines.
  scene_->flushDestroyed();
}

int Engine::run(long long maxFrames) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  // Frames are due at fixed times, so a sleep that runs long is made up by the
  // next one and the rate holds at the target on average; a loop that falls a
  // whole frame behind starts counting again from now instead of rushing.
  auto due = last;
  long long frames = 0;
  const QuitSignals signals;
  const FrameWatch watch;
  // A maxFrames of zero or less means no limit.
  while (!quitRequested_ && (maxFrames <= 0 || frames < maxFrames)) {
    if (const int number = QuitSignals::take()) {
      Log::info(std::string(number == SIGINT ? "SIGINT" : "SIGTERM") + ": saving and quitting");
      // Called before leaving so that applicationQuit listeners still run; no further frame is
      // stepped.
      quit();
      break;
    }
    const int target = Time::targetFrameRate();
    const double frameBudget = target > 0 ? 1.0 / target : 0.0;
    const auto budget = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frameBudget));
    // At a target of 50 the budget is 20 ms. If the sleep for a frame due at 100 ms ends at 103,
    // the next is still due at 120, so that wait is shorter.
    due += budget;
    auto now = clock::now();
    if (frameBudget > 0.0 && now < due) {
      std::this_thread::sleep_until(due);
      now = clock::now();
    } else if (now - due > budget) {
      due = now;
    }
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    // The first frame has no earlier frame to measure from, so under a target rate it takes the
    // nominal budget.
    step(frames == 0 && frameBudget > 0.0 ? static_cast<float>(frameBudget) : static_cast<float>(elapsed));
    ++frames;
    enterPhase("waiting for the next frame");
    g_framesDone.fetch_add(1, std::memory_order_relaxed);
  }
  return 0;
}

void Engine::loadScene(const std::string& name, std::function<void()> done) {
  // A second request before the next step picks this up replaces it, and the first callback is
  // then never called.
  pendingScene_ = std::make_pair(name, std::move(done));
}

int Engine::addFixedStepHook(int order, Hook hook) {
  const int id = nextHookId_++;
  fixedHooks_.emplace(order, std::make_pair(id, std::move(hook)));
  return id;
}

int Engine::addInputHook(int order, Hook hook) {
  const int id = nextHookId_++;
  inputHooks_.emplace(order, std::make_pair(id, std::move(hook)));
  return id;
}

int Engine::addUpdateHook(int order, Hook hook) {
  const int id = nextHookId_++;
  updateHooks_.emplace(order, std::make_pair(id, std::move(hook)));
  return id;
}

int Engine::addDrawPass(int order, DrawPass pass) {
  const int id = nextHookId_++;
  drawPasses_.emplace(order, std::make_pair(id, std::move(pass)));
  return id;
}

void Engine::removeHook(int id) {
  // Ids come from one counter shared by the four maps, so at most one of these calls finds a match
  // and an unknown id changes nothing.
  removeFrom(inputHooks_, id);
  removeFrom(fixedHooks_, id);
  removeFrom(updateHooks_, id);
  removeFrom(drawPasses_, id);
}

}  // namespace engine
