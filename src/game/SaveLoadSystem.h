#pragma once
// The save system of the central object, alive for the whole run. It decides
// when the current slot ("save0", "save1" or "save2") is saved (every 180 s
// while in the world, when the app is minimised, loses focus or quits),
// gathers the game into a SaveFile and writes it, loads a slot back into the
// running game, makes a new world for a new character, previews the three
// slots for the title, holds the chest-shop and yearly-shop state and the
// running map event between them and the save file, and puts a map's NPCs
// and their teams in place when a map is entered.
//
// Saving and loading: SaveLoadSystem.cpp and SaveLoadSystemLoad.cpp; the
// map's people and teams: SaveLoadSystemNpc.cpp.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/SaveFile.h"

class CharacterControllerv1;
class MapObject;
class PlayerControllerv4;
class PlayerStats;
class Things;
struct playerInitData;

class SaveLoadSystem : public engine::Component {
 public:
  // Seconds between two automatic saves (the first one after as long).
  static constexpr float kAutoSaveSeconds = 180.0f;
  static constexpr int kSlotCount = 3;

  // ---- life ---------------------------------------------------------------
  // Registers itself with the central object and listens to the app's
  // minimising, focus and quitting.
  void awake() override;
  // Starts the automatic saves (once: a later enable starts no second schedule).
  void onEnable() override;
  void onDestroy() override;

  // ---- saving (SaveLoadSystem.cpp) ------------------------------------------
  // Saves the current slot when the world has been entered (or `force`) and
  // the player is not on an event map while its event runs. True when a
  // save was written; a save that could not be written is told in a note.
  bool SaveGame(bool force);
  void AutoSaveGame() { SaveGame(false); }
  // The world is entered (unforced saves may run) and left again (none
  // runs until the next entry; the return to the title does this).
  void enterWorld() { inWorld = true; }
  void leaveWorld() { inWorld = false; }
  bool isInWorld() const { return inWorld; }
  // The last save that ran could not be written (a full disk, a folder that
  // cannot be written); the player was told, and leaving asks first.
  bool lastSaveFailed() const { return saveFailed_; }
  // The container a save of now would write.
  SaveFile gatherSave();
  // The saved map could not be loaded and `standInMap` stands in: while the
  // player is on it, saves keep the saved map and place.
  void keepSavedPlace(int map, std::array<float, 3> place, int standInMap);

  // ---- loading (SaveLoadSystemLoad.cpp) ---------------------------------------
  // Reads the current slot into the game; `loadDone` runs at the end. A slot
  // that cannot be read is reported, the title comes back and no file changes.
  engine::Routine LoadGame(std::function<void()> loadDone);
  // Puts a read container into the game: the player, the NPCs by position,
  // the shops, the map residents, the date, the event, the teams.
  void applySave(const SaveFile& save);
  // Loads the slot, then binds the player to its record, hands it to the main
  // interface, activates it and, with loadMap, enters the world.
  void SpawnPlayer(bool loadMap);
  // A new character from the creation data (drawn when there is none). A
  // rebirth renews the player's record, saves and enters again; otherwise a
  // new world is made when the slot holds no save (a slot folder without a
  // readable save is moved aside first).
  void CreateNewChar(std::shared_ptr<playerInitData> d);
  // The new world around the player's record: families, the player at the
  // start, every NPC (one a frame), their places, the first save, then the
  // way in.
  engine::Routine firstTimeEnter();
  // The title's preview of the three slots, each read with loadPlayerSimpleStats.
  engine::Routine LoadSaveDisplay();
  void loadPlayerSimpleStats(int index, const std::string& folder);

  // ---- what the shops and events keep here -------------------------------------
  void saveCurrentEvent();
  const eventData& loadCurrentEvent() const { return CurrentEventData; }
  void saveAnual(const std::vector<std::shared_ptr<Things>>& items, std::int32_t year);
  // The stored stock, each item made anew (those that give nothing are
  // dropped), and its year.
  std::pair<std::vector<std::shared_ptr<Things>>, std::int32_t> loadAnual() const;
  void saveChest(const std::vector<std::vector<premiumCost>>& priceLists);
  // That chest's price list; none past the end.
  std::optional<std::vector<premiumCost>> loadChest(int index) const;
  void saveFirstTime(bool value) { topupD = value; }
  bool loadFirstTime() const { return topupD; }

  // ---- the map's people (SaveLoadSystemNpc.cpp) -------------------------------
  // Hands each controller the record of the character at the same place of
  // `indices`, then (off event maps) rebuilds the teams of the map. Returns
  // the map's controllers, with the team members it had to create.
  std::vector<CharacterControllerv1*> loadListNpcStats(const std::vector<int>& indices,
                                                       const std::vector<CharacterControllerv1*>& controllers);
  // The map's saved teams on their controllers; members missing from the map
  // come from the ally template. New controllers join `controllers`.
  void loadTeam(std::vector<int>& indices, std::vector<CharacterControllerv1*>& controllers);
  // A team formed on the spot around the leader (a meeting, an event's
  // start); members not on the map, or dead, are made beside the leader.
  void loadATeam(CharacterControllerv1& leader, const std::vector<int>& members, bool together, bool newName,
                 int nameIndex);

  // ---- fields -----------------------------------------------------------------
  // Where a new character starts (set with the world's maps).
  std::shared_ptr<MapObject> initmap;
  engine::Vec2 initpos{-34.5f, -24.0f};
  std::string currentSave = "save0";
  SaveFile globalSave;
  std::vector<std::optional<PlayerStatsData>> saveDisplay;
  // Per slot: its files do not load (shown as damaged, never as empty).
  std::vector<bool> saveDamaged;
  std::vector<std::shared_ptr<PlayerStats>> saveStatsDisplay;
  eventData CurrentEventData;
  std::vector<chestPriceData> chestData;
  anualShopData anualData;
  // The player has topped up premium currency once.
  bool topupD = false;
  // The next save is a new character's first.
  bool newlycreatedChar = false;
  // False while a map's NPCs are being bound to their records.
  bool fullyLoaded = true;

 private:
  engine::Routine autoSaveSchedule();
  // The player's controller takes entry 0, the interface takes the player,
  // and with loadMap the world is entered.
  void bindPlayer(bool loadMap);
  void appPaused(bool paused);
  void appFocus(bool focused);
  void appQuits();
  // The slot could not be read: a note, and the title again.
  void loadFailed();
  // A slot folder without a readable save goes aside ("saveN.broken-<stamp>"),
  // and the player is told where.
  void moveBrokenSlotAside() const;
  // A save of the slot failed: a note says why (a full disk, a folder that
  // cannot be written) and that the last save is kept.
  static void tellSaveFailed(const std::string& slot);
  bool inWorld = false;
  bool scheduled_ = false;
  bool saveFailed_ = false;
  struct keptPlace {
    int map;
    std::array<float, 3> place;
    int standIn;
  };
  std::optional<keptPlace> kept_;
  engine::RoutineHandle autoSave_;
};
