#pragma once
// The engine: owns the scene, the clock, routines, completions, input, the
// renderer and the preferences, and runs the frame loop:
//
//   input, input hooks (UI pointer routing), fixed steps (fixedUpdate, fixed-step hooks such as physics, routines
//   waiting for the step), completions, pending scene load, update, routines,
//   lateUpdate, update hooks (tweens), draw passes, end-of-frame routines,
//   destruction of what was destroyed.
//
// Tests build one headless and step it by hand.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class Scene;
class Input;
class Renderer;
class RoutineScheduler;
class CompletionQueue;
class Preferences;
class StringTables;

struct EngineOptions {
  bool headless = true;
  bool softwareRenderer = false;  // with a window: SDL's software renderer
  int width = 1280;
  int height = 720;
  std::string title = "Cultivation";
  // Empty: the default data folder.
  std::filesystem::path dataFolder;
  std::optional<std::uint64_t> seed;
  bool logToFile = true;
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  Scene& scene() { return *scene_; }
  Input& input() { return *input_; }
  Renderer& renderer() { return *renderer_; }
  RoutineScheduler& routines() { return *routines_; }
  CompletionQueue& completions() { return *completions_; }
  Preferences& preferences() { return *preferences_; }
  // The localized string tables of the content folder's "loc".
  StringTables& strings() { return *strings_; }
  const EngineOptions& options() const { return options_; }
  bool headless() const;

  // One frame of the given real length in seconds.
  void step(float unscaledDelta);
  // Frames at the target frame rate until quit, or `maxFrames` when positive.
  // Returns the process exit code.
  int run(long long maxFrames = -1);
  // Ends the run after this frame; raises applicationQuit first (once).
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // The application's life, for whoever must keep things (the save system
  // saves on all three). Subscribers that are engine objects go with them.
  // Focus: true when the window gained the keyboard focus, false when it lost it.
  Event<bool> applicationFocus;
  // Pause: true when the window was minimised (or the app sent to the
  // background), false when it came back.
  Event<bool> applicationPause;
  // Raised once, when the window was closed or quit was asked for.
  Event<> applicationQuit;
  bool paused() const { return paused_; }
  bool focused() const { return focused_; }

  // Takes one SDL event: input, window focus and minimising, quit.
  void handleEvent(const SDL_Event& event);

  // Loads a registered scene at the next frame; `done` runs after it is built.
  void loadScene(const std::string& name, std::function<void()> done = {});

  using Hook = std::function<void()>;
  using DrawPass = std::function<void(Renderer&)>;
  // Runs right after input is polled, before anything reads it (UI pointer
  // routing, scripted input in tests).
  int addInputHook(int order, Hook hook);
  // Runs after fixedUpdate in every fixed step (physics, contacts).
  int addFixedStepHook(int order, Hook hook);
  // Runs after lateUpdate every frame (tweens, cameras).
  int addUpdateHook(int order, Hook hook);
  // Draws every frame, lower order first (world, lights, UI).
  int addDrawPass(int order, DrawPass pass);
  void removeHook(int id);

  Color clearColor{0.08f, 0.09f, 0.12f, 1.0f};

  // Facilities that live as long as the engine (the world drawer, particle
  // and audio state), made on first use. They go after the scene and before
  // the renderer, so what they hold for the renderer is let go in time.
  template <class T>
  T& facility() {
    auto& slot = facilities_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>(*this);
    return *static_cast<T*>(slot.get());
  }
  template <class T>
  T* findFacility() const {
    const auto it = facilities_.find(std::type_index(typeid(T)));
    return it == facilities_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  void pollEvents();
  void runFixedSteps();
  void draw();

  EngineOptions options_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<CompletionQueue> completions_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<StringTables> strings_;
  bool quitRequested_ = false;
  bool quitRaised_ = false;
  bool paused_ = false;
  bool focused_ = true;
  std::optional<std::pair<std::string, std::function<void()>>> pendingScene_;

  std::multimap<int, std::pair<int, Hook>> inputHooks_;
  std::multimap<int, std::pair<int, Hook>> fixedHooks_;
  std::multimap<int, std::pair<int, Hook>> updateHooks_;
  std::multimap<int, std::pair<int, DrawPass>> drawPasses_;
  int nextHookId_ = 1;
  std::map<std::type_index, std::shared_ptr<void>> facilities_;
};

}  // namespace engine
