// The stat sheets: a character's on the basic-info tab, with the free-point
// plan's preview beside each attribute, and a pet's in the detail box of the
// pet list. Both open with the name, the innate tier, the level, the stage
// and the experience, then a line per attribute, capped with "(MAX)" once
// the attribute reached its limit.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/EnemyDatabase.h"
#include "characters/PetStats.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "model/CharacterStats.h"
#include "model/allAttributes.h"
#include "model/attribute.h"
#include "model/enemyData.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/innatePercent.h"
#include "ui/detailText.h"

using detailText::allDone;
using detailText::lookup;
using detailText::replace;

namespace {

// Rank handed to getStringRankColor for both the rebirth count and the rebirth bonus line, so the
// two lines share one colour.
constexpr int kRebirthColour = 4;

// What is left up to the limit, to 4 decimals with halves to even.
double roomLeft(attribute& a) {
  // With a limit of 10 and a value of 9.99999 the difference is about 0.00001; scaled by 10000 it
  // is about 0.1, which rounds to 0. The callers can therefore test the room with == 0.0 although
  // the values are floats. A tiny overshoot rounds to negative zero, which compares equal as well.
  const float left = a.getLimit() - a.value();
  return std::nearbyint(static_cast<double>(left) * 10000.0) / 10000.0;
}

// A limit of -1 stands for no limit. Test this before roomLeft, which would otherwise measure the
// room against -1.
bool hasLimit(const attribute& a) { return a.getLimit() != -1.0f; }

std::string maxMark() { return StaticTool::coloring("(MAX)", StaticTool::atkColor); }

// The value, after the current amount for health and Ki ("current/maximum").
std::string valueText(attributeCate c, Stats& owner) {
  // An attribute matches at most one of the two tests, so the second never overwrites the first.
  // The sign is added once, after the maximum.
  std::string text;
  if (c == attributeCate::hp) text = StaticTool::printAttribute(c, owner.currentHp, &owner) + "/";
  if (c == attributeCate::ki) text = StaticTool::printAttribute(c, owner.currentKi, &owner) + "/";
  return text + StaticTool::printAttribute(c, owner.allStats.getAttribute(c), &owner) + StaticTool::getAttributeSign(c);
}

// The mark of the points placed but not saved: "+p", "+room" when p is more
// than the room left, "(MAX)" at the limit; empty when there is nothing to say.
std::string pendingMark(attributeCate c, attribute* a, float pending) {
  const std::string sign = StaticTool::getAttributeSign(c);
  // The pending amount as it will be read. The last line compares this text with "0", so an amount
  // too small to show leaves no mark either.
  const std::string written = StaticTool::printAttribute(c, pending);
  std::string mark = StaticTool::coloring("+" + written + sign, StaticTool::hpcolor);
  // An attribute the owner lacks (null) or one without a limit keeps the plain "+p" mark.
  if (a && hasLimit(*a)) {
    const double room = roomLeft(*a);
    // Comes before any look at the pending amount, so a full attribute shows "(MAX)" even when no
    // points are placed on it.
    if (room == 0.0) return maxMark();
    // With 2.5 left and 4 pending, the mark is built from 2.5, the part that still fits.
    if (static_cast<double>(pending) > room)
      mark = StaticTool::coloring("+" + StaticTool::formatGeneral(static_cast<float>(room)) + sign, StaticTool::hpcolor);
  }
  return written != "0" ? mark : std::string();
}

// Brings the innate value into the index range of InnateRatio: with five entries, 7 becomes 4 and
// -1 becomes 0. The table must not be empty, as std::clamp needs a lower bound that is not above
// the upper one.
int tierOf(const Stats& s) { return std::clamp(s.innate, 0, static_cast<int>(StaticTool::InnateRatio.size()) - 1); }

// Reads the lookups' results directly, so the caller must have awaited all three first. The same
// goes for expLine.
std::string stageLine(const lookup& header, const lookup& realm, const lookup& subLevel, int lv) {
  return header.result() + ": " + StaticTool::coloring(realm.result(), StaticTool::getStringLvColor(lv)) + "- " +
         StaticTool::coloring(subLevel.result(), StaticTool::getSubLvColorString(lv)) + "\n";
}

std::string expLine(const lookup& header, const BrainStats& s) {
  return header.result() + ": " + StaticTool::numBeautify(static_cast<float>(s.exp), 2) + "/" +
         StaticTool::numBeautify(static_cast<float>(s.lvupexp), 2) + "\n";
}

// Turns a fraction into a percentage without its sign: 0.125 is formatted as 12.5 with two
// decimals.
std::string percentText(float fraction) { return StaticTool::formatFixed(static_cast<double>(fraction) * 100.0, 2); }

// The sheet scrolls in its box: its text is as tall as its lines, with room
// for the glyphs drawn at the screen's own font size.
void fitToText(const engine::Handle<engine::ui::Text>& box) {
  constexpr float kSlack = 24.0f;
  engine::ui::Text* text = box.get();
  if (!text) return;
  engine::ui::RectTransform& rect = engine::ui::rectOf(text->gameObject());
  // Only the height changes; the width stays as laid out. printCharStats calls this after replace,
  // so that the height is taken from the new text.
  rect.sizeDelta = {rect.sizeDelta.x, text->preferredHeight() + kSlack};
}

}  // namespace

// Runs as a coroutine: it waits for the attribute names, then for the other words, and writes the
// sheet in one go at the end. The text handle and the shared pointer to the stats are copied
// before the first wait, so a change of either member meanwhile doesn't switch the target or the
// character halfway through.
engine::Routine canvasManager::printCharStats(statLookups info) {
  const engine::Handle<engine::ui::Text> box = fulloverralstats;
  const std::shared_ptr<CharacterStats> shown = stats;
  if (!shown) co_return;
  // The attribute lines, worked from the last to the first.
  std::vector<std::string> lines(info.size());
  // The decrement sits in the condition because size_t can't go below zero: three entries give 2,
  // 1, 0, and an empty list skips the loop. Storing by k keeps the lines in the order of info.
  for (size_t k = info.size(); k-- > 0;) {
    auto named = allDone({info[k].second});
    co_await named;
    const attributeCate c = info[k].first;
    std::string line = info[k].second.result() + ": " + valueText(c, *shown);
    // has() guards the access, and null tells pendingMark that there is no limit to check.
    line += pendingMark(c, shown->allStats.has(c) ? shown->allStats.getAttributeLit(c) : nullptr, pendingOf(c));
    lines[k] = line + "\n";
  }
  // The names are already copied into lines, so these lookups needn't be held through the next
  // wait.
  info.clear();

  // Read once, so that the realm, the sub-level, their colours and the LV line agree even if the
  // character levels up during the wait.
  const int lv = shown->lv;
  const lookup innateWord = StaticTool::getLocalAsync("stat", "innateBase");
  const lookup tier = StaticTool::getLocalAsync("stat", "t" + std::to_string(tierOf(*shown)));
  const lookup nameWord = StaticTool::getLocalAsync("stat", "name");
  const lookup stage = StaticTool::getLocalAsync("stat", "stage");
  const lookup exp = StaticTool::getLocalAsync("stat", "exp");
  const lookup ready = StaticTool::getLocalAsync("stat", "canbreakthrough");
  const lookup realm = StaticTool::getLocalAsync("stat", StaticTool::getLvString(lv));
  const lookup subLevel = StaticTool::getLocalAsync("stat", StaticTool::getSubLvString(lv));
  const lookup age = StaticTool::getLocalAsync("stat", "age");
  const lookup attack = StaticTool::getLocalAsync("stat", "atk");
  const lookup health = StaticTool::getLocalAsync("stat", "hp");
  const lookup rebornKi = StaticTool::getLocalAsync("stat", "rebornkichardes");
  const lookup rebornTimes = StaticTool::getLocalAsync(
      "stat", "reborntimes",
      engine::TextArguments{{"reborntime", StaticTool::coloring(std::to_string(shown->rebornNum),
                                                                StaticTool::getStringRankColor(kRebirthColour))}});
  // The lookups were all started above, so they load side by side and one wait covers them.
  auto all = allDone(
      {innateWord, tier, nameWord, stage, exp, ready, realm, subLevel, age, attack, health, rebornKi, rebornTimes});
  co_await all;

  std::string text = nameWord.result() + ": " + shown->characterName + "- " + rebornTimes.result() + "\n";
  const modifierList& bonus = shown->rebornModifier;
  // Both modifiers are checked before they are dereferenced; entry 0 is the attack bonus and entry
  // 1 the health bonus. If any part is missing, both rebirth lines are left out.
  if (shown->rebornKi > 0 && bonus.size() >= 2 && bonus[0] && bonus[1]) {
    text += rebornKi.result() + " " + StaticTool::coloring(std::to_string(shown->rebornKi), StaticTool::expColor) + "\n";
    text += StaticTool::coloring(attack.result() + "+ " + percentText(bonus[0]->value) + "% " + health.result() + "+ " +
                                     percentText(bonus[1]->value) + "%",
                                 StaticTool::getStringRankColor(kRebirthColour)) +
            "\n";
  }
  text += age.result() + ": " + std::to_string(shown->age) + "/" + std::to_string(shown->getMaxAge(-1)) + "\n";
  const int t = tierOf(*shown);
  text += innateWord.result() + ": " + StaticTool::coloring(tier.result(), StaticTool::getStringRankColor(shown->innate)) +
          "- " + innatePercent(t) + "%\n";
  text += "LV: " + std::to_string(lv);
  if (shown->breakthoughable) text += StaticTool::coloring(ready.result(), StaticTool::atkColor);
  text += "\n";
  text += stageLine(stage, realm, subLevel, lv);
  text += expLine(exp, *shown);
  for (const std::string& line : lines) text += line;
  replace(box, text);
  fitToText(box);
}

// The by-value shared pointer keeps the pet alive across the waits. The attribute loop is that of
// printCharStats, without pending points.
engine::Routine canvasManager::printPetStats(std::shared_ptr<PetStats> p) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  if (!p) co_return;
  statLookups info = p->allStats.print(2);
  std::vector<std::string> lines(info.size());
  for (size_t k = info.size(); k-- > 0;) {
    auto named = allDone({info[k].second});
    co_await named;
    const attributeCate c = info[k].first;
    // Null when the pet lacks the attribute; it then gets neither the base-attribute colour nor
    // the "(MAX)" mark.
    attribute* a = p->allStats.has(c) ? p->allStats.getAttributeLit(c) : nullptr;
    std::string name = info[k].second.result();
    if (a && a->type() == attributeType::baseAttribute) name = StaticTool::coloring(name, StaticTool::atkColor);
    std::string line = name + ": " + valueText(c, *p);
    if (a && hasLimit(*a) && roomLeft(*a) == 0.0) line += maxMark();
    lines[k] = line + "\n";
  }

  const int lv = p->lv;
  const EnemyDatabase* enemies = EnemyDatabase::current();
  // Null without a database or without an entry for this index. The raw pointer is used only to
  // start the species lookup, before the next wait.
  const enemyData* kind = enemies ? enemies->getEnemyData(p->index) : nullptr;
  const lookup innateWord = StaticTool::getLocalAsync("stat", "innateBase");
  const lookup tier = StaticTool::getLocalAsync("stat", "t" + std::to_string(tierOf(*p)));
  const lookup nameWord = StaticTool::getLocalAsync("stat", "name");
  // Without an entry this is completed at once with an empty text, so allDone isn't left waiting
  // for a lookup that was never started.
  lookup species;
  if (kind)
    species = StaticTool::getLocalAsync("enemy", kind->enemyName);
  else
    species.complete("");
  const lookup stage = StaticTool::getLocalAsync("stat", "stage");
  const lookup realm = StaticTool::getLocalAsync("stat", StaticTool::getLvString(lv));
  const lookup exp = StaticTool::getLocalAsync("stat", "exp");
  const lookup subLevel = StaticTool::getLocalAsync("stat", StaticTool::getSubLvString(lv));
  auto all = allDone({innateWord, tier, nameWord, species, stage, realm, exp, subLevel});
  co_await all;

  // The pet's own name wins over the species name. If both are empty, the line ends after the
  // colon.
  const std::string name = p->characterName.empty() ? species.result() : p->characterName;
  std::string text = nameWord.result() + ": " + name + "\n";
  text += innateWord.result() + ": " + StaticTool::coloring(tier.result(), StaticTool::getStringRankColor(p->innate)) + "\n";
  text += "LV: " + std::to_string(lv) + "\n";
  text += stageLine(stage, realm, subLevel, lv);
  text += expLine(exp, *p);
  for (const std::string& line : lines) text += line;
  replace(box, text);
}
