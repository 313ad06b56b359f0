#pragma once
// An old per-character save tree as an older release wrote it: one JSON
// record per file, enciphered with the save cipher of the setting, not
// compressed. "char/<slot>/<i>/..." for character i, the world files beside.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/oldSaveRecords.h"
#include "toolbox/StaticToolFiles.h"

namespace old_tree {

inline bool writeOld(const std::filesystem::path& file, const nlohmann::json& record) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return StaticTool::detail::saveText(record.dump(), file.parent_path().string(), file.filename().string(), false,
                                      true, nullptr);
}

template <class T>
bool writeRecord(const std::filesystem::path& file, const T& record) {
  return writeOld(file, nlohmann::json::parse(StaticTool::ToUtilityJson(record)));
}

// A character's stats file with a name and level, and where the player stood.
inline bool writePlayer(const std::filesystem::path& slot, const std::string& name, int lv, int map, float x, float y) {
  PlayerPosition stood;
  stood.currentPosInMap = {x, y, 0.0f};
  stood.mapObjectIndex = map;
  return writeOld(slot / "0" / "Cscriptable.txt",
                  {{"characterName", name},
                   {"lv", lv},
                   {"currentHp", 50.0},
                   {"appearance", {{"hair", 1}, {"acces", 1}, {"gender", 0}, {"eyes", 2}}}}) &&
         writeRecord(slot / "0" / "playerpos", stood);
}

inline bool writeNpc(const std::filesystem::path& slot, int index, const std::string& name, int lv, int map) {
  NpcInGameSelfProfile pos;
  pos.lv = lv;
  pos.mapIndex = map;
  pos.age = 40;
  return writeOld(slot / std::to_string(index) / "Cscriptable.txt", {{"characterName", name}, {"lv", lv}, {"isNpc", true}}) &&
         writeRecord(slot / std::to_string(index) / "pos", pos);
}

}  // namespace old_tree
