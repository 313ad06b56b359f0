// The whole game killed at random moments over a real data folder: a game
// process comes in through the title (a new character in an empty slot, or
// the slot continued), plays, saves as the game does (the timed save, a map
// reload, leaving through the quit question), and is killed with SIGKILL at
// a random moment of it; once in the world, three games play at a time, one
// per slot. After each kill the slot loads whole, as one save, and never
// older than the last save the killed game finished.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/BeginScene.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "support/TestSupport.h"
#include "support/TitleMenuSupport.h"
#include "ui/quitQuestion.h"
#include "world/MapManager.h"

namespace {

constexpr float kKillFrame = 1.0f / 50.0f;
constexpr int kKills = 100;
// The first kills come while a game process is still on its way in.
constexpr int kKillsOnTheWayIn = 4;

// The game as the program runs it: the engine, the interface, the tweens and
// the quit question, on the first scene.
struct gameProcess {
  explicit gameProcess(const std::filesystem::path& folder)
      : engine(std::make_unique<engine::Engine>(testing_support::headlessOptions(folder))) {
    engine::Time::setTargetFrameRate(80);
    ui = std::make_unique<engine::ui::UiSystem>(*engine);
    tweens = std::make_unique<engine::Tweens>(*engine);
    registerScenes(engine->scene());
    engine->scene().loadNow(kBeginScene);
    quitQuestion::install(*engine);
  }
  void step(int frames = 1) {
    for (int n = 0; n < frames; ++n) engine->step(kKillFrame);
  }
  bool inWorld() const {
    const everythingDatabase* db = everythingDatabase::i;
    return db && db->mapLoaded && db->map && !db->map->isLoading() && db->saveLoad && db->saveLoad->isInWorld() &&
           db->getPlayer();
  }
  bool enter() {
    const auto stepOnce = [this] { step(); };
    if (!testing_support::enterThroughTitleMenu(*engine, stepOnce)) return false;
    // A kill inside a new character's first save leaves its files without a
    // manifest: the slot reads as damaged and asks before a new character
    // takes it, as a player would be asked; Enter answers yes.
    step(5);
    if (!inWorld() && !testing_support::shownCreation() && testing_support::titleMenu()) {
      testing_support::pressKeyOnce(*engine, engine::Key::enter, stepOnce);
      for (int n = 0; n < 50 && !testing_support::shownCreation(); ++n) step();
      if (testing_support::shownCreation() && !testing_support::finishCreation()) return false;
    }
    for (int n = 0; n < 3000 && !inWorld(); ++n) step();
    return inWorld();
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::ui::UiSystem> ui;
  std::unique_ptr<engine::Tweens> tweens;
};

// The mark of one save: the player's gold and the first NPC's, set alike
// just before it, so a slot mixing two saves shows.
void mark(std::int64_t value) {
  everythingDatabase* db = everythingDatabase::i;
  if (auto* stats = db->getPlayer()->stats.get()) stats->gold = value;
  if (const auto& npc = db->npcManager->npcDatabase.at(1)) npc->gold = value;
}

void report(int fd, std::int64_t value) {
  if (write(fd, &value, sizeof value) != sizeof value) _exit(3);
}

// A killed game's life: in (unless it starts in the world), then play, saves
// and the way out, each finished save reported.
[[noreturn]] void play(gameProcess& game, int run, int reportFd, const std::string& slot) {
  if (!game.inWorld() && !game.enter()) _exit(2);
  const std::int64_t base = static_cast<std::int64_t>(run + 1) * 1000;
  everythingDatabase* db = everythingDatabase::i;
  db->saveLoad->currentSave = slot;
  for (int n = 1; n <= 3; ++n) {
    game.engine->input().press(n % 2 ? engine::Key::d : engine::Key::a);
    game.step(3);
    game.engine->input().release(n % 2 ? engine::Key::d : engine::Key::a);
    if (n == 2 && run % 3 == 0) {
      // A map load on the way: its saves wait for the map.
      db->teleportToSpwPoint();
      for (int f = 0; f < 400 && (game.step(), !game.inWorld()); ++f) {
      }
    }
    mark(base + n);
    if (db->saveLoad->SaveGame(false)) report(reportFd, base + n);
  }
  // Leaving through the quit question's answer saves once more.
  mark(base + 9);
  quitQuestion::leave(*game.engine);
  if (!db->saveLoad->lastSaveFailed()) report(reportFd, base + 9);
  game.step(2);
  _exit(0);
}

struct slotCheck {
  bool whole = true;
  bool older = false;
  std::int64_t found = 0;
};

slotCheck checkSlot(const std::string& slot, std::int64_t lastDone) {
  slotCheck check;
  const SaveFile::SlotState state = SaveFile::slotState(slot);
  // Before any save finished there is nothing to lose: an empty slot, or the
  // files of a first save cut short (kept, and shown as damaged).
  if (state == SaveFile::SlotState::empty || (lastDone == 0 && state == SaveFile::SlotState::damaged)) {
    check.whole = lastDone == 0;
    return check;
  }
  const auto loaded = SaveFile::Load(slot);
  if (!loaded || loaded->npc.empty()) {
    check.whole = false;
    return check;
  }
  check.found = loaded->player.gold;
  // A marked save holds the same mark in the profile and the world.
  if (check.found >= 1000 && loaded->npc.front().gold != check.found) check.whole = false;
  check.older = check.found < lastDone;
  return check;
}

// One slot's killed games, three at a time: each plays in its own slot.
struct lane {
  std::string slot;
  pid_t child = -1;
  int fd = -1;
  int run = -1;
  int wanted = 0, got = 0;
  std::int64_t lastDone = 0;
  std::optional<std::chrono::steady_clock::time_point> killAt;
};

struct tally {
  int lost = 0, older = 0, failedStarts = 0;
  std::set<std::int64_t> seen;
};

bool startGame(gameProcess& game, lane& l, int run, std::mt19937& random) {
  int reports[2];
  if (pipe(reports) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(reports[0]);
    play(game, run, reports[1], l.slot);
  }
  close(reports[1]);
  l.child = child;
  l.fd = reports[0];
  l.run = run;
  l.got = 0;
  // The kill comes after zero to two finished saves, at a random moment of
  // what follows (a save takes a few tenths of a second here).
  l.wanted = std::uniform_int_distribution<int>(0, 2)(random);
  l.killAt.reset();
  return true;
}

void readReport(lane& l, bool& ended) {
  std::int64_t value = 0;
  const ssize_t got = read(l.fd, &value, sizeof value);
  if (got == sizeof value) {
    l.lastDone = std::max(l.lastDone, value);
    ++l.got;
  } else {
    ended = true;
  }
}

void killAndCheck(lane& l, tally& t) {
  kill(l.child, SIGKILL);
  int status = 0;
  waitpid(l.child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) >= 2) ++t.failedStarts;
  for (bool ended = false; !ended;) readReport(l, ended);
  close(l.fd);
  l.child = -1;
  const slotCheck check = checkSlot(l.slot, l.lastDone);
  if (!check.whole) ++t.lost;
  if (check.older) ++t.older;
  t.seen.insert(check.found);
}

// Everything but the verdict runs in a game process of its own (the test
// process keeps no engine): it forks the killed games, kills them and looks
// at the slot after each kill, then writes one line for the test.
[[noreturn]] void killer(const std::filesystem::path& folder, int verdictFd) {
  using clock = std::chrono::steady_clock;
  gameProcess game(folder);
  for (int n = 0; n < 200 && !testing_support::titleMenu(); ++n) game.step();
  std::mt19937 random(20261231);
  tally t;
  int run = 0;
  // On the way in: one game at a time from the title, killed while it makes
  // or continues the character or in its first saves.
  lane first{"save0", -1, -1, -1, 0, 0, 0, std::nullopt};
  for (; run < kKillsOnTheWayIn; ++run) {
    if (!startGame(game, first, run, random)) _exit(5);
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(200000, 2500000)(random)));
    killAndCheck(first, t);
  }
  // The killer enters once; the later games start in the world, three slots at once.
  if (!game.enter()) _exit(4);
  std::vector<lane> lanes(3);
  lanes[0].slot = "save0";
  lanes[0].lastDone = first.lastDone;
  lanes[1].slot = "save1";
  lanes[2].slot = "save2";
  for (lane& l : lanes)
    if (run < kKills && !startGame(game, l, run++, random)) _exit(5);
  for (;;) {
    bool running = false;
    for (lane& l : lanes) {
      if (l.child < 0) continue;
      running = true;
      bool ended = false;
      pollfd ready{l.fd, POLLIN, 0};
      if (poll(&ready, 1, 0) > 0) readReport(l, ended);
      if (!l.killAt && (l.got >= l.wanted || ended))
        l.killAt = clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(0, 450000)(random));
      if (ended || (l.killAt && clock::now() >= *l.killAt)) {
        killAndCheck(l, t);
        if (run < kKills && !startGame(game, l, run++, random)) _exit(5);
      }
    }
    if (!running) break;
    usleep(2000);
  }
  char line[160];
  const int length = std::snprintf(line, sizeof line, "kills %d lost %d older %d failedStarts %d distinct %zu\n", run,
                                   t.lost, t.older, t.failedStarts, t.seen.size());
  if (write(verdictFd, line, static_cast<size_t>(length)) != length) _exit(7);
  _exit(0);
}

TEST(GameKillTest, AHundredKillsOfTheRunningGameLoseNoSlotAndLeaveNoneOlder) {
  testing_support::TempFolder folder;
  int verdict[2];
  ASSERT_EQ(pipe(verdict), 0);
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    close(verdict[0]);
    killer(folder.path(), verdict[1]);
  }
  close(verdict[1]);
  std::string line;
  char buffer[256];
  for (ssize_t got; (got = read(verdict[0], buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<size_t>(got));
  close(verdict[0]);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the killing game stopped early: " << status;
  int kills = 0, lost = -1, older = -1, failedStarts = -1;
  std::size_t distinct = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "kills %d lost %d older %d failedStarts %d distinct %zu", &kills, &lost, &older,
                        &failedStarts, &distinct),
            5)
      << line;
  EXPECT_EQ(kills, kKills);
  EXPECT_EQ(lost, 0) << line;
  EXPECT_EQ(older, 0) << line;
  EXPECT_EQ(failedStarts, 0) << line;
  EXPECT_GT(distinct, 40u) << "the kills came at different saves: " << line;
}

}  // namespace
