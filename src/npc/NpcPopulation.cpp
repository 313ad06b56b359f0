/*
 * Builds the records of a new world's characters and tells what is wrong with them, in two steps
 * that callers run apart. The loading step reads each entry, checks its fields and makes its
 * record, and then checks the whole list: first that inhabited generations have parents above
 * them, then that the skill list can serve the NPCs. The town check runs on finished records,
 * treats a record's place in the list as its index, and gathers its faults instead of stopping at
 * the first. Both steps name the population file in what they report.
 */
#include "npc/NpcPopulation.h"

#include <algorithm>
#include <set>

#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "model/ContentReader.h"
#include "npc/NpcStats.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolConstants.h"
#include "world/MapObject.h"

namespace npcPopulation {
namespace {

// No parents are asked for this generation, so the chain of ancestors ends here.
constexpr int kEldest = 4;
constexpr int kElements = 4;

std::shared_ptr<CharacterStats> readRecord(const contentEntry& e) {
  const int index = e.getInt("index");
  // Other code uses an index as a subscript into the list, as checkTowns does with records[npc],
  // so a gap or a swapped entry would make it read the wrong character.
  if (index != e.position())
    e.fail("index", "must be the entry's position " + std::to_string(e.position()) + ", found " + std::to_string(index));
  const std::string name = e.getString("characterName", "");
  const int gen = e.getInt("gen");
  if (gen < 0 || gen > kEldest) e.fail("gen", "must be 0 to 4, found " + std::to_string(gen));
  const int gender = e.getInt("gender");
  if (gender != 0 && gender != 1) e.fail("gender", "must be 0 (woman) or 1 (man), found " + std::to_string(gender));
  const bool isStatic = e.getBool("isStaticNpc", false);
  const int element = e.getInt("mainElement", 0);

  std::shared_ptr<CharacterStats> record;
  // Entry 0 becomes a PlayerStats; its name and element skip the checks below, and the element is
  // not stored.
  if (index == 0) {
    if (isStatic) e.fail("isStaticNpc", "the player is never static");
    record = CharacterStats::create<PlayerStats>();
  } else {
    // Exactly one space is allowed, and neither first nor last. "Ab Cd" has its blank at 2 and
    // passes; "Ab " fails because 2 + 1 reaches the size 3, and "Ab Cd Ef" fails on the second
    // space.
    const size_t blank = name.find(' ');
    if (blank == std::string::npos || blank == 0 || blank + 1 >= name.size() || name.find(' ', blank + 1) != std::string::npos)
      e.fail("characterName", "must be a family name and a given name, found \"" + name + "\"");
    if (element < 1 || element > kElements)
      e.fail("mainElement", "must be 1 (fire), 2 (ice), 3 (thunder) or 4 (sword), found " + std::to_string(element));
    auto npc = CharacterStats::create<NpcStats>();
    npc->mainElement = element;
    record = npc;
  }
  record->index = index;
  record->characterName = name;
  record->gen = gen;
  record->appearance->gender = gender;
  record->isStaticNpc = isStatic;
  record->stayInMap = isStatic;
  return record;
}

void checkParents(const std::vector<std::shared_ptr<CharacterStats>>& records) {
  for (int gen = 0; gen < kEldest; ++gen) {
    const auto inGeneration = [&](int g) {
      return std::find_if(records.begin(), records.end(), [g](const auto& r) { return r->gen == g; }) != records.end();
    };
    // An empty generation needs no parents. An inhabited one does, and the demand climbs: a single
    // character of generation 0 requires a couple in generation 1, which then requires one in 2,
    // and so on up to 4. The player counts as a child here but not as a parent below.
    if (!inGeneration(gen)) continue;
    const int parents = gen + 1;
    const bool mother = std::any_of(records.begin(), records.end(), [parents](const auto& r) {
      return r->index != 0 && r->gen == parents && r->getGender() == 0 && !r->isStaticNpc;
    });
    // Unlike the mother, the father may be a static NPC.
    const bool father = std::any_of(records.begin(), records.end(), [parents](const auto& r) {
      return r->index != 0 && r->gen == parents && r->getGender() == 1;
    });
    if (!mother)
      throw contentError(populationFile, "generation " + std::to_string(parents),
                         "needs a woman who is not static, to be the mother of generation " + std::to_string(gen));
    if (!father)
      throw contentError(populationFile, "generation " + std::to_string(parents),
                         "needs a man, to be the father of generation " + std::to_string(gen));
  }
}

void checkSkills(const std::vector<std::shared_ptr<oneSkill>>& skills) {
  for (int element = 1; element <= kElements; ++element)
    for (int level : StaticTool::lvToLearnSkill) {
      // This is the same test by which NpcStats::BreakThrough picks a skill to learn, so a list
      // that passes leaves no element without a candidate at these levels.
      const bool found = std::any_of(skills.begin(), skills.end(), [&](const auto& d) {
        return d && d->skillelement == element && d->lvReq == level && !d->skillOnLevel.empty() && d->skillOnLevel.front();
      });
      if (!found)
        throw contentError(populationFile, "mainElement " + std::to_string(element),
                           "the skill list has no skill of this element at level " + std::to_string(level) +
                               ", which NPCs learn on reaching it");
    }
}

std::vector<std::shared_ptr<CharacterStats>> readAll(const std::filesystem::path& folder,
                                                     const std::vector<std::shared_ptr<oneSkill>>& skills) {
  const nlohmann::json list = contentFiles::readList(folder, populationFile);
  if (list.empty()) throw contentError(populationFile, "", "needs entry 0, the player");
  std::vector<std::shared_ptr<CharacterStats>> records;
  for (int p = 0; p < static_cast<int>(list.size()); ++p)
    records.push_back(readRecord(contentEntry(populationFile, p, list[static_cast<size_t>(p)])));
  checkParents(records);
  // With the player alone there is no NPC to learn a skill, so the skill list may then be
  // incomplete.
  if (records.size() > 1) checkSkills(skills);
  return records;
}

}  // namespace

std::vector<std::shared_ptr<CharacterStats>> load(const std::filesystem::path& contentFolder,
                                                  const std::vector<std::shared_ptr<oneSkill>>& skills,
                                                  std::vector<std::string>* faults) {
  return contentFiles::readOrEmpty(faults, [&] { return readAll(contentFolder, skills); });
}

std::vector<std::string> checkTowns(const std::vector<std::shared_ptr<CharacterStats>>& records,
                                    const std::vector<std::shared_ptr<MapObject>>& maps, const std::vector<int>& towns) {
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& where, const std::string& why) {
    faults.push_back(std::string(populationFile) + ": " + where + ": " + why);
    engine::Log::error(faults.back());
  };
  // For each record, the index of the town that listed it, or -1 while none has. It serves both to
  // catch a second listing and to find NPCs nobody listed.
  std::vector<int> listedBy(records.size(), -1);
  for (const auto& m : maps) {
    if (!m) continue;
    const bool town = std::find(towns.begin(), towns.end(), m->index) != towns.end();
    for (int npc : m->npcAlly) {
      const std::string where = "map " + std::to_string(m->index) + " npcAlly " + std::to_string(npc);
      // The range test must come first, since it guards the subscript. If the records are empty
      // because loading failed, each listed NPC ends up here.
      if (npc <= 0 || npc >= static_cast<int>(records.size()) || !records[static_cast<size_t>(npc)]->isStaticNpc) {
        fault(where, "names no static NPC");
      } else if (!town) {
        fault(where, "only towns hold static NPCs");
      } else if (listedBy[static_cast<size_t>(npc)] >= 0) {
        fault(where, "already listed by map " + std::to_string(listedBy[static_cast<size_t>(npc)]));
      } else {
        // Only a valid listing is noted. A static NPC listed only by a map that is no town
        // therefore brings two faults: one here for the map and one at the end for the NPC.
        listedBy[static_cast<size_t>(npc)] = m->index;
      }
    }
    // The count is held against the raw list, faulty entries included: a list of 3, 3 with a count
    // of 2 passes here, though the second 3 was reported above.
    if (town && m->staticNpcCount != static_cast<int>(m->npcAlly.size()))
      fault("map " + std::to_string(m->index), "staticNpcCount is " + std::to_string(m->staticNpcCount) + " but npcAlly lists " +
                                                   std::to_string(m->npcAlly.size()));
  }
  for (size_t n = 1; n < records.size(); ++n)
    if (records[n]->isStaticNpc && listedBy[n] < 0)
      fault("entry " + std::to_string(n), "the static NPC " + records[n]->characterName + " is listed by no town");
  return faults;
}

}  // namespace npcPopulation
