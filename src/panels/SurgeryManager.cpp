/*
 * Edits a copy of the player's looks and sells the difference. openDependency loads currentBody
 * and targetBody alike; the row buttons and the arrow keys call nextSurgeryEntry, which changes
 * targetBody and the preview card, then has updatePriceEntries recompute totalPrice from the two
 * bodies and showConfirm switch the confirm button. confirmSurgery runs once to ask and once to
 * pay, and afterwards both bodies are equal again. The per-row arrays are indexed by category + 1,
 * since the gender category is -1.
 */
#include "panels/SurgeryManager.h"

#include <algorithm>
#include <utility>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/charForShow.h"
#include "game/everythingDatabase.h"
#include "panels/keyedChoices.h"
#include "panels/notification.h"
#include "panels/dimmedBox.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"

namespace {

constexpr const char* kFaceRoot = "MAINSPRITESHEET/Official/";
constexpr int kBack = 0, kConfirm = 1;
// One row for each category from kGender (-1) to kAccessory (2); it has to agree with the size of
// the four-element row arrays.
constexpr int kRows = 4;
constexpr engine::Vec2 kBoxSize{1000.0f, 540.0f};
constexpr engine::Vec2 kCardSize{230.0f, 300.0f};
constexpr engine::Vec2 kArrowSize{44.0f, 40.0f};
constexpr engine::Vec2 kButtonSize{170.0f, 48.0f};
constexpr float kRowsLeft = 300.0f;
constexpr float kRowsTop = 90.0f;
constexpr float kRowStep = 70.0f;
const engine::Color kRowColor = engine::Color::fromBytes(40, 42, 58, 255);
const engine::Color kLitRowColor = engine::Color::fromBytes(86, 70, 40, 255);
const engine::Color kArrowColor = engine::Color::fromBytes(70, 96, 140);

// 1 is male and every other value counts as female, the same test the rest of the panel uses.
std::string genderFolder(int gender) { return gender == 1 ? "Male" : "Female"; }
// Meant for the face categories only: anything other than 0 and 1, kGender included, yields
// "Aces".
const char* partFolder(int category) { return category == 0 ? "Eyes" : category == 1 ? "Hair" : "Aces"; }
const char* rowKey(int category) {
  switch (category) {
    case SurgeryManager::kGender: return "gender";
    case SurgeryManager::kEyes: return "eyes";
    case SurgeryManager::kHair: return "hair";
    default: return "accessory";
  }
}
// Gives a pointer into the given body so that the caller can write the part in place. Gender has
// no entry and yields null, while valueOf falls back to gender for it.
std::int32_t* partOf(bodyTraits& b, int category) {
  switch (category) {
    case 0: return &b.eyes;
    case 1: return &b.hair;
    case 2: return &b.acces;
    default: return nullptr;
  }
}
std::int32_t valueOf(const bodyTraits& b, int category) {
  switch (category) {
    case 0: return b.eyes;
    case 1: return b.hair;
    case 2: return b.acces;
    default: return b.gender;
  }
}

// For display only, because the amount passes through a float; comparing and paying use the 64-bit
// value.
std::string goldText(std::int64_t amount) {
  return StaticTool::coloring(StaticTool::numBeautify(static_cast<float>(amount), 4), StaticTool::goldColor) +
         StaticTool::getTextSprite("gold");
}

}  // namespace

// ---- Prices ---------------------------------------------------------------------------

bool SurgeryManager::charged(const bodyTraits& current, const bodyTraits& target, int category) {
  // Part numbers are indexes into the folder of one gender, so equal numbers under different
  // genders are different parts. Eyes 2 for gender 1 against eyes 2 for gender 0 is therefore
  // charged.
  if (current.gender != target.gender) return true;
  if (category == kGender) return false;
  return valueOf(current, category) != valueOf(target, category);
}

// Adds surgeryPrice[c + 1] for each charged category. With only the hair (1) changed the total is
// surgeryPrice[2]; with the gender changed it is the sum of entries 0 to 3, whatever the parts
// are.
std::int64_t SurgeryManager::priceOf(const bodyTraits& current, const bodyTraits& target) {
  std::int64_t total = 0;
  for (int c = kGender; c <= kAccessory; ++c)
    if (charged(current, target, c)) total += StaticTool::surgeryPrice[static_cast<size_t>(c + 1)];
  return total;
}

// Keeps the names directly under the part's folder: "x" stays, "x/y" lies deeper and is dropped.
// The stored part number is an index into this list, so its order decides which face a number
// means.
std::vector<std::string> SurgeryManager::choicesOf(int gender, int category) {
  const std::string folder = kFaceRoot + genderFolder(gender) + "/Head/" + partFolder(category) + "/";
  std::vector<std::string> names;
  for (const std::string& path : engine::SpriteLibrary::shared().pathsUnder(folder)) {
    const std::string name = path.substr(folder.size());
    if (!name.empty() && name.find('/') == std::string::npos) names.push_back(name);
  }
  return names;
}

// ---- Opening and the choices -----------------------------------------------------------

void SurgeryManager::openDependency(const std::vector<shopItem>& /*shop*/) {
  // Without a player, stats or canvas the panel is left unfilled. A player without an appearance
  // starts from a default bodyTraits.
  PlayerControllerv4* p = player.get();
  canvasManager* ui = canvas.get();
  if (!p || !p->stats || !ui) return;
  currentBody = p->stats->appearance ? *p->stats->appearance : bodyTraits();
  // Equal bodies make the price zero, so the refresh at the end marks all rows "current" and keeps
  // confirm off.
  targetBody = currentBody;
  if (charForShow* card = playerForshow.get()) {
    card->Head = everythingDatabase::getHead(currentBody.gender == 1);
    card->disPlayChar(currentBody);
    card->setOnSelected();
  }
  ui->setButtonParent(buttonParent.get());
  const engine::Handle<SurgeryManager> self(this);
  ui->enablePanelButton(kBack, "back", [self] {
    if (SurgeryManager* s = self.get()) s->closeDependency();
  }, 0);
  ui->disablePanalButton(kConfirm, 0);
  for (int c = kGender; c <= kAccessory; ++c) showValue(c);
  if (engine::ui::Text* gold = playerGoldTxt.get()) gold->setText(goldText(p->stats->getGold()));
  // Goes through every row, whichever category is passed, and needs both bodies set by then.
  updatePriceEntries(kGender, true);
  lightRow();
}

void SurgeryManager::showValue(int category) {
  engine::ui::Text* shown = clothEntries[static_cast<size_t>(category + 1)].get();
  if (!shown) return;
  if (category == kGender)
    StaticTool::setLocalOnText("UI", targetBody.gender == 1 ? "male" : "female", shown);
  else
    shown->setText(std::to_string(valueOf(targetBody, category)));
}

// A value of -1 means "move by step"; any other value is taken as an index and clamped to the
// list. The gender row ignores both arguments and just toggles, so its two arrows do the same.
void SurgeryManager::nextSurgeryEntry(int category, int step, int value) {
  if (category == kGender) {
    targetBody.gender = targetBody.gender == 1 ? 0 : 1;
    // Armour and trousers levels are shown only under the gender the player has now; the other
    // gender is previewed with level 0. Toggling back brings the levels back but not the face:
    // eyes that were 3 are 0 after two toggles, and so still charged.
    const bool same = targetBody.gender == currentBody.gender;
    if (charForShow* card = playerForshow.get()) {
      card->Head = everythingDatabase::getHead(targetBody.gender == 1);
      card->changeCloth(targetBody.gender, same ? currentBody.armorLv : 0, same ? currentBody.pantsLv : 0,
                        currentBody.swordLv);
    }
    // The face starts over from the first choices of the gender's folders.
    for (int c = kEyes; c <= kAccessory; ++c) nextSurgeryEntry(c, 0, 0);
    showValue(kGender);
    // The calls for the single parts priced their own rows; this pass also settles the gender row
    // and the total.
    updatePriceEntries(kGender, true);
    return;
  }
  std::int32_t* part = partOf(targetBody, category);
  if (!part) return;
  // Looks in the folder of the target's gender, which the gender branch has already switched
  // before it calls back in here for the parts.
  const std::vector<std::string> choices = choicesOf(targetBody.gender, category);
  // The step below wraps at both ends. With 5 choices, part 0 and step -1 it computes ((-1 % 5) +
  // 5) % 5 = 4, where the added count makes up for the negative remainder in C++; part 4 with step
  // 1 gives 0.
  const int count = static_cast<int>(choices.size());
  // Leaves the part as it is; going on would take a remainder by zero and index an empty list.
  if (count == 0) {
    engine::Log::error("No face parts under " + std::string(kFaceRoot) + genderFolder(targetBody.gender) + "/Head/" +
                       partFolder(category));
    return;
  }
  *part = value != -1 ? std::clamp(value, 0, count - 1) : (((*part + step) % count) + count) % count;
  const std::string set = kFaceRoot + genderFolder(targetBody.gender) + "/Head/" + partFolder(category) + "/" +
                          choices[static_cast<size_t>(*part)];
  if (charForShow* card = playerForshow.get()) card->changeAppearance(category, engine::SpriteLibrary::shared().loadAll(set));
  showValue(category);
  updatePriceEntries(category, false);
}

// With init it calls itself once per category and ignores the category passed. Without init it
// writes the row of that category, and the other face rows too when they are charged because of
// the gender.
void SurgeryManager::updatePriceEntries(int category, bool init) {
  if (init) {
    for (int c = kGender; c <= kAccessory; ++c) updatePriceEntries(c, false);
    return;
  }
  // Always computed afresh from the two bodies, never adjusted by a difference, so the order and
  // number of calls do not matter.
  totalPrice = priceOf(currentBody, targetBody);
  const size_t at = static_cast<size_t>(category + 1);
  if (charged(currentBody, targetBody, category)) {
    shownPrice_[at] = goldText(StaticTool::surgeryPrice[at]);
    if (engine::ui::Text* price = priceEntries[at].get()) price->setText(shownPrice_[at]);
  } else {
    // priceShown reports this plain key, while the text on screen gets the translated word through
    // the callback. The callback holds a handle to the text, so a text that is gone by then is
    // skipped.
    shownPrice_[at] = "current";
    const engine::Handle<SurgeryManager> self(this);
    const engine::Handle<engine::ui::Text> price = priceEntries[at];
    StaticTool::setLocalOnText("UI", "current", this, [price](const std::string& word) {
      if (engine::ui::Text* t = price.get()) t->setText(StaticTool::coloring(word, StaticTool::goldColor));
    });
  }
  // A change of gender makes every other row charged too.
  if (category == kGender || currentBody.gender != targetBody.gender)
    for (int c = kEyes; c <= kAccessory; ++c)
      if (c != category && charged(currentBody, targetBody, c)) {
        const size_t other = static_cast<size_t>(c + 1);
        shownPrice_[other] = goldText(StaticTool::surgeryPrice[other]);
        if (engine::ui::Text* price = priceEntries[other].get()) price->setText(shownPrice_[other]);
      }
  showConfirm();
}

// The confirm button is on exactly while there is something to pay. This runs after each price
// update, so the total and the button follow every step.
void SurgeryManager::showConfirm() {
  if (engine::ui::Text* total = totalTxt.get()) total->setText(goldText(totalPrice));
  canvasManager* ui = canvas.get();
  if (!ui) return;
  ui->setButtonParent(buttonParent.get());
  if (totalPrice <= 0) {
    ui->disablePanalButton(kConfirm, 0);
    return;
  }
  const engine::Handle<SurgeryManager> self(this);
  ui->enablePanelButton(kConfirm, "confirm", [self] {
    if (SurgeryManager* s = self.get()) s->confirmSurgery(true);
  }, 0);
}

// Called with true by the button and the keys, it only puts up the question; the note's yes calls
// it again with false to do the work. The guards run in both passes because the player or canvas
// may be gone when the answer comes. The price test also stops Enter when nothing was changed.
void SurgeryManager::confirmSurgery(bool needConfirm) {
  canvasManager* ui = canvas.get();
  PlayerControllerv4* p = player.get();
  if (!ui || !p || !p->stats || totalPrice <= 0) return;
  if (needConfirm) {
    const engine::Handle<SurgeryManager> self(this);
    ui->setNote([self](notification& n) {
      n.SetLocalYesNo("suresurgery", [self] {
        if (SurgeryManager* s = self.get()) s->confirmSurgery(false);
      });
    });
    return;
  }
  // Nothing changes for a purse that does not hold the price.
  if (!p->stats->checkEnoughGold(totalPrice)) {
    ui->setNote([](notification& n) { n.setInform("moneynotenough"); });
    return;
  }
  // Looks and payment follow each other with no exit between them, after the gold check has
  // passed. The negative amount takes the gold away.
  p->applySurgery(targetBody);
  p->takeGold(-totalPrice, false, 0);
  // The new looks are the current ones from now on.
  currentBody = p->stats->appearance ? *p->stats->appearance : targetBody;
  // With target and current equal again the price falls to zero, so the refresh below sets every
  // row to "current" and turns confirm off, which keeps a second Enter from paying twice.
  targetBody = currentBody;
  if (charForShow* card = playerForshow.get()) card->disPlayChar(currentBody);
  if (engine::ui::Text* gold = playerGoldTxt.get()) gold->setText(goldText(p->stats->getGold()));
  for (int c = kGender; c <= kAccessory; ++c) showValue(c);
  updatePriceEntries(kGender, true);
}

// ---- The template and the keys ------------------------------------------------------------

engine::GameObject* SurgeryManager::buildTemplate(engine::GameObject* parent) {
  // Builds the widgets and stores handles to them in the panel. Values, prices and the player's
  // gold stay blank until openDependency fills them.
  if (!parent) return nullptr;
  const dimmedBox frame = makeDimmedBox(*parent, "surgeryPanel", kBoxSize);
  engine::GameObject* root = frame.root;
  engine::GameObject& box = *frame.box;
  auto* panel = root->add<SurgeryManager>();
  const engine::Handle<SurgeryManager> self(panel);

  engine::ui::Text* heading = menuPage::caption(box, "title", "surgery", {0.0f, 12.0f}, {kBoxSize.x, 36.0f}, 24);
  heading->alignment = engine::ui::TextAnchor::middleCenter;
  heading->color = menuPage::kGold;
  panel->playerGoldTxt = menuPage::caption(box, "gold", "", {30.0f, 16.0f}, {240.0f, 30.0f}, 18);

  engine::GameObject* cardHolder = engine::GameObject::create("preview", &box);
  menuPage::topLeft(*cardHolder, {36.0f, 70.0f}, kCardSize);
  charForShow* card = charForShow::build(*cardHolder, "playerForshow", kCardSize);
  card->onDisplay = true;
  panel->playerForshow = card;

  for (int c = kGender; c <= kAccessory; ++c) {
    const size_t at = static_cast<size_t>(c + 1);
    // Rows start at 90 and lie 70 apart, so gender, eyes, hair and accessory sit at 90, 160, 230
    // and 300; the total line below comes to 90 + 280 + 10 = 380.
    const float y = kRowsTop + kRowStep * static_cast<float>(at);
    engine::GameObject* row = engine::GameObject::create(std::string("row") + rowKey(c), &box);
    menuPage::topLeft(*row, {kRowsLeft, y}, {kBoxSize.x - kRowsLeft - 30.0f, 56.0f});
    row->add<engine::ui::Image>()->color = kRowColor;
    panel->rows_[at] = row;
    menuPage::caption(*row, "name", rowKey(c), {14.0f, 14.0f}, {150.0f, 30.0f}, 18);
    engine::ui::Button* previous = engine::ui::createButton(row, "previous", "<", kArrowSize, kArrowColor);
    menuPage::topLeft(previous->gameObject(), {170.0f, 8.0f}, kArrowSize);
    engine::ui::Text* value = menuPage::caption(*row, "value", "", {222.0f, 14.0f}, {110.0f, 30.0f}, 18);
    value->alignment = engine::ui::TextAnchor::middleCenter;
    engine::ui::Button* next = engine::ui::createButton(row, "next", ">", kArrowSize, kArrowColor);
    menuPage::topLeft(next->gameObject(), {340.0f, 8.0f}, kArrowSize);
    engine::ui::Text* price = menuPage::caption(*row, "price", "", {404.0f, 14.0f}, {250.0f, 30.0f}, 18);
    panel->clothEntries[at] = value;
    panel->priceEntries[at] = price;
    // The listener copies c, so each button keeps its own category after the loop. The last -1
    // selects stepping rather than a fixed value.
    previous->onClick.setListener(*panel, [self, c] {
      if (SurgeryManager* s = self.get()) s->nextSurgeryEntry(c, -1, -1);
    });
    next->onClick.setListener(*panel, [self, c] {
      if (SurgeryManager* s = self.get()) s->nextSurgeryEntry(c, 1, -1);
    });
    // The click sound is attached only if a SoundManager exists when the template is built.
    if (SoundManager* sound = SoundManager::i) {
      sound->addButtonClickSound(*previous);
      sound->addButtonClickSound(*next);
    }
  }
  const float totalY = kRowsTop + kRowStep * kRows + 10.0f;
  menuPage::caption(box, "totalName", "totalprice", {kRowsLeft + 14.0f, totalY}, {150.0f, 30.0f}, 20);
  panel->totalTxt = menuPage::caption(box, "total", "", {kRowsLeft + 404.0f, totalY}, {250.0f, 30.0f}, 20);

  engine::GameObject* buttons = engine::GameObject::create("buttons", &box);
  engine::ui::rectOf(*buttons).stretchToParent();
  // The order of creation has to match kBack (0) and kConfirm (1), the numbers by which the
  // panel's buttons are switched on and off.
  for (int k = 0; k < 2; ++k) {
    engine::ui::Button* button = engine::ui::createButton(buttons, k == 0 ? "back" : "confirm", "", kButtonSize,
                                                          k == 0 ? engine::Color::fromBytes(90, 80, 110) : engine::Color::fromBytes(150, 100, 40));
    // Two columns of 170 + 20 counted from the right edge: back starts at 1000 - 380 = 620,
    // confirm at 810, both at height 540 - 48 - 44 = 448.
    menuPage::topLeft(button->gameObject(), {kBoxSize.x - 2.0f * (kButtonSize.x + 20.0f) + k * (kButtonSize.x + 20.0f),
                                             kBoxSize.y - kButtonSize.y - 44.0f}, kButtonSize);
    if (engine::GameObject* caption = button->gameObject().child(0))
      if (auto* text = caption->get<engine::ui::Text>()) text->fontSize = 17;
    // Both start hidden; openDependency enables back, and showConfirm enables confirm once there
    // is a price.
    button->gameObject().setActive(false);
  }
  panel->buttonParent = buttons;
  keyedChoices::addKeyLine(box, "surgerykeys");
  canvasManager::setFontChildrent(*root);
  return root;
}

// Repaints all rows from row_, so no record of the row lit before is needed.
void SurgeryManager::lightRow() {
  for (int k = 0; k < kRows; ++k)
    if (engine::GameObject* row = rows_[static_cast<size_t>(k)].get())
      if (auto* image = row->get<engine::ui::Image>()) image->color = k == row_ ? kLitRowColor : kRowColor;
}

void SurgeryManager::update() {
  if (!canvas) return;
  const engine::Input* input = keysWhileOpen();
  if (!input) return;
  // The choice stops at the first and last row instead of wrapping, which keeps row_ within 0 to 3
  // for the array accesses.
  if (input->rawKeyDown(engine::Key::up)) row_ = std::max(0, row_ - 1);
  if (input->rawKeyDown(engine::Key::down)) row_ = std::min(kRows - 1, row_ + 1);
  lightRow();
  // row_ - 1 turns the row into its category: row 0 is gender (-1), row 3 the accessory (2).
  if (input->rawKeyDown(engine::Key::left)) nextSurgeryEntry(row_ - 1, -1, -1);
  if (input->rawKeyDown(engine::Key::right)) nextSurgeryEntry(row_ - 1, 1, -1);
  // Goes through the question like the button does; the keys never pay directly.
  if (input->rawKeyDown(engine::Key::enter) || input->rawKeyDown(engine::Key::space)) confirmSurgery(true);
}

void SurgeryManager::onDisable() {
  releaseKeys();
}
