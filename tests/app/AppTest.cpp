#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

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
