// The history tab (the life story of the character shown) and the merit tab
// (the player's merit of this life and of all lives, each with its rank,
// the merit lines and the way into rebirth).

#include <cstdint>
#include <memory>
#include <string>

#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/everythingDatabase.h"
#include "model/PlayerMerit.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/detailText.h"
#include "ui/menuPage.h"

namespace {

using detailText::allDone;
using detailText::lookup;
using engine::GameObject;

// Creates the texts of two menu tabs and fills them from lookups that finish later. setHISTORY
// clears its text and writes the story in a callback, while setMERIT starts the routine
// meritTexts, which fills three texts in turn and then adds the rebirth button. The button leads
// through a yes/no note to tryReborn, which checks the level. Since the menu can vanish during a
// wait, the callbacks and the routine hold handles and look the objects up again before writing.
std::string meritFigure(std::int64_t amount) { return StaticTool::numBeautify(static_cast<float>(amount), 4); }

lookup rankName(std::int64_t amount) {
  return StaticTool::getLocalAsync("UI", StaticTool::getLocalizedMeritRank(StaticTool::getMeritStateRank(amount)));
}

// Uses the same rank number as rankName, so the name and its colour cannot disagree.
std::string rankColour(std::int64_t amount) { return StaticTool::getStringRankColor(StaticTool::getMeritStateRank(amount)); }

}  // namespace

void canvasManager::buildMeritPages(GameObject& historyPage, GameObject& meritPage) {
  historyGui = menuPage::textBox(historyPage, "historyGui", {0.0f, 0.0f}, {1140.0f, 360.0f}, 16);
  currentMeritTxt = menuPage::caption(meritPage, "currentMeritTxt", "", {0.0f, 0.0f}, {690.0f, 30.0f}, 19);
  currentMeritTxt->color = menuPage::kInk;
  allMeritTxt = menuPage::caption(meritPage, "allMeritTxt", "", {0.0f, 36.0f}, {690.0f, 30.0f}, 19);
  allMeritTxt->color = menuPage::kInk;
  merit = menuPage::textBox(meritPage, "meritLines", {0.0f, 78.0f}, {1140.0f, 282.0f}, 16);
}

void canvasManager::setHISTORY() {
  const engine::Handle<engine::ui::Text> box = historyGui;
  // Emptied before the stats check, so the story of the character shown earlier does not stay
  // while the new one loads or when there is none.
  if (engine::ui::Text* t = box.get()) t->setText("");
  if (!stats) return;
  stats->printHistory().onCompleted(*this, [box](const engine::AsyncOperation<std::string>& done) {
    // A failed load counts as an empty story.
    std::string shown = done.failed() ? std::string() : done.result();
    // The font has no tab: a line's indent is four spaces.
    for (size_t at = shown.find('\t'); at != std::string::npos; at = shown.find('\t', at)) shown.replace(at, 1, "    ");
    if (engine::ui::Text* t = box.get()) t->setText(shown);
  });
}

namespace {

// The player is held by a shared pointer for the whole run, the menu only by a handle. After a
// wait the menu is fetched anew, and the routine ends if it is gone.
engine::Routine meritTexts(engine::Handle<canvasManager> ui, std::shared_ptr<PlayerStats> player) {
  const std::int64_t current = player->Merit ? player->Merit->getTotalMerit(player->properties) : 0;
  const lookup total = StaticTool::getLocalAsync("UI", "totalmerit");
  const lookup currentRank = rankName(current);
  auto first = allDone({total, currentRank});
  co_await first;
  canvasManager* menu = ui.get();
  if (!menu) co_return;
  detailText::replace(menu->currentMeritTxt, total.result() + " " + meritFigure(current) + "(" +
                                                 StaticTool::coloring(currentRank.result(), rankColour(current)) + ")");
  const std::int64_t all = player->ownmerit;
  const lookup allWord = StaticTool::getLocalAsync("UI", "allmerit");
  const lookup allRank = rankName(all);
  auto second = allDone({allWord, allRank});
  co_await second;
  menu = ui.get();
  if (!menu) co_return;
  detailText::replace(menu->allMeritTxt, StaticTool::coloring(allWord.result(), StaticTool::getStringRankColor(4)) + ": " +
                                             meritFigure(all) + "(" + StaticTool::coloring(allRank.result(), rankColour(all)) + ")");
  // Without a Merit object the lookup is completed by hand with an empty text, so both cases run
  // through the same wait below.
  lookup lines;
  if (player->Merit)
    lines = player->Merit->print(player->properties);
  else
    lines.complete("");
  auto third = allDone({lines});
  co_await third;
  std::string shown = lines.failed() ? std::string() : lines.result();
  // Reached with a failed lookup, with no Merit object and with no lines to show; in each case a
  // hint takes the place of the list.
  if (shown.empty()) {
    const lookup none = StaticTool::getLocalAsync("UI", "killordefendformerit");
    auto fourth = allDone({none});
    co_await fourth;
    shown = none.result();
  }
  menu = ui.get();
  if (!menu) co_return;
  detailText::replace(menu->merit, shown);
  // Comes last, so the way into rebirth appears only once all three texts are written. The press
  // itself only opens a question; tryReborn runs on its answer.
  menu->enablePanelButton(2, "reborn", [ui] {
    canvasManager* m = ui.get();
    if (!m) return;
    m->setNote([ui](notification& note) {
      note.SetLocalYesNo("surereborn", [ui] {
        if (canvasManager* again = ui.get()) again->tryReborn();
      });
    });
  }, canvasManager::kDetailOffset);
}

}  // namespace

void canvasManager::setMERIT() {
  // A run still waiting for words would otherwise write an earlier character's figures into the
  // cleared texts.
  meritCo_.stop();
  for (const auto* text : {&currentMeritTxt, &allMeritTxt, &merit})
    if (engine::ui::Text* t = text->get()) t->setText("");
  // The cast gives null for a character who is not a PlayerStats, and the tab then stays blank.
  const std::shared_ptr<PlayerStats> player = std::dynamic_pointer_cast<PlayerStats>(stats);
  if (!player) return;
  meritCo_ = startRoutine(meritTexts(engine::Handle<canvasManager>(this), player), "setMERIT");
}

void canvasManager::tryReborn() {
  // Read before the menu closes, so closing cannot affect the check. No stats count as level 0 and
  // are refused; a level equal to kRebornLevel is enough.
  const int level = stats ? stats->lv : 0;
  // The menu closes first: closing it after the rebirth panel opened would
  // give the screen back under that panel.
  closeCharUI();
  if (level < kRebornLevel) {
    setNote([](notification& note) { note.setInform("needlv40"); });
    return;
  }
  if (everythingDatabase* db = everythingDatabase::i) db->enterReincarnation();
}
