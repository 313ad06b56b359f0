// cultivation: starts the engine, shows the first scene and runs the loop.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <iostream>
#include <string>
#include <string_view>

#include "actors/ActorShowcase.h"
#include "art/ArtShowcase.h"
#include "art/ProceduralArt.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/BeginScene.h"
#include "game/slotStart.h"
#include "skills/skillShowcase.h"
#include "ui/quitQuestion.h"

namespace {

// Goes to standard output for --help and to standard error after a bad option. The exit statuses
// and showcase names are spelled out here by hand, so a change to kBadOption, kUnusableDataFolder,
// the name check in parse or the choice of firstScene in main has to be repeated in this text.
constexpr const char* kUsage =
    "Usage: cultivation [options]\n"
    "  --headless         run without a window\n"
    "  --frames N         stop after N frames\n"
    "  --data-dir DIR     keep saves, preferences and the log in DIR\n"
    "  --seed N           fix the random source\n"
    "  --software         draw with the software renderer\n"
    "  --slot N           go straight into save slot N (0, 1 or 2): its game,\n"
    "                     or a new character of the first choices when empty\n"
    "  --screenshot FILE  write the last frame drawn to FILE (a PNG) at the end\n"
    "  --showcase [NAME]  show the art and sound drawn by code; NAME skills\n"
    "                     lists every skill instead, NAME testmap shows two\n"
    "                     cultivators as live actors on the test map\n"
    "  --help             show this text\n"
    "Exit status: 0 when the game ended normally, 2 for a bad option,\n"
    "3 when the data folder cannot be made (one that cannot be written starts\n"
    "the game with saving off).\n";

constexpr int kBadOption = 2;
constexpr int kUnusableDataFolder = 3;

// What parse hands to main. A non-empty error means the other fields may hold rejected values, and
// main returns before using them. The -1 in frames and slot marks an option that was not given,
// which works because parse accepts neither a frame count below 1 nor a slot below 0.
struct Flags {
  engine::EngineOptions options;
  long long frames = -1;
  bool help = false;
  bool showcase = false;
  int slot = -1;  // -1: the title menu
  std::string showcaseName;  // empty for the art and sound
  std::filesystem::path screenshot;
  std::string error;
};

// True only when the whole text is one number that fits. std::stoll throws on text without digits
// and on overflow, which the catch turns into false. It stops quietly at trailing characters, so
// the used count is compared: "12x" uses 2 of 3 characters and is refused, though out already
// holds 12.
bool parseNumber(std::string_view text, long long& out) {
  try {
    size_t used = 0;
    out = std::stoll(std::string(text), &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// Walks the arguments from left to right and stops at the first error, so the message names the
// earliest mistake. A repeated option keeps its last value. --help does not end the walk, so help
// and error can both be set.
Flags parse(int argc, char** argv) {
  Flags flags;
  flags.options.headless = false;
  for (int n = 1; n < argc; ++n) {
    const std::string_view arg = argv[n];
    // Advancing n here makes the loop skip the value on its next turn. The next argument is taken
    // whatever it looks like: in "--frames --headless" the second word becomes the value and then
    // fails as a number.
    auto value = [&](std::string_view& out) {
      if (n + 1 >= argc) {
        flags.error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++n];
      return true;
    };
    std::string_view v;
    long long number = 0;
    if (arg == "--help" || arg == "-h") {
      flags.help = true;
    } else if (arg == "--headless") {
      flags.options.headless = true;
    } else if (arg == "--showcase") {
      flags.showcase = true;
      // The name is optional, so the next argument is consumed only if it does not begin with
      // "--". With "--showcase --headless" the name stays empty and --headless is handled on the
      // next turn.
      if (n + 1 < argc && std::string_view(argv[n + 1]).rfind("--", 0) != 0) {
        flags.showcaseName = argv[++n];
        if (flags.showcaseName != "skills" && flags.showcaseName != "testmap")
          flags.error = "--showcase knows no scene \"" + flags.showcaseName + "\" (only skills and testmap)";
      }
    } else if (arg == "--software") {
      flags.options.softwareRenderer = true;
    } else if (arg == "--frames") {
      if (!value(v)) break;
      if (!parseNumber(v, number) || number < 1) flags.error = "--frames takes a whole number above 0";
      flags.frames = number;
    } else if (arg == "--slot") {
      if (!value(v)) break;
      // The order of the tests matters: number is compared only after it parsed. The range also
      // keeps the narrowing to int below exact for an accepted slot.
      if (!parseNumber(v, number) || number < 0 || number > 2) flags.error = "--slot takes 0, 1 or 2";
      flags.slot = static_cast<int>(number);
    } else if (arg == "--seed") {
      if (!value(v)) break;
      if (!parseNumber(v, number)) flags.error = "--seed takes a whole number";
      // A negative seed is accepted and wraps modulo 2^64, so -1 becomes 18446744073709551615.
      flags.options.seed = static_cast<std::uint64_t>(number);
    } else if (arg == "--screenshot") {
      if (!value(v)) break;
      flags.screenshot = std::string(v);
    } else if (arg == "--data-dir") {
      if (!value(v)) break;
      flags.options.dataFolder = std::string(v);
    } else {
      flags.error = "unknown option " + std::string(arg);
    }
    if (!flags.error.empty()) break;
  }
  // Checked after the loop because the two options may come in either order.
  if (flags.error.empty() && flags.showcase && flags.slot >= 0) flags.error = "--slot and --showcase do not go together";
  return flags;
}

// A variable that is set but empty counts as absent. This only tells that a display or driver is
// named, not that it works; main's catch around the engine handles a window that then fails to
// open.
bool displayAvailable() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (display && *display) || (wayland && *wayland) || (driver && *driver);
}

// The folder as a full path, for the lines that name it.
std::filesystem::path shownPath(const std::filesystem::path& folder) {
  // The error_code overload reports failure without throwing, in which case the folder is shown as
  // it was given.
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(folder, ec);
  return ec ? folder : full;
}

// What a run without a window did, since nothing showed it.
void reportHeadlessRun(engine::Engine& engine, long long frames, const std::filesystem::path& dataFolder) {
  const std::filesystem::path preferences = engine.preferences().file();
  std::cout << "Headless run: " << frames << " frames of the scene \"" << engine.scene().name() << "\"\n"
            << "  log:         " << (dataFolder / "cultivation.log").string() << "\n"
            << "  preferences: " << preferences.string()
            << (std::filesystem::exists(preferences) ? "" : " (nothing stored)") << "\n";
}

// Writes a frame (RGBA8888, rows from the top) as a PNG; false, with SDL's
// reason in the log, when it cannot.
bool writePng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::filesystem::path& file) {
  // The surface borrows the pixels instead of copying them, so the vector must outlive it, and
  // freeing the surface leaves them alone. The const_cast is there because SDL takes a mutable
  // pointer. The row pitch is in bytes: a width of 800 gives 3200.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA8888);
  const bool written = surface && IMG_SavePNG(surface, file.c_str()) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!written) engine::Log::error("❌ The screenshot " + file.string() + " was not written: " + SDL_GetError());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  art::ProceduralArt::install();
  Flags flags = parse(argc, argv);
  // Help is tested before the error, so "--help --frames 0" prints the usage and exits with 0.
  if (flags.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!flags.error.empty()) {
    std::cerr << "cultivation: " << flags.error << "\n" << kUsage;
    return kBadOption;
  }
  // A data folder that cannot be made stops the game with one line; one that
  // is there but cannot be written starts it with saving off (the saves in it
  // still load, and the title says so).
  const std::filesystem::path dataFolder =
      shownPath(flags.options.dataFolder.empty() ? engine::DataFolder::defaultPath() : flags.options.dataFolder);
  if (std::string error; !engine::DataFolder::prepare(dataFolder, error)) {
    std::error_code ec;
    // Tells the two failures of prepare apart. If the folder cannot even be examined, is_directory
    // gives false and the game stops.
    if (!std::filesystem::is_directory(dataFolder, ec)) {
      engine::Log::error("❌ " + error);
      return kUnusableDataFolder;
    }
    engine::Log::warning("⚠️ " + error + "; the game starts with saving off");
  }
  flags.options.dataFolder = dataFolder;
  if (!flags.options.headless && !displayAvailable()) {
    std::cerr << "No display found: running headless.\n";
    flags.options.headless = true;
  }

  // Declared before the UI, the tweens and the locals captured by the hooks, so it is destroyed
  // after them.
  std::unique_ptr<engine::Engine> engine;
  try {
    engine = std::make_unique<engine::Engine>(flags.options);
  } catch (const std::exception& e) {
    std::cerr << "Cannot open a window (" << e.what() << "): running headless.\n";
    flags.options.headless = true;
    engine = std::make_unique<engine::Engine>(flags.options);
  }

  engine::Time::setTargetFrameRate(80);
  // The UI (drawn over the world, first to take the pointer) and the tweens.
  engine::ui::UiSystem ui(*engine);
  engine::Tweens tweens(*engine);
  // Scenes are loaded by name, so registration comes before loadNow.
  registerScenes(engine->scene());
  art::ArtShowcase::registerScene(engine->scene());
  skillShowcase::registerScene(engine->scene());
  ActorShowcase::registerScene(engine->scene());
  const char* firstScene = !flags.showcase                     ? kBeginScene
                           : flags.showcaseName == "skills"  ? skillShowcase::kSceneName
                           : flags.showcaseName == "testmap" ? ActorShowcase::kSceneName
                                                             : art::ArtShowcase::kSceneName;
  engine->scene().loadNow(firstScene);
  long long framesRun = 0;
  engine->addUpdateHook(0, [&framesRun] { ++framesRun; });
  quitQuestion::install(*engine);
  if (flags.slot >= 0) slotStart::install(*engine, flags.slot);
  // The frame to keep: the one of the last --frames, or every one until the end.
  std::vector<std::uint32_t> lastFrame;
  int frameWidth = 0, frameHeight = 0;
  if (!flags.screenshot.empty())
    engine->addDrawPass(9000, [&](engine::Renderer& r) {
      // With --frames 60, draws at a count below 60 return early and spare the pixel read. Without
      // a limit the last frame cannot be known in advance, so each draw replaces the previous
      // copy.
      if (flags.frames > 0 && framesRun < flags.frames) return;
      lastFrame = r.readPixels();
      frameWidth = r.width();
      frameHeight = r.height();
    });
  engine::Log::info("✅ Cultivation started" + std::string(engine->headless() ? " (headless)" : "") + ", data folder " +
                    dataFolder.string());
  const int code = engine->run(flags.frames);
  // The end of --frames is a quit too: whoever keeps things hears of it before teardown.
  engine->quit();
  // Works from the copy in memory, after the loop has ended. A failed screenshot is only logged;
  // the exit status stays the one run returned.
  if (!flags.screenshot.empty()) {
    if (lastFrame.empty() || frameWidth <= 0)
      engine::Log::error("❌ No frame was drawn (a headless run draws none): no screenshot");
    else if (writePng(lastFrame, frameWidth, frameHeight, flags.screenshot))
      engine::Log::info("✅ Screenshot of the last frame written to " + shownPath(flags.screenshot).string());
  }
  engine::Log::info("Cultivation stopped");
  if (engine->headless()) reportHeadlessRun(*engine, framesRun, dataFolder);
  return code;
}
