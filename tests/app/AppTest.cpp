/*
 * Runs the built game as a separate process and judges it by its exit status, its printed output
 * and the files it leaves in a temporary data folder. Most tests go through one helper that blocks
 * until the game exits, while the SIGTERM test forks its own child because it must signal a game
 * that is still running. The statuses checked are 0 for a normal end, 2 for refused arguments and
 * 3 for an unusable data folder. The last test instead loads the first scene inside the test
 * process and checks that its central object stays the only one.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Files.h"
#include "game/BeginScene.h"
#include "game/SaveFile.h"
#include "game/everythingDatabase.h"
#include "support/TestSupport.h"

namespace {

struct GameRun {
  int code;
  std::string output;
};

// Blocks until the game has exited, so a run needs arguments that make it end by itself, such as
// --frames or a flag that is refused. The shell parses the arguments, so a path with spaces or
// other special characters needs quotes from the caller.
GameRun runGame(const std::string& arguments) {
  // popen captures stdout only; 2>&1 adds stderr, so tests can search errors and normal messages
  // in one string.
  const std::string command = std::string(CULTIVATION_BINARY) + " " + arguments + " 2>&1";
  // The code stays -1 when the pipe cannot be opened. A real exit status lies between 0 and 255,
  // so -1 never matches an expected one.
  GameRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code: an exit with 3 has to be unpacked with
  // WEXITSTATUS to read as 3. An end without a normal exit gives -1.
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

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int countIn(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A data folder that cannot be made stops the game at once with one line; a
// missing one is made; one that is there but cannot be written starts the
// game with saving off, in one line.
TEST(AppTest, AnUnusableDataFolderIsOneErrorLineAndExitStatus3) {
  testing_support::TempFolder folder;
  std::ofstream(folder.path() / "a-file") << "not a folder";
  // The first path is a regular file where a folder is needed; the second asks for a folder below
  // that file, which cannot be created.
  const std::vector<std::filesystem::path> unusable = {folder.path() / "a-file", folder.path() / "a-file" / "below"};
  for (const std::filesystem::path& dir : unusable) {
    const GameRun run = runGame("--headless --frames 5 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.code, 3) << dir << "\n" << run.output;
    // The output holds stderr as well, so a single newline means the error line is all the game
    // printed.
    EXPECT_EQ(countIn(run.output, "\n"), 1) << run.output;
    EXPECT_NE(run.output.find("Data folder " + dir.string() + " cannot be used"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Cultivation started"), std::string::npos) << run.output;
  }

  // Two levels are missing here, so the game has to make the parent folder too.
  const std::filesystem::path fresh = folder.path() / "new" / "data";
  const GameRun run = runGame("--headless --frames 5 --data-dir '" + fresh.string() + "'");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(fresh / "cultivation.log")) << run.output;
}

TEST(AppTest, AFolderThatCannotBeWrittenStartsTheGameWithSavingOff) {
  testing_support::TempFolder folder;
  // Root writes through permissions; /proc stands for a read-only folder then.
  std::filesystem::path readOnly = "/proc";
  if (::geteuid() != 0) {
    readOnly = folder.path() / "read-only";
    std::filesystem::create_directories(readOnly);
    // Read and execute let the owner list and enter the folder, but without write no file can be
    // created in it.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  const GameRun run = runGame("--headless --frames 5 --data-dir '" + readOnly.string() + "'");
  std::error_code ignored;
  // Write access comes back before the temporary folder goes out of scope. The error_code overload
  // reports failure without throwing, so the checks below still run.
  if (readOnly != "/proc") std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all, ignored);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(countIn(run.output, "the game starts with saving off"), 1) << run.output;
  EXPECT_NE(run.output.find("Cultivation started"), std::string::npos) << run.output;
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

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --slot goes past the title into the slot: an empty one gets a new
// character, whose first save is then there; a second run continues it.
TEST(AppTest, SlotGoesStraightIntoTheWorldOfThatSlot) {
  testing_support::TempFolder folder;
  const std::string dir = " --data-dir " + folder.path().string();
  const GameRun first = runGame("--slot 1 --headless --frames 240" + dir);
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_NE(first.output.find("Slot save1 is empty: a new character enters it"), std::string::npos) << first.output;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "save1" / "manifest.json")) << first.output;
  // Slot 1 must leave the neighbouring slot untouched.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "save0"));
  const GameRun again = runGame("--slot 1 --headless --frames 120" + dir);
  ASSERT_EQ(again.code, 0) << again.output;
  EXPECT_NE(again.output.find("Continuing slot save1"), std::string::npos) << again.output;
  EXPECT_NE(again.output.find("In the world: slot save1"), std::string::npos) << again.output;
  // LoadMini takes only a slot name and finds it through the process-wide data folder. That folder
  // is pointed at the game's files for this one call and put back before the ASSERT, which would
  // leave the test early on failure.
  const std::filesystem::path before = engine::DataFolder::path();
  engine::DataFolder::set(folder.path());
  const std::optional<PlayerStatsData> made = SaveFile::LoadMini("save1");
  engine::DataFolder::set(before);
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(made->charName, "Wanderer");
  // Slots 3 and -1 are out of range, "one" is no number, and the bare flag lacks its value. Slot 0
  // is valid alone but refused together with --showcase.
  for (const char* bad : {"--slot 3", "--slot -1", "--slot one", "--slot", "--slot 0 --showcase"})
    EXPECT_EQ(runGame(bad).code, 2) << bad;
}

// SIGTERM (as a session's end or a service manager sends it) saves the slot
// and ends the run normally, as closing the window does.
TEST(AppTest, SigtermDuringPlaySavesTheSlotAndExitsZero) {
  testing_support::TempFolder folder;
  const std::filesystem::path manifest = folder.path() / "save0" / "manifest.json";
  const std::string data = folder.path().string();
  // The child gets no --frames, so it plays until it is signalled; fork gives the process id
  // needed for that.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // Both output streams go to a file, which the parent can reread while the game runs. If execl
  // fails, _exit ends the child without running the parent's test cleanup a second time.
  if (child == 0) {
    const std::string out = (folder.path() / "out.txt").string();
    if (FILE* f = std::freopen(out.c_str(), "w", stdout)) (void)f;
    ::dup2(::fileno(stdout), 2);
    ::execl(CULTIVATION_BINARY, CULTIVATION_BINARY, "--slot", "0", "--headless", "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Polls every 20 ms on a clock that does not jump. The condition is asked once more after the
  // loop, so it must stay true once it has been true.
  const auto waitFor = [](auto done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return done();
  };
  const bool entered = waitFor(
      [&] { return readFile(folder.path() / "out.txt").find("In the world: slot save0") != std::string::npos; },
      std::chrono::seconds(90));
  // The child is killed and reaped before the ASSERT below can leave the test, so no game keeps
  // running in the folder.
  if (!entered) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  ASSERT_TRUE(entered) << readFile(folder.path() / "out.txt");
  const std::string firstSave = readFile(manifest);
  // A moment of play, so the quit's save is a later one.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  const auto signalled = std::chrono::steady_clock::now();
  int status = 0;
  // Remembers a successful waitpid. waitFor asks again after success, and a second waitpid on a
  // reaped child would return -1 and look like a failure.
  bool reaped = false;
  // The limit of 20 seconds is wider than the 10 allowed at the end, so a slow quit still gets its
  // status and save checked before it fails on time.
  const bool ended = waitFor(
      [&] { return reaped = reaped || ::waitpid(child, &status, WNOHANG) == child; }, std::chrono::seconds(20));
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_TRUE(ended) << readFile(folder.path() / "out.txt");
  const std::string output = readFile(folder.path() / "out.txt");
  // Death by the signal itself would not count as an exit, so this shows that the game handled
  // SIGTERM.
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("SIGTERM: saving and quitting"), std::string::npos) << output;
  EXPECT_NE(readFile(manifest), firstSave) << "the quit wrote no save\n" << output;
  // The sanitizer build's teardown is slow; the release game quits well within a second.
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(10));
}

// The game's own capture: the last frame of a run in a window of SDL's dummy
// driver as a PNG of the window's size; a headless run draws none and says so.
TEST(AppTest, ScreenshotWritesTheLastFrameAsAPicture) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing_support::TempFolder folder;
  const std::filesystem::path picture = folder.path() / "title.png";
  // The game inherits SDL_VIDEODRIVER from this process. There is no --headless here, because the
  // picture needs a window that is drawn.
  const GameRun run = runGame("--software --frames 20 --data-dir " + folder.path().string() +
                              " --screenshot " + picture.string());
  ASSERT_EQ(run.code, 0) << run.output;
  ASSERT_TRUE(std::filesystem::exists(picture)) << run.output;
  std::ifstream png(picture, std::ios::binary);
  // A PNG starts with an 8-byte signature, then 4 bytes of length and the 4 letters IHDR, which
  // puts the width at byte 16 and the height at byte 20.
  std::array<unsigned char, 24> head{};
  png.read(reinterpret_cast<char*>(head.data()), head.size());
  // The first signature byte is not a letter; the name follows it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(head.data()) + 1, 3), "PNG");
  // Joins four bytes, highest first: 0, 0, 5, 0 gives 5 * 256 = 1280, and 0, 0, 2, 208 gives 720.
  // The bytes must be unsigned, or 208 would be read as -48 and spoil the result.
  const auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 1280) << "the window's width";
  EXPECT_EQ(be32(20), 720) << "the window's height";
  EXPECT_NE(run.output.find("Screenshot of the last frame written to"), std::string::npos) << run.output;

  const std::filesystem::path none = folder.path() / "none.png";
  const GameRun headless = runGame("--headless --frames 5 --data-dir " + folder.path().string() + " --screenshot " + none.string());
  EXPECT_EQ(headless.code, 0) << headless.output;
  EXPECT_FALSE(std::filesystem::exists(none));
  EXPECT_NE(headless.output.find("no screenshot"), std::string::npos) << headless.output;
}

class BeginSceneTest : public testing_support::EngineTest {};

TEST_F(BeginSceneTest, HoldsOneCentralObjectThatSurvivesLoads) {
  // Scenes are loaded by name, so they are registered first.
  registerScenes(scene());
  ASSERT_TRUE(scene().loadNow(kBeginScene));
  engine::GameObject* central = scene().find("everythingDatabase");
  ASSERT_NE(central, nullptr);
  EXPECT_EQ(everythingDatabase::i, central->get<everythingDatabase>());
  EXPECT_TRUE(central->survivesSceneLoad());
  // A second copy removes itself.
  engine::GameObject* copy = engine::GameObject::create("copy");
  copy->add<everythingDatabase>();
  // The copy is looked for only after a frame has run, which gives it time to go.
  frames(1);
  EXPECT_EQ(scene().find("copy"), nullptr);
  // The copy's coming and going must not move the shared pointer off the first instance.
  EXPECT_EQ(everythingDatabase::i, central->get<everythingDatabase>());
}

}  // namespace
