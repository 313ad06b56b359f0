#pragma once
// What the data layers ask of the running game: content look-ups (innate
// trait templates, the item database, skill definitions, the sword colours)
// and game services (the calendar's year, the player's stats, the NPCs by
// index). The central object implements it and is the one that answers while
// it lives; without it (a data test, a tool) every caller keeps its own
// fallback.
//
// Also here, because the character model draws its faces with them: the
// look's sprite sheets and their resource paths.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/innateTrait.h"

namespace engine {
struct Color;
struct Sprite;
}  // namespace engine

class CharacterStats;
class ItemDatabase;
class Stats;
class atk;
class oneSkill;

class centralServices {
 public:
  // The one that answers now, or null.
  static centralServices* current();

  // A character's copy of the trait template at `index`; none when no
  // template has that index.
  virtual std::optional<innateTrait> getInnate(int index) const = 0;
  // The trait templates in template-index order.
  virtual const std::vector<innateTrait>& innateTemplates() const = 0;
  // The item database, or null.
  virtual ItemDatabase* items() const = 0;
  // An item database woke or went away; the central object keeps the one on
  // its own object.
  virtual void itemDatabaseAwoke(ItemDatabase& database) = 0;
  virtual void itemDatabaseGone(const ItemDatabase& database) = 0;
  // The skill definition at the index, or none past the end; the definition
  // of a skill (the first one when the skill's is missing).
  virtual std::shared_ptr<oneSkill> getOneSkill(int index) const = 0;
  virtual std::shared_ptr<oneSkill> getOneSkill(const atk& a) const = 0;
  // Every skill definition in index order.
  virtual const std::vector<std::shared_ptr<oneSkill>>& skillDefinitions() const = 0;
  // One sword colour per realm of 20 levels.
  virtual const std::vector<engine::Color>& swordColors() const = 0;
  // The calendar's current year; 0 while there is no calendar.
  virtual std::int32_t currentYear() const = 0;
  // The player's stats, when there is a player.
  virtual std::shared_ptr<Stats> playerStatsNow() const = 0;
  // The character of the population with that index, or none.
  virtual std::shared_ptr<CharacterStats> characterOf(int index) const = 0;

  // The sprite sheets of the look, from the sprite library; `gender` true is
  // male. Clothes of a tier (type 0 body, 1 leg, otherwise sword), face parts
  // (type 0 eyes, 1 hair, otherwise accessory) and heads.
  using SpriteSheet = std::vector<std::shared_ptr<const engine::Sprite>>;
  static SpriteSheet getDressed(int index, bool gender, int type);
  static SpriteSheet getFace(int index, bool gender, int type);
  static SpriteSheet getHead(bool gender);
  // Their resource paths.
  static std::string getDressedPath(int index, bool gender, int type);
  static std::string getFacePath(int index, bool gender, int type);
  static std::string getHeadPath(bool gender);

 protected:
  centralServices() = default;
  ~centralServices() = default;
  centralServices(const centralServices&) = default;
  centralServices& operator=(const centralServices&) = default;
  // The implementer takes the role while it lives and gives it back.
  static void answer(centralServices* services);
  static void stopAnswering(const centralServices* services);
};
