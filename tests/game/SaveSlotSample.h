/*
 * Builds one large save slot in memory for tests to write, read back and compare. Items go into
 * characters, and characters with maps, shops, teams and a running event go into one SaveFile. The
 * values follow from the arguments by simple arithmetic, so a mismatch can be traced to the record
 * it came from. A separate helper turns a slot already on disk into its enciphered form.
 */
#pragma once
// A full save slot as records: a player, NPCs with full inventories,
// relations and skills, every map's residents, the chest and yearly shops,
// teams and a running team tournament. `seed` changes every value, so two
// samples of different seeds differ everywhere.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "game/SaveFile.h"
#include "toolbox/StaticToolFiles.h"

namespace save_sample {

// The kinds cycle with n, so a list of twelve or more covers each pairing of n % 4 and n % 3. As
// an example, n = 3 with seed 2 gives the amount 1 + 21 + 2 = 24.
inline itemData sampleItem(int n, int seed) {
  itemData d;
  d.thingT = n % 4;
  d.subT = n % 3;
  d.index = n + seed;
  d.amount = 1 + n * 7 + seed;
  // The first six items are worn, in slots 0 to 5 without a clash. Later items repeat the slot
  // numbers but are not worn.
  d.equiped = n < 6;
  d.equipedSlot = n % 6;
  // Only this kind carries attributes. The three lists belong together entry by entry, so they
  // must have the same length.
  if (d.thingT == 1) {
    d.equipmentAttribute.atype = {attributeCate::strength, attributeCate::hp};
    d.equipmentAttribute.mtype = {modifierType::flat, modifierType::per};
    d.equipmentAttribute.value = {5.5f + static_cast<float>(n), 0.25f};
    d.equipmentAttribute.rankCate = n % 4;
  }
  return d;
}

inline void fillCharacter(CharacterStatsData& c, int index, int seed, int items) {
  c.charName = "Character " + std::to_string(index);
  c.title = "title" + std::to_string(seed);
  c.currentHp = 120.5f + static_cast<float>(index);
  c.currentKi = 33.25f;
  c.innate = index % 5;
  // Keeps the level between 1 and 139: index 20 with seed 1 gives 141 % 139 = 2, so level 3.
  c.lv = 1 + (index * 7 + seed) % 139;
  c.exp = 1000 + index + seed;
  c.age = 16 + index;
  c.gold = 5000L * index + seed;
  c.gold1 = seed;
  c.index = index;
  c.currentMap = index % 16;
  c.isNpc = index != 0;
  c.lvupexp = 9000;
  c.currentPos[0] = 3.5f + static_cast<float>(index);
  c.currentPos[1] = -1.0f;
  c.relationshipInfo = std::make_shared<std::vector<relationship>>();
  // Numbers wrap at 61, the player plus the default 60 NPCs. Character 58 knows 59, 60 and 0 to 5,
  // and nobody up to 60 meets their own number. The values run from -30 to 40.
  for (int r = 0; r < 8; ++r) c.relationshipInfo->emplace_back((index + r + 1) % 61, r * 10 - 30, relationshipType::friend_);
  c.history = std::make_shared<history>();
  c.history->init();
  c.history->addLine(std::make_shared<historyLine>(dateTime{seed % 50 + 1, 3, 4}));
  c.appearance = std::make_shared<bodyTraits>(index % 7, index % 3, index % 2, index % 5, 20, 40, 60);
  c.statsList.str = 10.5f + static_cast<float>(seed);
  c.statsList.year = seed;
  c.statsList.innateL = {{1, 0}, {index % 30, 2}};
  for (int n = 0; n < items; ++n) c.itemList.push_back(sampleItem(n, seed));
  for (int s = 0; s < 10; ++s) {
    atkData skill;
    skill.index = s;
    skill.level = s % 3;
    skill.exp = 10 * s + seed;
    // Four of the ten skills are equipped, in slots 0 to 3.
    skill.equiped = s < 4;
    skill.equipedSlot = s % 4;
    c.atkList.push_back(skill);
  }
  c.buffData.push_back({0, 1, 2, 40 + seed});
  petData pet;
  pet.petIndex = 12;
  pet.lv = 30;
  pet.petName = "Bao";
  // Copies the first skill, so the skill loop has to run before this; front() on an empty list is
  // undefined.
  pet.atkData = {c.atkList.front()};
  c.petData.push_back(pet);
  c.Merit = std::make_shared<PlayerMerit>();
  c.Merit->merit.push_back(std::make_shared<MeritLine>(meritType::kill, 25, 2 + seed));
}

inline SaveFile fullSlot(int seed, int npcCount = 60, int items = 50) {
  PlayerStatsData player;
  fillCharacter(player, 0, seed, items);
  player.currentMainM = 21 + seed;
  player.teamName = "Blue Cloud";
  player.properties.emplace_back(propertyType::obelisk, 8, 12, 3);
  player.playerControlData = playercontrolStats(true);
  player.tutorialIndex = {2, 5, 30};
  std::vector<NpcStatsData> npcs(static_cast<size_t>(npcCount));
  for (int n = 0; n < npcCount; ++n) {
    // Numbers start at 1 because 0 is the player: place n in the list holds character n + 1.
    fillCharacter(npcs[static_cast<size_t>(n)], n + 1, seed, items);
    npcs[static_cast<size_t>(n)].breakWaitYear = n % 4;
    npcs[static_cast<size_t>(n)].mainElement = n % 5;
    npcs[static_cast<size_t>(n)].talkData.give = n % 2 == 0;
    npcs[static_cast<size_t>(n)].skillPoint = n;
  }
  std::vector<mapObjectData> maps;
  for (int m = 0; m < 16; ++m) {
    mapObjectData map;
    map.index = m;
    // Deals the NPCs out in steps of 16, so each lands in exactly one map. Map 2 gets the numbers
    // 3, 19, 35 and 51 when there are 60.
    for (int a = m; a < npcCount; a += 16) map.allyInMap.push_back(a + 1);
    maps.push_back(map);
  }
  anualShopData yearly;
  for (int n = 0; n < 12; ++n) yearly.data.push_back(sampleItem(n, seed));
  yearly.currentYear = 3 + seed;
  std::vector<chestPriceData> chests(3);
  for (int c = 0; c < 3; ++c)
    chests[static_cast<size_t>(c)].cost = {{premiumType::ad, 3, c + seed}, {premiumType::gold, 50000, 0}};
  std::vector<teamData> teams(5);
  for (int t = 0; t < 5; ++t) {
    // Groups of three in a row: 1 leads 2 and 3, 4 leads 5 and 6, up to 13 with 14 and 15. Nobody
    // is in two teams.
    teams[static_cast<size_t>(t)].leader = t * 3 + 1;
    teams[static_cast<size_t>(t)].teamMem = {t * 3 + 2, t * 3 + 3};
    teams[static_cast<size_t>(t)].teamNameIndex = t + seed;
  }
  eventData running;
  running.inEvent = true;
  running.ownerIndex = 7;
  running.eType = PlayerEvent::teamFightTournament;
  running.currentRound = 1;
  running.stage = eventStage::nextround;
  running.chosenLv = 40;
  running.entered = true;
  for (int t = 0; t < 7; ++t) {
    // The first team is led by the player, number 0, and the others by 21 to 26. Members are 30 to
    // 36 and 40 to 46, so a smaller npcCount than 46 would name characters the slot does not hold.
    running.leader.push_back(t == 0 ? 0 : 20 + t);
    running.teamData.emplace_back(std::vector<std::int32_t>{30 + t, 40 + t}, t + seed, t == 0);
  }
  return SaveFile(std::move(player), std::move(npcs),
                  MapAndTimeSave(seed % 2 == 0, std::move(yearly), std::move(maps), 360L * seed + 17, std::move(chests)),
                  eventSaveData(std::move(running), {1, 8}), std::move(teams));
}

// Enciphers the two record files the slot's manifest names with the save
// cipher of the setting, as an older release wrote them. False when a file
// could not be read, enciphered or written.
inline bool encipherSlot(const std::string& slot) {
  const std::filesystem::path folder = engine::DataFolder::path() / slot;
  const auto manifestText = engine::files::readAll(folder / SaveFile::manifestName);
  if (!manifestText) return false;
  // Parsing without exceptions: broken text gives a discarded value, which is no object and ends
  // in false.
  const nlohmann::json manifest = nlohmann::json::parse(*manifestText, nullptr, false);
  if (!manifest.is_object()) return false;
  for (const char* key : {"profileFile", "worldFile"}) {
    // A missing key falls back to the name "-", so it shows up as a file that cannot be read.
    const std::filesystem::path file = folder / manifest.value(key, std::string("-"));
    const auto text = engine::files::readAll(file);
    if (!text) return false;
    const auto sealed = StaticTool::Holey(*text);
    // The files are replaced one after the other. When the second fails, the result is false
    // although the first is already enciphered.
    if (!sealed.ok() || !engine::files::writeAll(file, sealed.bytes)) return false;
  }
  return true;
}

}  // namespace save_sample
