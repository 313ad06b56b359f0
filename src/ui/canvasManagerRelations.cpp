// The relationship tab: the shown character's own entry and, in three
// columns, the characters it is related to (family, friends, enemies).
// Choosing one shows it in the detail box with "showway"; the tooltip says
// the map where that character is now.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/core/TakeOutChildren.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/characterRecords.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolPrint.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kColumnWidth = 226.0f;
// Three columns and two gaps take 3 * 226 + 2 * 6 = 690, which leaves 20 before the detail box at
// 710.
constexpr float kColumnGap = 6.0f;
constexpr Vec2 kCell{212.0f, 46.0f};

}  // namespace

// Hostility outranks kinship, and kinship outranks points: a hostile sibling goes to the enemies,
// while a sibling at -10 who isn't hostile stays with the family.
canvasManager::relationColumn canvasManager::columnOf(const relationship& r) {
  if (r.hostile) return relationColumn::enemies;
  switch (r.getType()) {
    case relationshipType::parent:
    case relationshipType::lover:
    case relationshipType::children:
    case relationshipType::sibling: return relationColumn::family;
    default: break;
  }
  // For all other types the sign decides: -1 is an enemy, while 0 counts as a friend.
  return r.relationshipPoint < 0 ? relationColumn::enemies : relationColumn::friends;
}

// Level 0 stands for a map without a level and gives the bare name. Level 12 gives "Lv 12 " and
// the name, in that level's colour.
std::string canvasManager::mapTooltip(const std::string& nowIn, const std::string& name, int level) {
  if (level == 0) return nowIn + ": " + name;
  return nowIn + ": " + StaticTool::coloring("Lv " + std::to_string(level) + " " + name, StaticTool::getStringLvColor(level));
}

void canvasManager::buildRelationPage(GameObject& page) {
  relationshipPre = [](GameObject* parent) { return menuPage::entry(parent, kCell); };
  // The own entry's text ends in a line break: room for two lines.
  GameObject* self = menuPage::entry(&page, {3.0f * kColumnWidth + 2.0f * kColumnGap, 50.0f});
  menuPage::topLeft(*self, {0.0f, 0.0f}, {3.0f * kColumnWidth + 2.0f * kColumnGap, 50.0f});
  self->name = "selfRelationship";
  // The own entry is for display only, so its button can't be pressed.
  if (auto* button = self->get<engine::ui::Button>()) button->interactable = false;
  if (engine::ui::Text* text = menuPage::entryText(*self)) text->fontSize = 16;
  selfRelationship = self;
  const char* captions[3] = {"relfamily", "relfriends", "relenemies"};
  // Captions and handles are paired by index, and setRELATIONSHIP lists the columns in the same
  // order. The columns start at x = 0, 232 and 464.
  engine::Handle<GameObject>* columns[3] = {&famiInv, &friendInv, &enemyInv};
  for (int c = 0; c < 3; ++c) {
    const float x = static_cast<float>(c) * (kColumnWidth + kColumnGap);
    menuPage::caption(page, std::string(captions[c]) + "Caption", captions[c], {x, 56.0f}, {kColumnWidth, 24.0f});
    *columns[c] = menuPage::scrollList(page, captions[c], {x, 84.0f}, {kColumnWidth, 282.0f}, kCell, 1);
  }
  relationInfoText = menuPage::textBox(page, "relationInfo", {710.0f, 0.0f}, {430.0f, 360.0f}, 17);
}

// The points are the owner's towards the target, while the text describes the target. An empty
// slot is ignored.
void canvasManager::setCharSlot(GameObject* reSlot, const CharacterStats& owner, const CharacterStats& target) {
  engine::ui::Text* text = reSlot ? menuPage::entryText(*reSlot) : nullptr;
  if (text) StaticTool::charRelationShipToString(text, target, owner.getRelationshipPointOf(target));
}

// Points the detail text at this tab's box and empties the columns before the check for a
// character, so without one no old entries stay behind.
void canvasManager::setRELATIONSHIP() {
  currentInfoText = relationInfoText;
  if (engine::ui::Text* box = relationInfoText.get()) box->setText("");
  engine::takeOutChildren(famiInv.get());
  engine::takeOutChildren(friendInv.get());
  engine::takeOutChildren(enemyInv.get());
  if (!stats) return;
  if (GameObject* self = selfRelationship.get())
    if (engine::ui::Text* text = menuPage::entryText(*self))
      text->setText("Lv: " + std::to_string(stats->lv) + " " + stats->characterName + "\n");
  // Indexed with the value columnOf returns, so this order has to match the values of
  // relationColumn.
  GameObject* columns[3] = {famiInv.get(), friendInv.get(), enemyInv.get()};
  const engine::Handle<canvasManager> handle(this);
  for (const relationship& r : stats->getRelationshipInfo()) {
    GameObject* column = columns[static_cast<int>(columnOf(r))];
    GameObject* entry = relationshipPre && column ? relationshipPre(column) : nullptr;
    if (!entry) continue;
    // The related character can be missing; its line then shows "?" with the points.
    const std::shared_ptr<CharacterStats> other = r.getStats();
    if (engine::ui::Text* text = menuPage::entryText(*entry)) {
      if (other)
        StaticTool::charRelationShipToString(text, *other, r.relationshipPoint);
      else
        text->setText(StaticTool::relationLine("?", r.relationshipPoint));
    }
    // The listener keeps its own copy of the relation, because r refers to an element of the list
    // being walked and the click comes later.
    const auto shown = std::make_shared<const relationship>(r);
    const engine::Handle<GameObject> self(entry);
    if (auto* button = entry->get<engine::ui::Button>())
      button->onClick.setListener(*this, [handle, shown, self] {
        if (canvasManager* ui = handle.get()) ui->printINFO(shown, self.get(), SelectedSpriteType::field, true);
      });
  }
  for (GameObject* column : columns)
    if (column) StaticTool::resetScrollRect(*column);
}

// Gives the entries column by column, family first. Inactive ones and those already being
// destroyed are left out, so entries just removed by a redraw don't count.
std::vector<GameObject*> canvasManager::relationEntries() const {
  std::vector<GameObject*> entries;
  for (const auto* column : {&famiInv, &friendInv, &enemyInv})
    if (GameObject* list = column->get())
      for (int n = 0; n < list->childCount(); ++n)
        if (GameObject* entry = list->child(n); entry->activeSelf() && !entry->isDestroying()) entries.push_back(entry);
  return entries;
}
