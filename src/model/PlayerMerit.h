#pragma once
// The player's merit: monsters killed in this life, counted per level band,
// and obelisks defended. Its total buys innate traits for the next life.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Completion.h"

struct propertiesData;

enum class meritType : std::int32_t { kill = 0, properties = 1 };
enum class propertyType : std::int32_t { obelisk = 0 };

// The player's property records, which the obelisk lines read their round from.
using propertyRecords = std::vector<propertiesData>;

class MeritLine {
 public:
  MeritLine() = default;
  MeritLine(meritType t, std::int32_t level, std::int32_t count) : mType(t), lv(level), amount(count) {}

  std::int64_t calculateTotalMerit(const propertyRecords& properties) const;
  // The line's text in the merit tab; empty for a line worth nothing.
  engine::AsyncOperation<std::string> printMeritLine(const propertyRecords& properties) const;

  meritType mType = meritType::kill;
  std::int32_t lv = 0;      // level of the first enemy counted
  std::int32_t amount = 0;  // kills counted
  propertyType propertiesType = propertyType::obelisk;
  std::int32_t mapIndex = 0;
};

class PlayerMerit {
 public:
  PlayerMerit() = default;
  // A line for each obelisk property.
  explicit PlayerMerit(const propertyRecords& properties);

  // The index key of a kill line: "kill" and the level band.
  static std::string killKey(int lv);
  void initDict();
  void addEnemy(int lv);
  std::int64_t getTotalMerit(const propertyRecords& properties) const;
  // Drops the kill lines; the obelisk lines stay.
  void wipeOut();
  engine::AsyncOperation<std::string> print(const propertyRecords& properties) const;

  std::vector<std::shared_ptr<MeritLine>> merit;
  // Kill lines by key; rebuilt by initDict, never saved.
  std::optional<std::map<std::string, std::shared_ptr<MeritLine>>> EnemyLvDict;
  bool doneProperties = false;
  std::int64_t totalMerit = 0;
};
