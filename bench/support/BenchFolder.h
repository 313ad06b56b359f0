#pragma once
// Data folders for benchmark engines: each call gives a new empty folder (no
// save, preferences or log of an earlier run, another benchmark or another
// program in it); all of them are removed when the program ends.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace bench_support {

class BenchFolders {
 public:
  static BenchFolders& shared() {
    static BenchFolders folders;
    return folders;
  }
  ~BenchFolders() {
    std::error_code ignored;
    for (const auto& folder : made_) std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path fresh(const std::string& name) {
    std::random_device rd;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("cultivation-" + name + "-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    made_.push_back(folder);
    return folder;
  }

 private:
  BenchFolders() = default;
  std::vector<std::filesystem::path> made_;
};

inline std::filesystem::path freshDataFolder(const std::string& name = "bench") {
  return BenchFolders::shared().fresh(name);
}

}  // namespace bench_support
