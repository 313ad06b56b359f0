// The conversion of older per-character save trees on a real data folder:
// the trees are written here as an older release wrote them, one enciphered
// JSON record per file, and the new slots are read through the save system.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/PlayerStats.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/MigrateNewVersion.h"
#include "game/SaveFile.h"
#include "game/OldTreeSample.h"
#include "game/oldSaveRecords.h"
#include "model/Equipment.h"
#include "support/ItemDatabaseFixture.h"
#include "support/KillDuringWork.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFiles.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using nlohmann::json;

// Has no behaviour of its own; it is the component on which run() starts the conversion routine.
struct MigrateHost : engine::Component {};

// The write helpers build an old tree under char, run() converts whatever is there, and the tests
// read the result with SaveFile::Load. Nothing is converted until run() is called, so a test can
// write, damage or mark files in any order before it.
class SaveFileMigrateTest : public testing_support::ItemDatabaseTest {
 protected:
  // The order matters: the base creates the central object, its migration maker is replaced before
  // start-up gets to use it, start-up is stepped to its end, and only then is the host made.
  void SetUp() override {
    ItemDatabaseTest::SetUp();
    // The central object's own start-up converts nothing here.
    everythingDatabase::i->migrationMaker = [](const std::string&, const std::string&, const std::string&) {
      // A null migration means start-up has nothing to run, so trees and log lines seen by a test
      // come from its own run() calls.
      return std::unique_ptr<MigrateNewVersion>();
    };
    // Start-up is finished here, within 300 frames, so that the frames stepped later by run()
    // drive the conversion and not a start-up still under way.
    for (int n = 0; n < 300 && !everythingDatabase::i->startupDone; ++n) frames(1);
    // This state is static and outlives a test, so it is reset on the way in and again in
    // TearDown.
    StaticTool::resetRunState();
    host = engine::GameObject::create("host")->add<MigrateHost>();
  }
  void TearDown() override {
    StaticTool::resetRunState();
    ItemDatabaseTest::TearDown();
  }

  // New slots lie directly in the data folder and old trees under char, with the same slot name:
  // char/save1 becomes save1.
  fs::path data() const { return engine::DataFolder::path(); }
  fs::path old(const std::string& slot) const { return data() / "char" / slot; }

  // One enciphered record file of an old tree.
  void writeOld(const fs::path& file, const json& record) {
    fs::create_directories(file.parent_path());
    // The path is split because saveText takes the folder and the file name separately. The folder
    // has to exist first, hence the line before.
    ASSERT_TRUE(StaticTool::detail::saveText(record.dump(), file.parent_path().string(), file.filename().string(),
                                             false, true, nullptr))
        << file;
  }
  template <class T>
  void writeRecord(const fs::path& file, const T& record) {
    // Goes through the same JSON text that StaticTool makes for the type, then parses it, so typed
    // records and hand-written ones share one writer.
    writeOld(file, json::parse(StaticTool::ToUtilityJson(record)));
  }

  // Converts all old trees in one go, stepping at most 2000 frames. The migration is a local that
  // the routine works on, so it has to stay alive until the handle stops running. The list of
  // unconverted slots is replaced on each call, so after a second run it tells of that run alone.
  void run() {
    SaveFileMigrate migration("SaveInChar", "char", "axfi.fedi");
    engine::RoutineHandle handle = host->startRoutine(migration.MigrateCoroutine());
    for (int n = 0; n < 2000 && handle.running(); ++n) frames(1);
    ASSERT_FALSE(handle.running()) << "the conversion ends";
    unconverted = migration.unconvertedSlots();
  }

  // A character folder: stats, things, relations, pets.
  void writeCharacter(const std::string& slot, int index, const std::string& name, int lv,
                      const std::vector<itemData>& items = {}) {
    // Folder 0 is the player and higher numbers are NPCs. Most values are derived from the index
    // so that a mix-up between characters shows: index 2 gets gold 207, age 22, title "t2",
    // strength 6.5 and "Pet2".
    const fs::path folder = old(slot) / std::to_string(index);
    // Map 99 and the place 9, 9 are there to be overruled. They stand for the player only when no
    // position file exists, and for an NPC they are not used at all.
    writeOld(folder / "Cscriptable.txt",
             {{"characterName", name}, {"lv", lv}, {"gold", 100 * index + 7}, {"age", 20 + index},
              {"currentMap", 99}, {"title", "t" + std::to_string(index)}, {"daoPoint", 3},
              {"appearance", {{"hair", 2}, {"acces", 1}, {"gender", 1}, {"eyes", 3}}},
              {"teamName", "Jade"}, {"currentMainM", 4}, {"breakWaitYear", 2}, {"mainElement", 3},
              {"currentPos", {{"x", 9.0}, {"y", 9.0}, {"z", 0.0}}}});
    IAList ia;
    ia.itemData = items;
    ia.atkData = {atkData{}};
    ia.atkData[0].index = index;
    ia.statsData.str = 4.5f + static_cast<float>(index);
    ia.buffData = {{0, 1, 2, 30}};
    writeRecord(folder / "IAin.txt", ia);
    // Each character's one relation points to the next index, so the player's must come out as
    // character 1.
    InGameRelationShipData rel;
    rel.relationshipData = {relationship(index + 1, 40, relationshipType::friend_)};
    writeRecord(folder / "InGame", rel);
    petSaveData pets;
    pets.petData.push_back(petData{});
    pets.petData[0].petName = "Pet" + std::to_string(index);
    writeRecord(folder / "pet.txt", pets);
  }
  // An NPC's level, map and age are taken from this record and not from Cscriptable. The ages
  // differ on purpose, 30 + index here against 20 + index there, so the 31 expected for character
  // 1 proves which file was read.
  void writeNpcPos(const std::string& slot, int index, int lv, int map) {
    NpcInGameSelfProfile p;
    p.lv = lv;
    p.mapIndex = map;
    p.age = 30 + index;
    p.reMainInMap = true;
    p.talkData.give = true;
    writeRecord(old(slot) / std::to_string(index) / "pos", p);
  }

  // Adds a template and sets the three values the selling of NPC things turns on: the required
  // level, the rank and the price paid.
  std::shared_ptr<Weapon> weapon(int n, int reqlv, int rank, std::int64_t price) {
    auto w = addWeapon(n);
    w->reqlv = reqlv;
    w->rank = rank;
    w->sellprice = price;
    return w;
  }
  // A piece points to its template by index. Its rankCate belongs to the piece itself, so two
  // pieces of one template can be treated differently.
  static itemData weaponItem(int n, bool equipped, int amount = 1, int rankCate = 0) {
    itemData d;
    d.equipmentAttribute.rankCate = rankCate;
    d.thingT = 1;
    d.subT = static_cast<int>(equipmentType::Weapon);
    d.index = n;
    d.amount = amount;
    d.equiped = equipped;
    return d;
  }

  MigrateHost* host = nullptr;
  std::vector<std::string> unconverted;
};

// ---- folders ---------------------------------------------------------------------------

TEST_F(SaveFileMigrateTest, WithoutCharOnlyTheWarning) {
  // The whole log is compared, so any further line fails the test. Looking for the folder must not
  // create it either.
  engine::LogCapture log;
  run();
  EXPECT_EQ(log.lines(), Lines{"Save folder does not exist: " + (data() / "char").string()});
  EXPECT_FALSE(fs::exists(data() / "char"));
}

TEST_F(SaveFileMigrateTest, FolderPatternAndMarkers) {
  // A slot name ends in lowercase "save" and digits, with any prefix tried here allowed:
  // "oldsave2" passes, while "save2x" fails for its tail, "save" for having no number and "Save1"
  // for its capital.
  const std::pair<const char*, bool> names[] = {{"save1", true}, {"oldsave2", true}, {"save2x", false},
                                                {"save", false}, {"Save1", false},   {"save10", true}};
  for (const auto& [name, kept] : names) EXPECT_EQ(SaveFileMigrate::isOldSlotFolder(name), kept) << name;
  // The first run of digits counts, read whole: "cc10.cDa" gives 10 and "a7b9.txt" gives 7, not 9
  // or 79. A name without digits gives -1.
  const std::pair<const char*, int> files[] = {{"cc2.cDa", 2}, {"cc10.cDa", 10}, {"ccx.cDa", -1}, {"a7b9.txt", 7}};
  for (const auto& [file, index] : files) EXPECT_EQ(SaveFileMigrate::GetIndexFromFilename(file), index) << file;

  for (const char* slot : {"save0", "oldsave2", "save1"}) writeCharacter(slot, 0, std::string("P ") + slot, 5);
  fs::create_directories(old("save2x"));
  // This slot has a perfectly good tree, so the marker is the only reason for it to be passed
  // over.
  ASSERT_TRUE(engine::files::writeAll(old("save1") / "axfi.fedi", "migrated"));
  engine::LogCapture log;
  run();
  EXPECT_TRUE(log.contains("✅ Already migrated: save1"));
  EXPECT_FALSE(log.contains("⏩ Migrating save1..."));
  EXPECT_FALSE(fs::exists(data() / "save1"));
  for (const char* slot : {"save0", "oldsave2"}) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(log.contains(std::string("Found save folder: ") + slot));
    EXPECT_TRUE(log.contains(std::string("⏩ Migrating ") + slot + "..."));
    EXPECT_TRUE(log.contains(std::string("✅ Migration complete: ") + slot));
    EXPECT_EQ(engine::files::readAll(old(slot) / "axfi.fedi").value_or(""), "migrated");
    ASSERT_TRUE(SaveFile::Load(slot));
    EXPECT_EQ(SaveFile::Load(slot)->player.charName, std::string("P ") + slot);
  }
  EXPECT_FALSE(log.contains("save2x"));
  EXPECT_FALSE(fs::exists(data() / "save2x"));
}

// ---- one whole slot --------------------------------------------------------------------

TEST_F(SaveFileMigrateTest, AWholeTreeLoadsAsTheSameSlot) {
  weapon(0, 1, 3, 100);    // the templates are found by position
  weapon(1, 59, 0, 700);   // sold from an NPC at level 45
  weapon(2, 60, 0, 900);   // a band above: kept
  weapon(3, 10, 2, 500);   // ranked: kept
  // The player holds the same weapon 1 that is sold from an NPC of the same level, which shows
  // that selling leaves the player alone.
  writeCharacter("save1", 0, "Mei", 45, {weaponItem(1, false), weaponItem(2, false)});
  // Three cases in one bag: five loose pieces of weapon 1 are sold, weapon 2 stays for its level,
  // and the worn weapon 1 stays because it is worn. Two entries remain, and the gold is 107 + 700
  // = 807, not 107 + 3500.
  writeCharacter("save1", 1, "Lan", 45, {weaponItem(1, false, 5), weaponItem(2, false), weaponItem(1, true)});
  // Both pieces share one ranked template and differ only in rankCate: the 2 is kept and the 0
  // sold, which makes 207 + 500 = 707 gold.
  writeCharacter("save1", 2, "Bo", 45, {weaponItem(3, false, 1, 2), weaponItem(3, false, 1, 0)});
  writeNpcPos("save1", 1, 45, 2);
  // NPC 2 has no "pos": level, map and age 0, no talk record.
  PlayerPosition first, later;
  first.currentPosInMap = {1.0f, 2.0f, 0.0f};
  first.mapObjectIndex = 3;
  later.currentPosInMap = {5.5f, -1.0f, 0.0f};
  later.mapObjectIndex = 4;
  // Both file names an old tree may use for the player's place are present with different
  // contents. The one without an extension wins, so map 4 and x 5.5 are expected, not map 3 and x
  // 1.
  writeRecord(old("save1") / "0" / "playerpos.txt", first);
  writeRecord(old("save1") / "0" / "playerpos", later);
  teamData kept, dropped;
  kept.leader = 1;
  kept.teamMem = {2};
  kept.teamNameIndex = 6;
  dropped.leader = 1;  // in folder 2: not its own team
  dropped.teamMem = {2};
  // A team is taken only from the folder of its own leader: leader 1 in folder 1 counts, the same
  // leader in folder 2 does not.
  writeRecord(old("save1") / "1" / "team", kept);
  writeRecord(old("save1") / "2" / "team", dropped);
  chestPriceData c2, c10;
  c2.cost = {{premiumType::ad, 2, 1}};
  c10.cost = {{premiumType::gold, 10, 0}};
  // Chest 10 is written before chest 2 and also sorts first as text, so only ordering by number
  // gives 2, 10. The amounts repeat the file numbers, which lets the loaded list show its order.
  writeRecord(old("save1") / "cc10.cDa", c10);
  writeRecord(old("save1") / "cc2.cDa", c2);
  // A name without a number is passed over with no log line. The unreadable cc7 below does get a
  // line, but a lost chest does not stop the slot, unlike damage in a character's folder.
  writeRecord(old("save1") / "ccx.cDa", c2);
  fs::create_directories(old("save1"));
  ASSERT_TRUE(engine::files::writeAll(old("save1") / "cc7.cDa", "not a cipher text at all"));
  anualShopData yearly;
  yearly.currentYear = 12;
  yearly.data = {weaponItem(2, false)};
  writeRecord(old("save1") / "anual", yearly);
  writeOld(old("save1") / "time.png", {{"time", {{"currentYear", 3}, {"currentMonth", 2}, {"currentDay", 5}}},
                                       {"currentTime", 0.5}});
  writeOld(old("save1") / "FirstTimeTopUp", {{"done", true}});
  eventData running;
  running.inEvent = true;
  running.ownerIndex = 2;
  running.eType = PlayerEvent::hunt;
  running.chosenLv = 40;
  // The list of finished events is put into the JSON by hand. One old file thus feeds two places
  // of the new save, the running event and doneEventData.
  json event = json::parse(StaticTool::ToUtilityJson(running));
  event["done"] = {1, 8};
  writeOld(old("save1") / "map" / "event", event);

  engine::LogCapture log;
  run();
  EXPECT_TRUE(log.contains("✅ Migration complete: save1")) << testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains("✅ Loaded chest cc2"));
  EXPECT_TRUE(log.contains("✅ Loaded chest cc10"));
  EXPECT_TRUE(log.contains("❌ Failed to load chest cc7"));
  EXPECT_FALSE(log.contains("chest ccx"));
  // Gives the position of the first log line holding the text, or the number of lines if there is
  // none. Each call searches its own copy of the log, so positions are returned and not iterators.
  // A missing later line would still compare as later, which is why both lines are checked with
  // contains first.
  const auto at = [&](const std::string& text) {
    const Lines lines = log.lines();
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }) -
           lines.begin();
  };
  EXPECT_LT(at("Loaded chest cc2"), at("Loaded chest cc10"));

  const auto save = SaveFile::Load("save1");
  ASSERT_TRUE(save);
  EXPECT_TRUE(SaveFile::readsPlain("save1"));
  const PlayerStatsData& p = save->player;
  EXPECT_EQ(p.charName, "Mei");
  EXPECT_EQ(p.lv, 45);
  EXPECT_EQ(p.gold, 7);
  EXPECT_EQ(p.title, "t0");
  EXPECT_EQ(p.teamName, "Jade");
  EXPECT_EQ(p.currentMainM, 4);
  EXPECT_EQ(p.currentMap, 4) << "0/playerpos wins";
  EXPECT_FLOAT_EQ(p.currentPos[0], 5.5f);
  EXPECT_EQ(p.itemList.size(), 2u) << "the player's things are never sold";
  EXPECT_EQ(p.appearance->eyes, 3);
  EXPECT_EQ(p.petData.at(0).petName, "Pet0");
  EXPECT_FLOAT_EQ(p.statsList.str, 4.5f);
  EXPECT_EQ(p.relationshipInfo->at(0).charIndex, 1);

  // The player's folder is not in this list, so entry 0 is character 1 and entry 1 is character 2.
  ASSERT_EQ(save->npc.size(), 2u);
  const NpcStatsData& lan = save->npc[0];
  EXPECT_EQ(lan.index, 1);
  EXPECT_EQ(lan.charName, "Lan");
  EXPECT_EQ(lan.currentMap, 2);
  EXPECT_EQ(lan.age, 31);
  EXPECT_TRUE(lan.stayInMap);
  EXPECT_TRUE(lan.talkData.give);
  EXPECT_EQ(lan.breakWaitYear, 2);
  EXPECT_EQ(lan.mainElement, 3);
  ASSERT_EQ(lan.itemList.size(), 2u) << "the unequipped weapon in its band is sold";
  EXPECT_EQ(lan.itemList[0].index, 2);
  EXPECT_TRUE(lan.itemList[1].equiped);
  EXPECT_EQ(lan.gold, 107 + 700) << "the price once, whatever the amount";
  // This character's Cscriptable says level 45, age 22 and map 99, yet none of it is used. Without
  // a "pos" record these values start from 0.
  const NpcStatsData& bo = save->npc[1];
  EXPECT_EQ(bo.lv, 1) << "no pos: level 0, raised to the least level on load";
  EXPECT_EQ(bo.currentMap, 0);
  EXPECT_EQ(bo.age, 0);
  EXPECT_FALSE(bo.talkData.give);
  ASSERT_EQ(bo.itemList.size(), 1u) << "a ranked piece of a ranked category stays";
  EXPECT_EQ(bo.itemList[0].equipmentAttribute.rankCate, 2);
  EXPECT_EQ(bo.gold, 207 + 500) << "one of the lowest category is sold";

  ASSERT_EQ(save->teamD.size(), 1u);
  EXPECT_EQ(save->teamD[0].leader, 1);
  EXPECT_EQ(save->teamD[0].teamNameIndex, 6);
  ASSERT_EQ(save->mapAndTime.chestD.size(), 2u);
  EXPECT_EQ(save->mapAndTime.chestD[0].cost.at(0).amount, 2);
  EXPECT_EQ(save->mapAndTime.chestD[1].cost.at(0).amount, 10);
  EXPECT_EQ(save->mapAndTime.anual.currentYear, 12);
  // Year 3, month 2, day 5 become days counted from zero, with years of 360 days and months of 30:
  // two full years, one full month and four days make 754.
  EXPECT_EQ(save->mapAndTime.time, 2 * 360 + 30 + 4);
  EXPECT_TRUE(save->mapAndTime.firstTimeTopup);
  EXPECT_TRUE(save->eventSave.eventData.inEvent);
  EXPECT_EQ(save->eventSave.eventData.chosenLv, 40);
  EXPECT_EQ(save->eventSave.eventData.eType, PlayerEvent::hunt);
  EXPECT_EQ(save->eventSave.doneEventData, (std::vector<std::int32_t>{1, 8}));
  // Every map of the world, each with the NPCs living on it.
  EXPECT_FALSE(save->mapAndTime.mapData.empty());
  // Lan's record puts her on map 2, and Bo, without one, falls to map 0. Every other map must have
  // an empty list, and the player is listed on none.
  for (const mapObjectData& m : save->mapAndTime.mapData)
    EXPECT_EQ(m.allyInMap, m.index == 2   ? std::vector<std::int32_t>{1}
                           : m.index == 0 ? std::vector<std::int32_t>{2}
                                          : std::vector<std::int32_t>{})
        << m.index;
  EXPECT_TRUE(fs::exists(old("save1") / "0" / "Cscriptable.txt")) << "the old files stay";
}

TEST_F(SaveFileMigrateTest, OnlyThePlayersFolder) {
  // Everything beside the player's folder is optional: absent teams, chests and NPCs give empty
  // lists, not a failed conversion.
  writeCharacter("save0", 0, "Solo", 3);
  engine::LogCapture log;
  run();
  const auto save = SaveFile::Load("save0");
  ASSERT_TRUE(save);
  EXPECT_TRUE(save->npc.empty());
  EXPECT_TRUE(save->teamD.empty());
  EXPECT_TRUE(save->mapAndTime.chestD.empty());
  EXPECT_TRUE(fs::exists(old("save0") / "axfi.fedi"));
  EXPECT_EQ(save->player.currentMap, 99) << "without position files the stats' own map stands";
}

// ---- what is not converted ---------------------------------------------------------------

TEST_F(SaveFileMigrateTest, ADamagedFileWritesNoSlotAndNoMarkerAndTheNextStartTriesAgain) {
  writeCharacter("save0", 0, "Mei", 10);
  writeCharacter("save0", 1, "Lan", 10);
  // One unreadable file of one NPC is enough to hold back the whole slot; no save without that NPC
  // may appear.
  ASSERT_TRUE(engine::files::writeAll(old("save0") / "1" / "IAin.txt", "cut short"));
  engine::LogCapture log;
  run();
  EXPECT_TRUE(log.contains("❌ Migration failed for save0: "));
  EXPECT_FALSE(log.contains("✅ Migration complete: save0"));
  EXPECT_FALSE(fs::exists(data() / "save0"));
  EXPECT_FALSE(fs::exists(old("save0") / "axfi.fedi"));
  EXPECT_EQ(unconverted, Lines{"save0"});

  // Mending the file is all it takes. Since no marker was left, the next run picks the slot up
  // again from the start.
  writeCharacter("save0", 1, "Lan", 10);
  engine::LogCapture next;
  run();
  EXPECT_TRUE(next.contains("✅ Migration complete: save0"));
  ASSERT_TRUE(SaveFile::Load("save0"));
  EXPECT_EQ(SaveFile::Load("save0")->npc.at(0).charName, "Lan");
  EXPECT_TRUE(unconverted.empty());
}

TEST_F(SaveFileMigrateTest, ACharacterFolderBeyondAnyPopulationIsDamage) {
  writeCharacter("save0", 0, "Mei", 10);
  // The folder is empty, so its number alone makes the slot count as damaged. It gets neither a
  // save nor a marker and stays open for another try.
  fs::create_directories(old("save0") / "5000");
  engine::LogCapture log;
  run();
  EXPECT_TRUE(log.contains("❌ Migration failed for save0: "));
  EXPECT_TRUE(log.contains("numbered 5000"));
  EXPECT_FALSE(fs::exists(data() / "save0"));
  EXPECT_FALSE(fs::exists(old("save0") / "axfi.fedi"));
}

TEST_F(SaveFileMigrateTest, ASlotOfThisReleaseIsNeverWrittenOver) {
  PlayerStatsData newer;
  newer.charName = "Newer";
  newer.lv = 80;
  ASSERT_TRUE(SaveFile(newer, {}, {}, {}, {}).Save("save2"));
  // Comparing the manifest's bytes shows that the slot was not rewritten at all, which a matching
  // character name alone would not.
  const auto before = engine::files::readAll(data() / "save2" / "manifest.json");
  writeCharacter("save2", 0, "Older", 3);
  engine::LogCapture log;
  run();
  EXPECT_TRUE(log.contains("already holds a save of this release"));
  EXPECT_EQ(engine::files::readAll(data() / "save2" / "manifest.json"), before);
  EXPECT_EQ(SaveFile::Load("save2")->player.charName, "Newer");
  // The marker is written even though nothing was converted, so the old tree is not taken up again
  // at the next start. Its files stay.
  EXPECT_TRUE(fs::exists(old("save2") / "axfi.fedi"));
  EXPECT_TRUE(fs::exists(old("save2") / "0" / "Cscriptable.txt"));
}

// ---- the old flat record -------------------------------------------------------------------

TEST_F(SaveFileMigrateTest, PlayerDataCopiesTheSharedFieldsBothWays) {
  auto stats = CharacterStats::create<PlayerStats>();
  stats->characterName = "Mei";
  stats->lv = 33;
  stats->gold1 = 12;
  stats->teamName = "Jade";
  stats->exp = 1234567;
  stats->currentPos = {4.0f, 5.0f, 6.0f};
  stats->UpdateCCD = "bbbb1";
  stats->appearance = std::make_shared<bodyTraits>(3, 1, 1, 2, 0, 0, 0);
  // Fields are copied when both name and type match. The experience and the position have other
  // types in the flat record, so they keep their defaults, with no error.
  const PlayerData flat(stats.get());
  EXPECT_EQ(flat.characterName, "Mei");
  EXPECT_EQ(flat.lv, 33);
  EXPECT_EQ(flat.gold1, 12);
  EXPECT_EQ(flat.teamName, "Jade");
  EXPECT_EQ(flat.UpdateCCD, "bbbb1");
  EXPECT_EQ(flat.appearance->hair, 3);
  EXPECT_EQ(flat.exp, 0) << "a field of another type is skipped";
  EXPECT_FLOAT_EQ(flat.currentPos.x, 0.0f) << "so is the position";
  // A null source is allowed and gives a record of defaults.
  EXPECT_EQ(PlayerData(nullptr).UpdateCCD, "aaaa0");

  auto other = CharacterStats::create<PlayerStats>();
  // The way back follows the same rule, so the experience lost on the way in is still 0 here.
  flat.ApplyTo(other.get());
  EXPECT_EQ(other->characterName, "Mei");
  EXPECT_EQ(other->lv, 33);
  EXPECT_EQ(other->teamName, "Jade");
  EXPECT_EQ(other->exp, 0);
  engine::LogCapture log;
  flat.ApplyTo(nullptr);
  EXPECT_TRUE(log.contains("PlayerStats target is null!"));
  EXPECT_EQ(CurrentPos(1, 2, 3).ToVector3(), (std::array<float, 3>{1, 2, 3}));
}

// ---- killed at random moments ------------------------------------------------------------

// A child converts three old slots and reports each frame; it is killed at a
// random moment, once to three times over the same folder. One clean start
// then finishes: every slot loads whole as its own, none lost or mixed.
TEST_F(SaveFileMigrateTest, AKillAtAnyMomentLosesNoSlot) {
  // A folder held in memory is preferred because the rounds write and delete many small files. The
  // process id keeps test processes running side by side out of each other's trees.
  const fs::path memory = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path killed = memory / ("cultivation-oldkill-" + std::to_string(getpid()));
  fs::create_directories(killed);
  // Has to be read before the next line, since data() follows the folder that is set.
  const fs::path previous = data();
  engine::DataFolder::set(killed);
  // The cleanup sits in a destructor because a failed ASSERT leaves the test early. Passing an
  // error code keeps remove_all from throwing there.
  struct Restore {
    fs::path folder, previous;
    ~Restore() {
      std::error_code ec;
      fs::remove_all(folder, ec);
      engine::DataFolder::set(previous);
    }
  } restore{killed, previous};
  constexpr int kRuns = 16;
  const Lines slots = {"save0", "save1", "save2"};
  // The fixed seed repeats the same sequence of draws on each run. How far the child gets before
  // it dies still depends on timing.
  std::mt19937 random(20261231);
  std::set<std::string> cutAt;
  for (int round = 0; round < kRuns; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (const auto& entry : fs::directory_iterator(data())) fs::remove_all(entry.path());
    for (std::size_t n = 0; n < slots.size(); ++n) {
      // The name carries both round and slot, as in "Hero 4-save1", so a leftover of an earlier
      // round or a swapped slot would be noticed.
      const std::string name = "Hero " + std::to_string(round) + "-" + slots[n];
      ASSERT_TRUE(old_tree::writePlayer(old(slots[n]), name, 10 + static_cast<int>(n), 1, 2.0f, 3.0f));
      ASSERT_TRUE(old_tree::writeNpc(old(slots[n]), 1, "Npc of " + name, 12, 1));
    }
    // Rounds take one, two, three cuts in turn, which makes 31 kills over 16 rounds. The trees are
    // not rewritten between cuts, so a later cut starts from whatever the one before left on disk.
    for (int cut = 0; cut < 1 + round % 3; ++cut) {
      StaticTool::resetRunState();
      // Some frames in (each slot takes about twenty), then a random moment of the next.
      const int wanted = std::uniform_int_distribution<int>(1, 60)(random);
      // The work runs in the child, so nothing of it outlives the kill but the files on disk.
      // Reporting after each step is what lets the kill be aimed at a chosen frame.
      ASSERT_TRUE(testing_support::killDuringWork(
          [&](const std::function<void()>& frameDone) {
            SaveFileMigrate migration("SaveInChar", "char", "axfi.fedi");
            engine::RoutineHandle handle = host->startRoutine(migration.MigrateCoroutine());
            while (handle.running()) {
              engine->step(0.02f);
              frameDone();
            }
          },
          wanted, 5000, random));
      // One letter per slot: m has its marker, s has a new manifest but no marker yet, - has
      // neither. "ms-" means the first is finished and the second was cut between save and marker.
      // The marker is looked at first because a finished slot has both.
      std::string state;
      for (const std::string& slot : slots)
        state += fs::exists(old(slot) / "axfi.fedi") ? "m" : (fs::exists(data() / slot / "manifest.json") ? "s" : "-");
      cutAt.insert(state);
    }

    // Before the clean start, the static state is reset and temporary files left by cut writes are
    // removed.
    StaticTool::resetRunState();
    StaticTool::removeStaleTemporaryFiles();
    run();
    for (std::size_t n = 0; n < slots.size(); ++n) {
      const std::string name = "Hero " + std::to_string(round) + "-" + slots[n];
      EXPECT_TRUE(fs::exists(old(slots[n]) / "axfi.fedi")) << slots[n];
      const auto save = SaveFile::Load(slots[n]);
      ASSERT_TRUE(save) << slots[n] << ": not lost";
      EXPECT_EQ(save->player.charName, name) << "its own";
      ASSERT_EQ(save->npc.size(), 1u);
      EXPECT_EQ(save->npc[0].charName, "Npc of " + name) << "whole";
    }
  }
  // Guards the test itself: if nearly all kills hit the same state, the rounds would show little
  // about the moments between.
  EXPECT_GE(cutAt.size(), 4u) << "the kills came at different moments: " << testing::PrintToString(cutAt);
}

}  // namespace
