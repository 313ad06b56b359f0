#pragma once
// Shared test helpers: a temporary data folder and a headless engine stepped by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace testing_support {

// A fresh folder under the system temp folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("cultivation-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The options of a headless engine over the data folder: no log file, and
// the same random run every time.
inline engine::EngineOptions headlessOptions(const std::filesystem::path& dataFolder) {
  engine::EngineOptions options;
  options.headless = true;
  options.dataFolder = dataFolder;
  options.seed = 12345;
  options.logToFile = false;
  return options;
}

// A headless engine with its data folder in a temp folder.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<engine::Engine>(headlessOptions(folder.path())); }
  void TearDown() override { engine.reset(); }

  // Runs frames of the given length.
  void frames(int count, float delta = 0.02f) {
    for (int n = 0; n < count; ++n) engine->step(delta);
  }
  engine::Scene& scene() { return engine->scene(); }

  TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
