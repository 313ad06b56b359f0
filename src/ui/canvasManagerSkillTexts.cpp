// The detail texts of skills: a known skill (name, level, proficiency and
// its description), a worn skill (with what the next proficiency brings and
// the learning widgets of the worn-skills tab) and a skill book. Each waits
// for its lookups and writes into the detail box it found when it started.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/detailText.h"

using detailText::allDone;
using detailText::append;
using detailText::lookup;
using detailText::lookups;
using detailText::replace;

namespace {

// Null when there is no database, so callers have to check the result.
std::shared_ptr<oneSkill> definitionOf(const atk& a) {
  everythingDatabase* db = everythingDatabase::i;
  return db ? db->getOneSkill(a) : nullptr;
}

// Both lookups must be finished before this is called, since it reads their results. For level 12
// the line is the header, ": ", then the realm with "(12)" in that level's colour.
std::string levelLine(const lookup& header, const lookup& realm, int lvReq) {
  return header.result() + ": " +
         StaticTool::coloring(realm.result() + "(" + std::to_string(lvReq) + ")", StaticTool::getStringLvColor(lvReq)) +
         "\n";
}

const char* typeKey(int type) {
  switch (type) {
    case 0: return "active";
    case 1: return "passive";
    default: return "normal";
  }
}

// The description with a row per stat: the header text, then each row's
// name, "+" and its value on a line of its own. With `breakAfterHeader` the
// header ends its line when it does not already.
engine::Routine statRows(engine::Handle<engine::ui::Text> box, std::shared_ptr<atk> a, std::string description,
                         bool breakAfterHeader) {
  // The first text is the header and the rest are stat names, so the name at index i belongs to
  // the value at i - 1.
  const lookups texts = a->printMultiple(description);
  const std::vector<std::string> values = a->printMultipleValue();
  auto ready = allDone(texts);
  co_await ready;
  if (texts.empty()) co_return;
  std::string text = texts.front().result();
  if (breakAfterHeader && (text.empty() || text.back() != '\n')) text += "\n";
  // With texts {H, A, B} and values {"5"}, the rows are "A+5" and "B+": a name without a value
  // still gets its line.
  for (size_t i = 1; i < texts.size(); ++i)
    text += texts[i].result() + "+" + (i - 1 < values.size() ? values[i - 1] : std::string()) + "\n";
  append(box, text);
}

// The description after the lines above it, by how the skill prints it.
engine::Routine description(engine::Handle<engine::ui::Text> box, std::shared_ptr<atk> a, std::string key,
                            bool breakLines) {
  // A skill whose print type is neither multiple nor single adds nothing.
  if (a->printT == printType::multiple) {
    // Waiting for the rows keeps the order of the text: whatever the caller appends next comes
    // below them.
    engine::Routine rows = statRows(box, a, key, breakLines);
    co_await std::move(rows);
  } else if (a->printT == printType::single) {
    const lookup single = a->printSingle(key);
    auto ready = allDone({single});
    co_await ready;
    append(box, single.result() + (breakLines ? "\n" : ""));
  }
}

// Scales the bar along x only, where 0 is empty and 1 is full.
void setFill(const engine::Handle<engine::GameObject>& fill, float x) {
  if (engine::GameObject* bar = fill.get()) bar->transform().setLocalScale({x, 1.0f, 1.0f});
}

void setText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->setText(value);
}

}  // namespace

engine::Routine canvasManager::printSkill(std::shared_ptr<atk> a) {
  // Taken before the first wait, because opening another tab changes currentInfoText while this
  // routine is suspended.
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  co_await engine::nextFrame();
  if (!a) co_return;
  const std::shared_ptr<oneSkill> g = definitionOf(*a);
  if (!g) co_return;
  // All five lookups are started before the wait, so none has to wait for another to finish.
  const lookup name = StaticTool::getLocalAsync("skill", g->skillName);
  const lookup proficiency = StaticTool::getLocalAsync("stat", "proficiency");
  const lookup realm = StaticTool::getLocalAsync("stat", StaticTool::getLvString(g->lvReq));
  const lookup lvHeader = StaticTool::getLocalAsync("stat", "lv");
  const lookup rank = StaticTool::getLocalAsync("stat", "skillpro" + std::to_string(a->proficient));
  auto ready = allDone({name, proficiency, realm, lvHeader, rank});
  co_await ready;
  // Replacing drops the text of the skill shown before. The description is started only
  // afterwards, because it appends.
  replace(box, StaticTool::coloring(name.result(), StaticTool::getStringLvColor(g->lvReq)) + "\n" +
                   levelLine(lvHeader, realm, g->lvReq) + proficiency.result() + ": " +
                   StaticTool::coloring(rank.result(), StaticTool::getStringRankColor(a->proficient)) + "\n");
  engine::Routine more = description(box, a, g->description, false);
  co_await std::move(more);
}

// Works with two objects: b is the worn skill and supplies the experience gained, while a is the
// definition's entry for b's proficiency and supplies the rank, the experience needed and the
// stats to compare.
engine::Routine canvasManager::printEquipedSkill(std::shared_ptr<atk> b) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  co_await engine::nextFrame();
  if (!b) co_return;
  const std::shared_ptr<oneSkill> g = definitionOf(*b);
  if (!g || g->skillOnLevel.empty()) co_return;
  const int levels = static_cast<int>(g->skillOnLevel.size());
  // Clamped to the levels that exist: with 3 levels, a proficiency of 5 uses index 2 and a
  // negative one uses index 0.
  const std::shared_ptr<atk> a = g->skillOnLevel[static_cast<size_t>(std::clamp(b->proficient, 0, levels - 1))];
  if (!a) co_return;
  const lookup name = StaticTool::getLocalAsync("skill", g->skillName);
  const lookup rank = StaticTool::getLocalAsync("stat", "skillpro" + std::to_string(a->proficient));
  auto named = allDone({name, rank});
  co_await named;
  replace(box, StaticTool::coloring(name.result(), StaticTool::getStringLvColor(g->lvReq)) + "-" +
                   StaticTool::coloring(rank.result(), StaticTool::getStringRankColor(a->proficient)) + "\n");
  const std::string points = stats ? std::to_string(stats->daoPoint) : std::string();

  // With 3 levels, proficiency 1 has index 2 as its next level, and proficiency 2 has none.
  const std::shared_ptr<atk> next =
      a->proficient + 1 < levels ? g->skillOnLevel[static_cast<size_t>(a->proficient + 1)] : nullptr;
  // At the last level nothing is left to learn, so the button is hidden, the progress reads "-/-"
  // and the bar is full.
  if (!next) {
    const lookup full = StaticTool::getLocalAsync("UI", "fulllv");
    auto done = allDone({full});
    co_await done;
    append(box, full.result() + "\n");
    if (engine::GameObject* learn = learnButton.get()) learn->setActive(false);
    setText(learnProgress, "-/-");
    setText(learnPoint, points);
    setFill(learnFill, 1.0f);
    co_return;
  }
  // Only the player's own menu (or a managed team member's) raises skills.
  if (engine::GameObject* learn = learnButton.get()) learn->setActive(getCurrentPanel() == 0);
  setText(learnProgress, std::to_string(b->exp) + "/" + std::to_string(a->lvupExp));
  setText(learnPoint, points);
  // 30 of 120 fills a quarter. The lower bound of 1 prevents a division by zero, and the clamp
  // keeps surplus experience from stretching the bar past its track.
  setFill(learnFill, std::clamp(static_cast<float>(b->exp) / static_cast<float>(std::max(a->lvupExp, 1)), 0.0f, 1.0f));
  const lookups headers = a->getUpgradeHeader(next.get());
  const upgradeRows rows = a->getUpgradeStats(*next);
  const lookup nextRank = StaticTool::getLocalAsync("stat", "skillpro" + std::to_string(a->proficient + 1));
  auto ranked = allDone({nextRank});
  co_await ranked;
  append(box, StaticTool::coloring(rank.result(), StaticTool::getStringRankColor(a->proficient)) +
                  StaticTool::getTextSprite("lvuparrow") +
                  StaticTool::coloring(nextRank.result(), StaticTool::getStringRankColor(a->proficient + 1)) + "\n");
  auto headed = allDone(headers);
  co_await headed;
  std::string text;
  // Headers and rows are matched by index, and the loop ends with the shorter list.
  for (size_t i = 0; i < headers.size() && i < rows.size(); ++i) {
    const auto& [now, increase] = rows[i];
    // Stats the next proficiency leaves unchanged get no line. A changed one reads like "name: 10
    // +3", with only the increase coloured.
    if (increase == "0" || increase == "0%") continue;
    text += headers[i].result() + ": " + now + StaticTool::coloring(" +" + increase, StaticTool::hpcolor) + "\n";
  }
  append(box, text);
}

engine::Routine canvasManager::printSkillBook(std::shared_ptr<SkillBook> book, bool reset) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  if (!book || !book->skill) co_return;
  const std::shared_ptr<oneSkill> skill = book->skill;
  const std::string colour = StaticTool::getStringLvColor(book->reqlv);
  const lookup skillWord = StaticTool::getLocalAsync("skill", skill->skillName);
  // The name is awaited on its own first, because the book's description is looked up with the
  // coloured name as an argument.
  auto named = allDone({skillWord});
  co_await named;
  const engine::TextArguments values{{"sname", StaticTool::coloring(skillWord.result(), colour)}};
  const lookup bookWord = StaticTool::getLocalAsync("skill", "book+");
  const lookup skillName = StaticTool::getLocalAsync("skill", skill->skillName);
  const lookup bookDescription = StaticTool::getLocalAsync("skill", "bookdes", values);
  const lookup realm = StaticTool::getLocalAsync("stat", StaticTool::getLvString(book->reqlv));
  const lookup lvHeader = StaticTool::getLocalAsync("stat", "lv");
  const lookup typeName = StaticTool::getLocalAsync("UI", typeKey(skill->type));
  auto ready = allDone({bookWord, skillName, bookDescription, realm, lvHeader, typeName});
  co_await ready;
  // Without reset the text goes under what the box already holds. Clearing only after the lookups
  // keeps the old text visible until the new one is ready.
  if (reset) replace(box, "");
  append(box, StaticTool::coloring(bookWord.result() + ": " + typeName.result() + "\n" + skillName.result(), colour) + "\n" +
                  levelLine(lvHeader, realm, book->reqlv) + bookDescription.result() + "\n");
  // The text of the skill as a learner would first hold it.
  const std::shared_ptr<atk> first = skill->getAtkByLv(0);
  // The description is printed from a clone, so the definition's own first level is not the object
  // handed to the printing routines.
  const std::shared_ptr<atk> copy = first ? first->clone() : nullptr;
  if (copy) {
    const std::shared_ptr<oneSkill> g = definitionOf(*copy);
    // Falls back to the book's own skill when the database has no definition for the copy.
    engine::Routine more = description(box, copy, g ? g->description : skill->description, true);
    co_await std::move(more);
  }
  // Started only when the skill's description is complete, so the two don't write at the same
  // time.
  engine::Routine price = printItem(book);
  co_await std::move(price);
}
