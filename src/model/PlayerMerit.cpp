/*
 * Turns kills and defended obelisks into merit points and into text for display. The lines live in
 * merit, and addEnemy finds the line of a level band through EnemyLvDict, which holds pointers to
 * shared line objects. Points are worked out from the caller's property records on each request.
 * Text arrives asynchronously: a line looks up its own wording, and print joins the results once
 * they are done.
 */
#include "model/PlayerMerit.h"

#include "model/propertiesData.h"
#include "model/textLookup.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"

namespace {

// The round reached at the player's obelisk property of a map; 0 without one.
int obeliskRound(const propertyRecords& properties, int mapIndex) {
  for (const propertiesData& p : properties)
    if (p.mapindex == mapIndex && p.pType == propertyType::obelisk) return p.round;
  return 0;
}

std::string inAttackColour(const std::string& text) { return StaticTool::coloring(text, StaticTool::atkColor); }

}  // namespace

std::int64_t MeritLine::calculateTotalMerit(const propertyRecords& properties) const {
  switch (mType) {
    // The whole band counts at the level of its first kill: enemies of 25 and then 38 are two
    // kills at 25.
    case meritType::kill: return StaticTool::getMeritKill(lv, amount);
    case meritType::properties:
      if (propertiesType == propertyType::obelisk)
        return StaticTool::getMeritProtect(obeliskRound(properties, mapIndex));
      return 0;
  }
  return 0;
}

engine::AsyncOperation<std::string> MeritLine::printMeritLine(const propertyRecords& properties) const {
  engine::AsyncOperation<std::string> text;
  const std::int64_t point = calculateTotalMerit(properties);
  const bool obelisk = mType == meritType::properties && propertiesType == propertyType::obelisk;
  // A line worth nothing still completes, with an empty text, because print waits for every line
  // and then drops the empty ones.
  if (point == 0 || (mType != meritType::kill && !obelisk)) {
    text.complete("");
    return text;
  }
  const std::string meritText = inAttackColour(StaticTool::numBeautify(static_cast<float>(point), 4));
  if (obelisk) {
    const engine::TextArguments args = {{"stage", std::to_string(obeliskRound(properties, mapIndex))},
                                        {"merit", meritText}};
    lookupText("UI", "defendobeliskmerit", &args).onCompleted([text](const auto& done) { text.complete(done.result()); });
    return text;
  }
  // The callback may run after this line is gone, so it captures these copies and not the object.
  // Level 47 is band 2 and reads (Lv40-60).
  const int band = lv / 20;
  const int level = lv;
  const int count = amount;
  lookupText("stat", "lv" + std::to_string(band)).onCompleted([=](const auto& bandName) {
    const std::string levelText = "(Lv" + std::to_string(band * 20) + "-" + std::to_string(band * 20 + 20) + ")" +
                                  bandName.result();
    const engine::TextArguments args = {{"lv", StaticTool::coloring(levelText, StaticTool::getStringLvColor(level))},
                                        {"amount", inAttackColour(std::to_string(count))},
                                        {"merit", meritText}};
    lookupText("UI", "killmerit", &args).onCompleted([text](const auto& done) { text.complete(done.result()); });
  });
  return text;
}

PlayerMerit::PlayerMerit(const propertyRecords& properties) {
  for (const propertiesData& p : properties) {
    if (p.pType != propertyType::obelisk) continue;
    auto line = std::make_shared<MeritLine>();
    line->mType = meritType::properties;
    line->propertiesType = propertyType::obelisk;
    line->mapIndex = p.mapindex;
    merit.push_back(std::move(line));
  }
  doneProperties = true;
}

// Integer division makes the bands: levels 0 to 19 give kill0, 20 to 39 give kill1.
std::string PlayerMerit::killKey(int lv) { return "kill" + std::to_string(lv / 20); }

void PlayerMerit::initDict() {
  EnemyLvDict.emplace();
  for (const auto& line : merit)
    if (line && line->mType == meritType::kill) (*EnemyLvDict)[killKey(line->lv)] = line;
}

void PlayerMerit::addEnemy(int lv) {
  const std::string key = killKey(lv);
  // An index started here is empty and does not look at merit, so after merit is filled from
  // elsewhere initDict has to run first, or a band gets a second line.
  if (!EnemyLvDict) EnemyLvDict.emplace();
  if (auto found = EnemyLvDict->find(key); found != EnemyLvDict->end()) {
    found->second->amount += 1;
    return;
  }
  auto line = std::make_shared<MeritLine>(meritType::kill, lv, 1);
  (*EnemyLvDict)[key] = line;
  // Moved only after the index has its copy of the pointer; both then share one line, so an amount
  // raised through the index shows here too.
  merit.push_back(std::move(line));
}

std::int64_t PlayerMerit::getTotalMerit(const propertyRecords& properties) const {
  std::int64_t sum = 0;
  for (const auto& line : merit)
    if (line) sum += line->calculateTotalMerit(properties);
  return sum;
}

void PlayerMerit::wipeOut() {
  // Runs from the back, so an erase shifts only entries already checked.
  for (size_t i = merit.size(); i-- > 0;)
    if (merit[i] && merit[i]->mType == meritType::kill) merit.erase(merit.begin() + static_cast<std::ptrdiff_t>(i));
}

engine::AsyncOperation<std::string> PlayerMerit::print(const propertyRecords& properties) const {
  std::vector<engine::AsyncOperation<std::string>> lines;
  for (const auto& line : merit)
    if (line) lines.push_back(line->printMeritLine(properties));
  engine::AsyncOperation<std::string> text;
  whenAllTexts(std::move(lines)).onCompleted([text](const auto& all) {
    std::string joined;
    for (const std::string& each : all.result())
      if (!each.empty()) joined += each + "\n";
    text.complete(joined);
  });
  return text;
}
