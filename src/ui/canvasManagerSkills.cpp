// The skill tabs. Tab 3 lists every skill the character knows under a kind
// filter (basic attacks, active, passive or all), with room for five more
// and never fewer than fifteen entries; choosing one shows it with its equip
// or unequip button. Tab 4 shows the worn skills in three rows (basic
// attacks, active, passive) and spends dao points on the chosen one.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "engine/core/TakeOutChildren.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "panels/notification.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/detailText.h"
#include "ui/menuPage.h"

namespace {

using detailText::allDone;
using detailText::lookup;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Two of these side by side take 676 of the list's width of 708.
constexpr Vec2 kSkillCell{338.0f, 78.0f};
constexpr float kIconSize = 62.0f;
constexpr float kSlotSize = 60.0f;
constexpr float kSlotGap = 14.0f;
// Leaves 22 between the list, which ends at 708, and the detail box.
constexpr float kDetailLeft = 730.0f;
constexpr Vec2 kDetailSize{420.0f, 360.0f};
constexpr float kBarWidth = 420.0f;
const Color kSlotBack = Color::fromBytes(34, 36, 50);
const Color kMarkColor = Color::fromBytes(120, 220, 120);
const Color kFillColor = Color::fromBytes(120, 200, 255);
const Color kFilterColor = Color::fromBytes(58, 62, 82);
// The filter buttons from the left, and the kind each sends.
constexpr int kFilterOrder[canvasManager::kSkillFilters] = {3, 0, 1, 2};
// Paired with kFilterOrder by index: "allskills" sends kind 3, "normal" 0, "active" 1 and
// "passive" 2. Reorder both together.
const char* const kFilterKeys[canvasManager::kSkillFilters] = {"allskills", "normal", "active", "passive"};

// On a stretched rect sizeDelta is relative to the parent, so twice the inset comes off each
// dimension: 4 inside a 338 by 78 entry leaves 330 by 70.
void stretchInset(GameObject& object, float by) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  rect.stretchToParent();
  rect.sizeDelta = {-2.0f * by, -2.0f * by};
}

// These images take no pointer hits, so a click on them goes to the button they decorate.
engine::ui::Image* plainImage(GameObject& object, Color colour) {
  auto* image = object.add<engine::ui::Image>();
  image->color = colour;
  image->raycastTarget = false;
  return image;
}

// A list entry: the button with its border; 0 the dark inside; 1 the icon's
// frame, its back and the icon; 2 the summary with the equipped mark last.
GameObject* skillEntry(GameObject* parent, Color border) {
  // The order in which the children are created is their index. iconOf and setSkillListAndDetail
  // find the parts by index, so a new child must not come before these.
  if (!parent) return nullptr;
  GameObject* entry = GameObject::create("skill", parent);
  engine::ui::rectOf(*entry).sizeDelta = kSkillCell;
  // The button's own image is the border: the inside covers all of it but a rim of 4.
  entry->add<engine::ui::Image>()->color = border;
  entry->add<engine::ui::Button>();
  GameObject* inside = GameObject::create("inside", entry);
  stretchInset(*inside, 4.0f);
  plainImage(*inside, Color::fromBytes(30, 32, 46));
  GameObject* frame = GameObject::create("iconFrame", entry);
  menuPage::topLeft(*frame, {8.0f, 8.0f}, {kIconSize, kIconSize});
  plainImage(*frame, Color::fromBytes(70, 74, 96));
  GameObject* back = GameObject::create("iconBack", frame);
  stretchInset(*back, 3.0f);
  plainImage(*back, kSlotBack);
  GameObject* icon = GameObject::create("icon", back);
  stretchInset(*icon, 4.0f);
  plainImage(*icon, Color(1.0f, 1.0f, 1.0f))->preserveAspect = true;
  engine::ui::Text* summary = engine::ui::createText(entry, "summary", "", 14, engine::ui::TextAnchor::middleLeft);
  // The text starts 10 to the right of the icon frame (8 + 62 + 10 = 80) and is 242 wide, so it
  // ends at 322 of 338.
  menuPage::topLeft(summary->gameObject(), {80.0f, 4.0f}, {kSkillCell.x - 96.0f, kSkillCell.y - 8.0f});
  summary->color = menuPage::kInk;
  summary->raycastTarget = false;
  // Wrapping is off so that a long name can't push the rank out of its third line.
  summary->wrap = false;
  // Has to stay the last child of the summary, where setSkillListAndDetail looks for it.
  GameObject* mark = GameObject::create("equipped", &summary->gameObject());
  engine::ui::RectTransform& markRect = engine::ui::rectOf(*mark);
  markRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  markRect.pivot = {1.0f, 1.0f};
  // Anchor and pivot are both the summary's upper right corner, so the mark reaches 8 past the
  // text area, to 330 of the entry's 338.
  markRect.anchoredPosition = {8.0f, -4.0f};
  markRect.sizeDelta = {12.0f, 12.0f};
  plainImage(*mark, kMarkColor);
  mark->setActive(false);
  return entry;
}

// A worn-skill slot: the button with its border, its back and the icon.
GameObject* skillSlot(GameObject& row, const std::string& name, Color border) {
  GameObject* slot = GameObject::create(name, &row);
  engine::ui::rectOf(*slot).sizeDelta = {kSlotSize, kSlotSize};
  slot->add<engine::ui::Image>()->color = border;
  slot->add<engine::ui::Button>();
  // The back must be the slot's first child and the icon the back's first child, since slotIcon
  // follows that path.
  GameObject* back = GameObject::create("back", slot);
  stretchInset(*back, 5.0f);
  plainImage(*back, kSlotBack);
  GameObject* icon = GameObject::create("icon", back);
  stretchInset(*icon, 3.0f);
  plainImage(*icon, Color(1.0f, 1.0f, 1.0f))->preserveAspect = true;
  // Hidden until updateEquipSkill finds a skill for this slot.
  icon->setActive(false);
  return slot;
}

// The column count equals the number of slots, so the grid stays one row. The width counts a gap
// after each slot: 4 slots give 4 * 74 = 296.
GameObject* slotRow(GameObject& page, const std::string& name, Vec2 at, int count, Color border) {
  GameObject* row = GameObject::create(name, &page);
  menuPage::topLeft(*row, at, {count * (kSlotSize + kSlotGap), kSlotSize});
  auto* layout = row->add<engine::ui::GridLayoutGroup>();
  layout->cellSize = {kSlotSize, kSlotSize};
  layout->spacing = {kSlotGap, kSlotGap};
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::fixedColumnCount;
  layout->constraintCount = count;
  for (int n = 0; n < count; ++n) skillSlot(*row, name + std::to_string(n), border);
  return row;
}

// Follows the nesting built by skillEntry: frame, back, icon. Any missing level gives null, so
// callers must check.
GameObject* iconOf(GameObject* entry) {
  GameObject* frame = entry ? entry->child(1) : nullptr;
  GameObject* back = frame ? frame->child(0) : nullptr;
  return back ? back->child(0) : nullptr;
}

// The path for worn slots, one level shorter than iconOf because they have no frame.
GameObject* slotIcon(GameObject* slot) {
  GameObject* back = slot ? slot->child(0) : nullptr;
  return back ? back->child(0) : nullptr;
}

// The learning widgets under the worn rows: the progress text over its
// bar, the dao points and the learn button (hidden until a skill shows it).
struct learnWidgets {
  engine::ui::Text* progress = nullptr;
  GameObject* fill = nullptr;
  engine::ui::Text* points = nullptr;
  GameObject* button = nullptr;
};

// Returns plain pointers to the new widgets; buildSkillPages stores them in the manager's members,
// which the detail routines and addDaoPoint use later.
learnWidgets buildLearnWidgets(GameObject& page) {
  learnWidgets made;
  menuPage::caption(page, "progressHeader", "skillprogress", {0.0f, 320.0f}, {150.0f, 28.0f});
  made.progress = menuPage::caption(page, "learnProgress", "", {150.0f, 320.0f}, {270.0f, 28.0f});
  made.progress->color = menuPage::kInk;
  GameObject* track = GameObject::create("learnTrack", &page);
  menuPage::topLeft(*track, {0.0f, 354.0f}, {kBarWidth, 18.0f});
  plainImage(*track, Color::fromBytes(40, 44, 60));
  GameObject* fill = GameObject::create("learnFill", track);
  engine::ui::RectTransform& fillRect = engine::ui::rectOf(*fill);
  fillRect.stretchToParent();
  // With the pivot on the left edge, scaling x makes the bar grow to the right. A centred pivot
  // would make it grow both ways.
  fillRect.pivot = {0.0f, 0.5f};
  plainImage(*fill, kFillColor);
  fill->transform().setLocalScale({0.0f, 1.0f, 1.0f});
  made.fill = fill;
  menuPage::caption(page, "daoHeader", "daopoint", {0.0f, 384.0f}, {150.0f, 28.0f});
  made.points = menuPage::caption(page, "learnPoint", "", {150.0f, 384.0f}, {200.0f, 28.0f});
  made.points->color = menuPage::kInk;
  engine::ui::Button* learn =
      engine::ui::createButton(&page, "learnButton", "", {160.0f, 40.0f}, Color::fromBytes(70, 96, 140));
  menuPage::topLeft(learn->gameObject(), {440.0f, 340.0f}, {160.0f, 40.0f});
  // The button's label is its first child; if it is missing, the button simply stays without text.
  if (GameObject* caption = learn->gameObject().child(0))
    if (auto* text = caption->get<engine::ui::Text>()) {
      text->fontSize = 16;
      StaticTool::setLocalOnText("UI", "daolearn", text);
    }
  learn->gameObject().setActive(false);
  made.button = &learn->gameObject();
  return made;
}

// The arguments are taken by value because the routine goes on after the loop pass that started it
// has ended. The text has three lines: kind, name in the level's colour, rank in its own.
engine::Routine writeSummary(engine::Handle<engine::ui::Text> text, lookup kind, lookup name, lookup rank,
                             std::string levelColour, std::string rankColour) {
  auto ready = allDone({kind, name, rank});
  co_await ready;
  detailText::replace(text, kind.result() + "\n" + StaticTool::coloring(name.result(), levelColour) + "\n" +
                                StaticTool::coloring(rank.result(), rankColour));
}

// Any type other than active and passive counts as basic.
const char* kindKey(atkType t) {
  switch (t) {
    case atkType::active: return "voky";
    case atkType::passive: return "tamphap";
    default: return "basic";
  }
}

// Turns the differently typed skill lists into one vector type. Empty pointers are copied too, so
// an index in the result is still the index in the source, which the worn slots depend on.
template <class List>
std::vector<std::shared_ptr<atk>> asSkills(const List& list) {
  std::vector<std::shared_ptr<atk>> out;
  out.reserve(list.size());
  for (const auto& s : list) out.push_back(s);
  return out;
}

}  // namespace

// ---- The pages ---------------------------------------------------------------------

void canvasManager::buildSkillPages(GameObject& listPage, GameObject& wornPage) {
  // The listeners hold this handle and test it on each click, so a click after the manager is gone
  // does nothing.
  const engine::Handle<canvasManager> self(this);
  GameObject* filters = GameObject::create("skillCateParent", &listPage);
  menuPage::topLeft(*filters, {0.0f, 0.0f}, {kSkillFilters * 124.0f, 36.0f});
  skillCateParent = filters;
  for (int n = 0; n < kSkillFilters; ++n) {
    // The button is named after the kind it sends, not its position: the leftmost is "filter3".
    // setSkillCate finds the button to light by this name.
    engine::ui::Button* button = engine::ui::createButton(filters, "filter" + std::to_string(kFilterOrder[n]), "",
                                                          {116.0f, 34.0f}, kFilterColor);
    menuPage::topLeft(button->gameObject(), {n * 124.0f, 0.0f}, {116.0f, 34.0f});
    if (GameObject* caption = button->gameObject().child(0))
      if (auto* text = caption->get<engine::ui::Text>()) {
        text->fontSize = 15;
        text->color = menuPage::kInk;
        StaticTool::setLocalOnText("UI", kFilterKeys[n], text);
      }
    const int kind = kFilterOrder[n];
    const engine::Handle<engine::ui::Button> handle(button);
    button->onClick.setListener(*this, [self, kind, handle] {
      canvasManager* ui = self.get();
      if (!ui) return;
      ui->setSkillCate(kind);
      ui->changeSelectHeader(handle.get(), 1);
    });
    if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
  }
  menuPage::caption(listPage, "filterKey", "skillfilterkey", {kSkillFilters * 124.0f + 8.0f, 0.0f}, {200.0f, 36.0f}, 14);
  skillInventory = menuPage::scrollList(listPage, "skillInventory", {0.0f, 44.0f}, {708.0f, 436.0f}, kSkillCell, 2);
  skillInfoText = menuPage::textBox(listPage, "skillInfo", {kDetailLeft, 0.0f}, kDetailSize, 17);
  // Copied into a local so that the stored factory carries the colour itself and needs no pointer
  // to the manager.
  const Color border = InfNormalColor;
  skillPre = [border](GameObject* parent) { return skillEntry(parent, border); };

  // The worn skills, a row each, and the learning widgets under them.
  menuPage::caption(wornPage, "normalHeader", "normal", {0.0f, 0.0f}, {400.0f, 28.0f});
  // Each row repeats a step of 104: the header at 0, 104 and 208, with its slots 32 below it.
  skillequipednormal = slotRow(wornPage, "skillequipednormal", {0.0f, 32.0f}, StaticTool::equipedNormalSkillNum,
                               equipDefaultSkillColor);
  menuPage::caption(wornPage, "activeHeader", "active", {0.0f, 104.0f}, {400.0f, 28.0f});
  skillequipedactive = slotRow(wornPage, "skillequipedactive", {0.0f, 136.0f}, StaticTool::equipedActiveSkillNum,
                               equipDefaultSkillColor);
  menuPage::caption(wornPage, "passiveHeader", "passive", {0.0f, 208.0f}, {400.0f, 28.0f});
  skillequipedpassive = slotRow(wornPage, "skillequipedpassive", {0.0f, 240.0f}, StaticTool::equipedPassiveSkillNum,
                                equipDefaultSkillColor);

  const learnWidgets learning = buildLearnWidgets(wornPage);
  learnProgress = learning.progress;
  learnFill = learning.fill;
  learnPoint = learning.points;
  learnButton = learning.button;
  auto* learn = learning.button->get<engine::ui::Button>();
  learn->onClick.setListener(*this, [self] {
    if (canvasManager* ui = self.get()) ui->addDaoPoint();
  });
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*learn);
  // Has the same position and size as the detail box of tab 3, on the other page.
  equipedSkillUpgrade = menuPage::textBox(wornPage, "equipedSkillUpgrade", {kDetailLeft, 0.0f}, kDetailSize, 17);
}

// ---- Tab 3 -------------------------------------------------------------------------------

void canvasManager::setSKILLINV() {
  // The box and the container are set first, because the filter, the list and the detail routines
  // all work on whatever is current.
  currentInfoText = skillInfoText;
  currentContainer = skillInventory;
  setDefaultInfo();
  if (!stats) return;
  // The sorted skills are kept in skillInv, and changing the filter reads only that list. A newly
  // learned skill appears after the next call of this method.
  setSkillInv(asSkills(*stats->skillinv.sortedList()));
  // A redraw after an action keeps the filter the player chose.
  setSkillCate(oldOb ? currentSkillPanel : 3);
}

void canvasManager::setSkillInv(std::vector<std::shared_ptr<atk>> skilliv) { skillInv = std::move(skilliv); }

// 0, 1 and 2 select one kind and any other index shows all. The old entries are removed before the
// new ones are made, so the two lists don't mix.
void canvasManager::setSkillCate(int index) {
  currentSkillPanel = index;
  engine::takeOutChildren(currentContainer.get());
  std::vector<std::shared_ptr<atk>> shown;
  for (const std::shared_ptr<atk>& s : skillInv) {
    if (!s) continue;
    const bool fits = index == 0   ? s->type == atkType::normal
                      : index == 1 ? s->type == atkType::active
                      : index == 2 ? s->type == atkType::passive
                                   : true;
    if (fits) shown.push_back(s);
  }
  // The filter's button is lit.
  if (GameObject* filters = skillCateParent.get())
    if (GameObject* lit = filters->findChild("filter" + std::to_string(index < 0 || index > 2 ? 3 : index)))
      changeSelectHeader(lit->get<engine::ui::Button>(), 1);
  // Called even when no skill fits, because it also fills the list with empty entries and clears
  // the detail.
  setSkillListAndDetail(SelectedSpriteType::field, shown);
}

void canvasManager::nextSkillCate() {
  // All, basic, active, passive, all again: the order of the buttons.
  const int at = currentSkillPanel < 0 || currentSkillPanel > 2 ? 0 : currentSkillPanel + 1;
  // From all (3) the position is 0, so the next is kFilterOrder[1] = 0, basic. From passive (2)
  // the position is 3, and the remainder wraps it to 0, which is all again.
  setSkillCate(kFilterOrder[(at + 1) % kSkillFilters]);
}

// Builds the entries and then picks the skill to show: the first one, or the one shown before if
// it is still in the list. If no entry holds a skill, the detail is cleared.
void canvasManager::setSkillListAndDetail(SelectedSpriteType st, const std::vector<std::shared_ptr<atk>>& sList) {
  GameObject* list = currentContainer.get();
  if (!list || !skillPre) return;
  everythingDatabase* db = everythingDatabase::i;
  const int count = static_cast<int>(sList.size());
  // With the default of 15, 4 skills give 15 entries and 12 give 17.
  const int entries = std::max(StaticTool::defaultTaskSlot, count + 5);
  const engine::Handle<canvasManager> self(this);
  GameObject* firstEntry = nullptr;
  GameObject* again = nullptr;
  std::shared_ptr<atk> firstSkill, againSkill;
  for (int k = 0; k < entries; ++k) {
    GameObject* entry = skillPre(list);
    if (!entry) continue;
    entry->name = "skill" + std::to_string(k);
    GameObject* icon = iconOf(entry);
    GameObject* summary = entry->child(2);
    auto* text = summary ? summary->get<engine::ui::Text>() : nullptr;
    GameObject* mark = summary && summary->childCount() > 0 ? summary->child(summary->childCount() - 1) : nullptr;
    auto* button = entry->get<engine::ui::Button>();
    const std::shared_ptr<atk> skill = k < count ? sList[static_cast<size_t>(k)] : nullptr;
    // Entries past the last skill are only placeholders. They get no listener and can't become the
    // first or the repeated choice.
    if (!skill) {
      if (icon) icon->setActive(false);
      if (button) button->onClick.removeAllListeners();
      if (text) text->setText("-----\n-----\n-----");
      if (mark) mark->setActive(false);
      continue;
    }
    // Without a definition the skill's own name and required level are used, and the icon stays
    // hidden.
    const std::shared_ptr<oneSkill> definition = db ? db->getOneSkill(*skill) : nullptr;
    if (mark) mark->setActive(skill->equiped);
    if (icon) {
      auto* image = icon->get<engine::ui::Image>();
      if (image && definition) image->sprite = definition->icon;
      icon->setActive(definition && definition->icon);
    }
    const engine::Handle<GameObject> held(entry);
    if (button) {
      // The listener shares ownership of the skill, so it stays valid even if the character loses
      // it. The entry is held by a handle, since a redraw may remove it.
      button->onClick.setListener(*this, [self, skill, held, st] {
        if (canvasManager* ui = self.get()) ui->printINFO(skill, held.get(), st, true);
      });
      if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
    }
    if (text) {
      const int lvReq = definition ? definition->lvReq : skill->lvReq;
      // Each entry has its own routine, so the list is there at once and each text appears when
      // its lookups are done.
      startRoutine(writeSummary(engine::Handle<engine::ui::Text>(text), StaticTool::getLocalAsync("stat", kindKey(skill->type)),
                                StaticTool::getLocalAsync("skill", definition ? definition->skillName : skill->skillName),
                                StaticTool::getLocalAsync("stat", "skillpro" + std::to_string(skill->proficient)),
                                StaticTool::getStringLvColor(lvReq), StaticTool::getStringRankColor(skill->proficient)),
                   "skillSummary");
    }
    if (!firstEntry) firstEntry = entry, firstSkill = skill;
    // Compares the objects themselves, not their names: another copy of the same skill does not
    // count as the one shown before.
    if (oldOb && oldOb.get() == skill.get()) again = entry, againSkill = skill;
  }
  // The skill shown before is printed after the first one, so it has the last word.
  if (firstEntry) printINFO(firstSkill, firstEntry, st, true);
  if (again) printINFO(againSkill, again, st, true);
  if (firstEntry) return;
  // Nothing of the skill shown before stays: not its text, not its buttons.
  stopDetailText();
  disablePanelButtons(kDetailOffset);
  setDefaultInfo();
}

// ---- Tab 4 -------------------------------------------------------------------------------

std::vector<std::shared_ptr<atk>> canvasManager::equippedRow(int row) const {
  // Without a character each row is an empty list, and the slots are then drawn empty.
  if (!stats) return {};
  switch (row) {
    case 0: return asSkills(stats->equipednormalatk);
    case 1: return asSkills(stats->equipedactiveskill);
    default: return asSkills(stats->equipedpassiveskill);
  }
}

// The learning widgets are set to their blank state before a skill is displayed, because
// printEquipedSkill fills them for the chosen one. "--/--" therefore means nothing is chosen,
// while "-/-" marks a full skill.
void canvasManager::setSKILLEQU() {
  currentInfoText = equipedSkillUpgrade;
  setDefaultInfo();
  updateAllEquipSkill();
  if (GameObject* fill = learnFill.get()) fill->transform().setLocalScale({0.0f, 1.0f, 1.0f});
  if (engine::ui::Text* t = learnProgress.get()) t->setText("--/--");
  if (engine::ui::Text* t = learnPoint.get()) t->setText(stats ? std::to_string(stats->daoPoint) : std::string());
  if (GameObject* learn = learnButton.get()) learn->setActive(false);
  // Only the basic attacks ask for their first slot to be shown; the other rows show a skill only
  // if it was the one chosen before.
  displayequipedSkill(SelectedSpriteType::circle, skillequipednormal.get(), equippedRow(0), true);
  displayequipedSkill(SelectedSpriteType::circle, skillequipedactive.get(), equippedRow(1), false);
  displayequipedSkill(SelectedSpriteType::circle, skillequipedpassive.get(), equippedRow(2), false);
}

// Slot i shows the skill at index i. Slots past the end of the list, or with an empty pointer,
// hide their icon; skills past the last slot are not drawn.
void canvasManager::updateEquipSkill(const std::vector<std::shared_ptr<atk>>& a, GameObject* parent) {
  if (!parent) return;
  everythingDatabase* db = everythingDatabase::i;
  for (int i = 0; i < parent->childCount(); ++i) {
    GameObject* icon = slotIcon(parent->child(i));
    if (!icon) continue;
    const std::shared_ptr<atk> skill = i < static_cast<int>(a.size()) ? a[static_cast<size_t>(i)] : nullptr;
    if (!skill) {
      icon->setActive(false);
      continue;
    }
    if (auto* image = icon->get<engine::ui::Image>()) image->sprite = db ? db->getSkillSprite(*skill) : nullptr;
    icon->setActive(true);
  }
}

void canvasManager::updateAllEquipSkill() {
  updateEquipSkill(equippedRow(1), skillequipedactive.get());
  updateEquipSkill(equippedRow(2), skillequipedpassive.get());
  updateEquipSkill(equippedRow(0), skillequipednormal.get());
}

// Connects each slot of a row to its skill. With display set, the first slot is shown at once, and
// the skill chosen before is shown again after the loop if it is in this row.
void canvasManager::displayequipedSkill(SelectedSpriteType st, GameObject* targetContainer,
                                        const std::vector<std::shared_ptr<atk>>& equipedSList, bool display) {
  if (!targetContainer) return;
  const engine::Handle<canvasManager> self(this);
  GameObject* again = nullptr;
  std::shared_ptr<atk> againSkill;
  for (int i = 0; i < targetContainer->childCount(); ++i) {
    GameObject* entry = targetContainer->child(i);
    const std::shared_ptr<atk> skill =
        i < static_cast<int>(equipedSList.size()) ? equipedSList[static_cast<size_t>(i)] : nullptr;
    if (auto* button = entry->get<engine::ui::Button>()) {
      const engine::Handle<GameObject> held(entry);
      // Empty slots get a listener too, since clicking one has to clear the detail.
      button->onClick.setListener(*this, [self, skill, held, st] {
        canvasManager* ui = self.get();
        // Goes on only when printINFO returned false and the slot is empty. For a slot with a
        // skill the detail is left as it is.
        if (!ui || ui->printINFO(skill, held.get(), st, true) || skill) return;
        // An empty slot shows nothing of the skill chosen before.
        ui->setDefaultInfo();
        if (engine::GameObject* learn = ui->learnButton.get()) learn->setActive(false);
      });
      if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
    }
    if (i == 0 && display) printINFO(skill, entry, st, true);
    if (skill && oldOb && oldOb.get() == skill.get()) again = entry, againSkill = skill;
  }
  if (again) printINFO(againSkill, again, st, true);
}

// ---- Dao points --------------------------------------------------------------------------

void canvasManager::addDaoPoint() {
  // Ignores clicks until daoSpent has finished the previous spend.
  if (inAddingDao) return;
  const std::shared_ptr<atk> skill = onSpotSkill;
  CharacterControllerv1* c = control.get();
  if (!skill || !stats) return;
  if (stats->daoPoint <= 0) {
    setNote([](notification& n) { n.setInform("notenoughdao"); });
    return;
  }
  const std::int64_t current = skill->exp;
  const std::int64_t lvup = skill->lvupExp;
  // Spends no more than the skill can still take: with 10 points and 30 of 35 experience the
  // amount is 5, with 3 points it is 3.
  const std::int64_t amount = std::min<std::int64_t>(stats->daoPoint, lvup - current);
  // A skill with nothing left to fill (its last level) takes nothing.
  if (amount <= 0) return;
  // Set only after the checks above, since from here on daoSpent is sure to be started and clears
  // it again.
  inAddingDao = true;
  // The points are deducted by passing a negative amount.
  stats->takeSkillPoint(-static_cast<int>(amount));
  // Makes the redraw choose this skill again. If the upgrade returns a new object, that one takes
  // its place, because displayequipedSkill compares by object.
  oldOb = skill;
  if (skill->takeExp(amount)) {
    std::shared_ptr<atk> upgraded = c ? c->upgradeSkill(skill) : nullptr;
    if (upgraded) oldOb = upgraded;
  }
  // Uses the experience read before the spend, so a completed level shows a full bar: 30 + 5 of 35
  // gives 1, whatever the upgrade did to the skill's own count.
  const float fill = static_cast<float>(current + amount) / static_cast<float>(std::max<std::int64_t>(lvup, 1));
  daoCo_ = startRoutine(daoSpent(fill), "addDaoPoint");
}

// Finishes the spend a frame later. The redraw happens only if the worn tab is still open, but the
// bar and the lock are dealt with on either path.
engine::Routine canvasManager::daoSpent(float fill) {
  co_await engine::nextFrame();
  if (currentTab == 4) {
    setSKILLEQU();
    // The bar ends where the spend took it, once the detail is written.
    co_await engine::until([this] { return !detailTextRunning(); });
  }
  if (GameObject* bar = learnFill.get()) bar->transform().setLocalScale({fill, 1.0f, 1.0f});
  // Released last, so no new spend can start while the redraw is still running.
  inAddingDao = false;
}

// ---- The router's helpers ------------------------------------------------------------------

GameObject* canvasManager::tabActionButton() const {
  // Only tabs 0 and 4 have an action button; on the others the result is null.
  GameObject* button = nullptr;
  if (currentTab == 0) {
    GameObject* column = baseAttributeParent.get();
    // The button comes right after the attribute rows, which take the indices 0 to kBaseAttributes
    // - 1.
    button = column ? column->child(kBaseAttributes) : nullptr;
  } else if (currentTab == 4) {
    button = learnButton.get();
  }
  // A button that exists but is hidden, itself or through a parent, counts as none, so the caller
  // can't press something the player doesn't see.
  return button && button->activeInHierarchy() ? button : nullptr;
}
