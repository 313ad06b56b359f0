#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "support/TestSupport.h"

namespace {

struct GameRun {
  int code;
  std::string output;
};

GameRun runGame(const std::string& arguments) {
  const std::string command = std::string(CULTIVATION_BINARY) + " " + arguments + " 2>&1";
  GameRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(AppTest, HeadlessRunOf300FramesExitsCleanly) {
  testing_support::TempFolder folder;
  const GameRun run = runGame("--headless --frames 300 --data-dir " + folder.path().string());
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("Cultivation started"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "cultivation.log"));
}

TEST(AppTest, HelpListsTheFlagsAndBadFlagsFail) {
  const GameRun help = runGame("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* flag : {"--headless", "--frames", "--data-dir", "--seed"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  // Zero frames would mean "no limit" to the loop, so it is refused like other bad values.
  for (const char* bad : {"--frames many", "--frames 0", "--frames -3", "--seed", "--bogus"})
    EXPECT_EQ(runGame(bad).code, 2) << bad;
}

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A data folder that cannot hold files stops the game at once with one line;
// a missing one is made.
TEST(AppTest, AnUnusableDataFolderIsOneErrorLineAndExitStatus3) {
  testing_support::TempFolder folder;
  std::ofstream(folder.path() / "a-file") << "not a folder";
  std::vector<std::filesystem::path> unusable = {folder.path() / "a-file", folder.path() / "a-file" / "below", "/proc"};
  if (::geteuid() != 0) {
    // Root writes through permissions; /proc above stands for a read-only folder then.
    std::filesystem::create_directories(folder.path() / "read-only");
    std::filesystem::permissions(folder.path() / "read-only",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    unusable.push_back(folder.path() / "read-only");
  }
  for (const std::filesystem::path& dir : unusable) {
    const GameRun run = runGame("--headless --frames 5 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.code, 3) << dir << "\n" << run.output;
    EXPECT_EQ(countOf(run.output, "\n"), 1) << run.output;
    EXPECT_NE(run.output.find("Data folder " + dir.string() + " cannot be used"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Cultivation started"), std::string::npos) << run.output;
  }
  std::error_code ignored;
  std::filesystem::permissions(folder.path() / "read-only", std::filesystem::perms::owner_all, ignored);

  const std::filesystem::path fresh = folder.path() / "new" / "data";
  const GameRun run = runGame("--headless --frames 5 --data-dir '" + fresh.string() + "'");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(fresh / "cultivation.log")) << run.output;
}

// Nothing shows a run without a window, so it says what it did and where it wrote.
TEST(AppTest, HeadlessRunSaysWhatItDidAndWhereItsFilesWent) {
  testing_support::TempFolder folder;
  const GameRun run = runGame("--headless --frames 30 --data-dir " + folder.path().string());
  ASSERT_EQ(run.code, 0) << run.output;
  for (const std::string& part :
       {std::string("Headless run: 30 frames of the scene \"BeginScene\""), "data folder " + folder.path().string(),
        "log:         " + (folder.path() / "cultivation.log").string(),
        "preferences: " + (folder.path() / "preferences.json").string()})
    EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "preferences.json"));
  // The log file dates every line.
  std::ifstream log(folder.path() / "cultivation.log");
  std::string first;
  ASSERT_TRUE(std::getline(log, first));
  EXPECT_TRUE(std::regex_search(first, std::regex(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} )"))) << first;
}

class BeginSceneTest : public testing_support::EngineTest {};

TEST_F(BeginSceneTest, HoldsOneCentralObjectThatSurvivesLoads) {
  registerScenes(scene());
  ASSERT_TRUE(scene().loadNow(kBeginScene));
  engine::GameObject* central = scene().find("everythingDatabase");
  ASSERT_NE(central, nullptr);
  EXPECT_EQ(everythingDatabase::i, central->get<everythingDatabase>());
  EXPECT_TRUE(central->survivesSceneLoad());
  // A second copy removes itself.
  engine::GameObject* copy = engine::GameObject::create("copy");
  copy->add<everythingDatabase>();
  frames(1);
  EXPECT_EQ(scene().find("copy"), nullptr);
  EXPECT_EQ(everythingDatabase::i, central->get<everythingDatabase>());
}

}  // namespace
