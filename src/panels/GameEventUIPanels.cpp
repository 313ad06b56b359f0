// The event overlay's table before a round: the information panel of a hunt
// (its monsters and competitors), the bracket of a duel tournament, and the
// one button that leads on.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "panels/GameEventUI.h"
#include "panels/keyedChoices.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/MapObject.h"

namespace {

constexpr engine::Vec2 kTableSize{840.0f, 480.0f};
constexpr float kTablePad = 24.0f;
// The band along the bottom that holds the button and the key line.
constexpr float kButtonBand = 112.0f;
constexpr engine::Vec2 kButtonSize{240.0f, 50.0f};
constexpr int kInfoTextSize = 18;
constexpr int kSlotTextSize = 16;
// Eight fighters: columns of 8, 4 and 2 slots and the champion's.
constexpr int kBracketColumns = 4;
constexpr int kFirstColumnSlots = 8;
constexpr float kColumnGap = 12.0f;
constexpr float kSlotHeight = 30.0f;

const engine::Color kTextColour{0.96f, 0.94f, 0.88f};
const engine::Color kWinnerColour{0.62f, 0.96f, 0.58f};
const engine::Color kLoserColour{0.56f, 0.56f, 0.62f};

// Each column has half the slots of the one before: 8, 4, 2, 1 for columns 0 to 3.
int slotsIn(int column) { return kFirstColumnSlots >> column; }

// The text takes the share of the parent's width between fromX and toX at full height. The
// negative sizeDelta makes it 24 units smaller than that area both ways, which keeps neighbouring
// columns apart.
engine::ui::Text* columnText(engine::GameObject* parent, const std::string& name, float fromX, float toX) {
  engine::ui::Text* text = engine::ui::createText(parent, name, "", kInfoTextSize, engine::ui::TextAnchor::upperLeft);
  engine::ui::RectTransform& r = engine::ui::rectOf(text->gameObject());
  r.setAnchors({fromX, 0.0f}, {toX, 1.0f});
  r.sizeDelta = {-kTablePad, -kTablePad};
  text->color = kTextColour;
  return text;
}

}  // namespace

void GameEventUI::makeTable() {
  // Methods that need the table call this first, so it is built on first use and a further call
  // does nothing. If the root object is destroyed its handle becomes empty, and the next call
  // builds a new one.
  if (table_.get()) return;
  engine::GameObject* root = engine::GameObject::create("eventTable", &gameObject());
  engine::ui::rectOf(*root).stretchToParent();
  engine::ui::createPanel(root, "dim", engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
  engine::ui::Image* box = engine::ui::createPanel(root, "box", engine::Color::fromBytes(28, 30, 44, 240));
  engine::ui::RectTransform& boxRect = engine::ui::rectOf(box->gameObject());
  boxRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  boxRect.sizeDelta = kTableSize;
  boxRect.anchoredPosition = {0.0f, 10.0f};
  table_ = engine::Handle<engine::GameObject>(root);

  // The information panel: the monsters on the left, the competitors on the right.
  engine::GameObject* info = engine::GameObject::create("info", &box->gameObject());
  engine::ui::RectTransform& infoRect = engine::ui::rectOf(*info);
  infoRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The box is 840 by 480, so these offsets leave an area of 792 by 344 above the button band. The
  // bracket below takes the same area; showTablePart chooses which of them is seen.
  infoRect.setOffsetMin({kTablePad, kButtonBand});
  infoRect.setOffsetMax({-kTablePad, -kTablePad});
  enemy = engine::Handle<engine::ui::Text>(columnText(info, "enemy", 0.0f, 0.55f));
  participant = engine::Handle<engine::ui::Text>(columnText(info, "participant", 0.55f, 1.0f));
  info_ = engine::Handle<engine::GameObject>(info);

  // The bracket: a column a round, each slot a strip with its fighter.
  engine::GameObject* bracket = engine::GameObject::create("bracket", &box->gameObject());
  engine::ui::RectTransform& bracketRect = engine::ui::rectOf(*bracket);
  bracketRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  bracketRect.setOffsetMin({kTablePad, kButtonBand});
  bracketRect.setOffsetMax({-kTablePad, -kTablePad});
  bracket_ = engine::Handle<engine::GameObject>(bracket);
  const float width = kTableSize.x - 2 * kTablePad;
  const float height = kTableSize.y - kButtonBand - kTablePad;
  // Three gaps of 12 come off the 792 units of width, and the remaining 756 give four columns of
  // 189. Columns therefore start at 0, 201, 402 and 603, and the last ends exactly at 792.
  const float columnWidth = (width - kColumnGap * (kBracketColumns - 1)) / kBracketColumns;
  // The outer index is the round and the inner one the slot. Assigning fresh lists also drops
  // handles left from an earlier table.
  slots_.assign(kBracketColumns, {});
  for (int c = 0; c < kBracketColumns; ++c) {
    engine::GameObject* column = engine::GameObject::create("round" + std::to_string(c), bracket);
    engine::ui::RectTransform& colRect = engine::ui::rectOf(*column);
    colRect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    colRect.pivot = {0.0f, 1.0f};
    colRect.sizeDelta = {columnWidth, height};
    colRect.anchoredPosition = {static_cast<float>(c) * (columnWidth + kColumnGap), 0.0f};
    const int n = slotsIn(c);
    const float step = height / static_cast<float>(n);
    for (int k = 0; k < n; ++k) {
      engine::GameObject* strip = engine::GameObject::create("slot" + std::to_string(k), column);
      engine::ui::RectTransform& stripRect = engine::ui::rectOf(*strip);
      stripRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      stripRect.pivot = {0.5f, 0.5f};
      stripRect.sizeDelta = {0.0f, kSlotHeight};
      // Each strip is centred in its share of the height. With 8 slots the step is 43, so slots 0
      // and 1 lie at -21.5 and -64.5; with 4 slots it is 86 and slot 0 lies at -43, midway between
      // the pair that feeds it.
      stripRect.anchoredPosition = {0.0f, -step * (static_cast<float>(k) + 0.5f)};
      engine::ui::createPanel(strip, "strip", engine::Color::fromBytes(52, 56, 80, 230));
      engine::ui::Text* text = engine::ui::createText(strip, "name", "", kSlotTextSize, engine::ui::TextAnchor::middleLeft);
      // A long name must stay on one line, as the strip is just 30 units high.
      text->wrap = false;
      text->color = kTextColour;
      engine::ui::rectOf(text->gameObject()).sizeDelta = {-12.0f, 0.0f};
      slots_[static_cast<size_t>(c)].emplace_back(text);
    }
  }

  // The button that leads on, over the key line.
  engine::GameObject* bar = engine::GameObject::create("buttons", &box->gameObject());
  engine::ui::RectTransform& barRect = engine::ui::rectOf(*bar);
  barRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  barRect.pivot = {0.5f, 0.0f};
  barRect.sizeDelta = {0.0f, kButtonBand};
  engine::ui::Button* button =
      engine::ui::createButton(bar, "go", "", kButtonSize, engine::Color::fromBytes(150, 100, 40, 235));
  engine::ui::RectTransform& buttonRect = engine::ui::rectOf(button->gameObject());
  buttonRect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  buttonRect.sizeDelta = kButtonSize;
  // Half the button's height is added because the position is that of its centre: 40 + 25 = 65.
  // The 40 units under the button are left for the key line.
  buttonRect.anchoredPosition = {0.0f, 40.0f + kButtonSize.y * 0.5f};
  const engine::Handle<GameEventUI> self(this);
  const auto press = [self] {
    GameEventUI* ui = self.get();
    if (!ui || !ui->buttonAction_) return;
    // The action is copied before it runs, because it may call addButton or closeTable. Those
    // replace buttonAction_, which would destroy the function while it is still executing.
    const std::function<void()> action = ui->buttonAction_;
    action();
  };
  button->onClick.setListener(press);
  if (engine::GameObject* label = button->gameObject().child(0)) buttonLabel_ = engine::Handle<engine::ui::Text>(label->get<engine::ui::Text>());
  auto* keys = bar->add<keyedChoices>();
  keys->setButtons({button});
  // Escape does the same as a click, so both ways of leading on go through one function.
  keys->onEscape = press;
  keyedChoices::addKeyLine(*bar, "eventtablekeys");
  buttonBar_ = engine::Handle<engine::GameObject>(bar);
  bar->setActive(false);
  root->setActive(false);
}

void GameEventUI::showTablePart(bool info, bool bracket) {
  makeTable();
  if (engine::GameObject* o = info_.get()) o->setActive(info);
  if (engine::GameObject* o = bracket_.get()) o->setActive(bracket);
  // The root stays up while a part is shown or the button is in use. Calling this with false for
  // both parts therefore hides the table just when buttonKey_ is "none".
  if (engine::GameObject* o = table_.get()) o->setActive(info || bracket || buttonKey_ != "none");
  hideBoardUnderTable();
}

// The board at the top right would stand half under the table: it waits
// until the table closes.
void GameEventUI::hideBoardUnderTable() {
  const engine::GameObject* table = table_.get();
  // boardWanted_ remembers whether the board should show, so it comes back by itself once the
  // table closes. Methods that change the table's state have to call this afterwards.
  if (engine::GameObject* board = board_.get()) board->setActive(boardWanted_ && !(table && table->activeSelf()));
}

void GameEventUI::scheduleAnEvent(std::shared_ptr<MapObject> map) {
  eventMapOb = std::move(map);
  closeNote();
  // The button of an earlier event is taken away together with its action.
  addButton("none", nullptr);
  if (everythingDatabase* db = everythingDatabase::i)
    if (canvasManager* ui = db->canvas.get()) ui->setUIBOOL(true);
}

void GameEventUI::infoTableOn() {
  makeTable();
  showTablePart(true, false);
}

void GameEventUI::resetBracket() {
  makeTable();
  bracketRound_ = 0;
  // Every round is cleared, not just the current one, and the colours set by endMatch go back to
  // normal. Which columns are visible is left to disableTeamBracket.
  for (auto& column : slots_)
    for (auto& handle : column)
      if (engine::ui::Text* text = handle.get()) {
        text->setText("");
        text->color = kTextColour;
      }
}

void GameEventUI::initTournamentBracket() {
  makeTable();
  disableTeamBracket();
}

void GameEventUI::openTournamentBracket() { showTablePart(false, true); }

void GameEventUI::disableTeamBracket() {
  engine::GameObject* bracket = bracket_.get();
  if (!bracket) return;
  // Children of the bracket were created in round order, so the child index is the round. In round
  // 1 columns 0 and 1 show, and 2 and 3 stay hidden.
  for (int c = 0; c < bracket->childCount(); ++c) bracket->child(c)->setActive(c <= bracketRound_);
}

void GameEventUI::addCompetitor(const CharacterStats& who, int slot) {
  makeTable();
  // A fighter is written into the current round's column, so winners are entered after
  // toNextRound. A round or slot out of range is ignored.
  if (bracketRound_ < 0 || bracketRound_ >= static_cast<int>(slots_.size())) return;
  auto& column = slots_[static_cast<size_t>(bracketRound_)];
  if (slot < 0 || slot >= static_cast<int>(column.size())) return;
  if (engine::ui::Text* text = column[static_cast<size_t>(slot)].get()) {
    text->setText(" LV" + std::to_string(who.lv) + " " + who.characterName);
    // addTeamCompetitor writes into the same slots with a smaller size, so the size is set back
    // for a single fighter.
    text->fontSize = kSlotTextSize;
    text->color = kTextColour;
  }
}

void GameEventUI::endMatch(int winner, int loser) {
  if (bracketRound_ < 0 || bracketRound_ >= static_cast<int>(slots_.size())) return;
  auto& column = slots_[static_cast<size_t>(bracketRound_)];
  // The slot numbers count within the current round's column, so a match has to be marked before
  // toNextRound moves on. A number outside the column, such as -1, paints nothing.
  const auto paint = [&column](int slot, engine::Color colour) {
    if (slot >= 0 && slot < static_cast<int>(column.size()))
      if (engine::ui::Text* text = column[static_cast<size_t>(slot)].get()) text->color = colour;
  };
  paint(winner, kWinnerColour);
  paint(loser, kLoserColour);
}

void GameEventUI::toNextRound() {
  // The round stops at 3, the champion's column, however often this is called.
  bracketRound_ = std::min(bracketRound_ + 1, kBracketColumns - 1);
  disableTeamBracket();
}

void GameEventUI::addButton(const std::string& key, std::function<void()> action) {
  makeTable();
  closeNote();
  // Two keys are known; any other key means no button, and its action is dropped below. The key is
  // also the name of the label's text in the "UI" table.
  buttonKey_ = key == "enter" || key == "confirm" ? key : "none";
  buttonAction_ = buttonKey_ == "none" ? nullptr : std::move(action);
  engine::GameObject* bar = buttonBar_.get();
  if (!bar) return;
  bar->setActive(buttonKey_ != "none");
  if (buttonKey_ != "none") {
    if (engine::ui::Text* label = buttonLabel_.get()) StaticTool::setLocalOnText("UI", buttonKey_, label);
    if (auto* keys = bar->get<keyedChoices>()) keys->choose(0);
    // A button brings up the table even if neither part is shown. With "none" the table's state is
    // left alone here, and closeTable is what hides it.
    if (engine::GameObject* table = table_.get()) table->setActive(true);
  }
  hideBoardUnderTable();
}

void GameEventUI::closeTable() {
  // The key has to be cleared as well as the table hidden, because showTablePart would otherwise
  // keep the table up for a button no longer in use.
  addButton("none", nullptr);
  if (engine::GameObject* o = table_.get()) o->setActive(false);
  // addButton already did this, but at a time when the table could still be active; the board can
  // return only after the line above.
  hideBoardUnderTable();
}

std::vector<std::string> GameEventUI::bracketColumn(int column) const {
  std::vector<std::string> out;
  if (column < 0 || column >= static_cast<int>(slots_.size())) return out;
  // An unfilled slot gives an empty string, so the positions in the result match the slot numbers
  // as long as the text objects exist.
  for (const auto& handle : slots_[static_cast<size_t>(column)])
    if (const engine::ui::Text* text = handle.get()) out.push_back(text->text());
  return out;
}

bool GameEventUI::infoOpen() const {
  const engine::GameObject* table = table_.get();
  const engine::GameObject* info = info_.get();
  // Closing the table leaves the part's own flag as it was, so the table has to be checked too.
  return table && info && table->activeSelf() && info->activeSelf();
}

bool GameEventUI::bracketOpen() const {
  const engine::GameObject* table = table_.get();
  const engine::GameObject* bracket = bracket_.get();
  return table && bracket && table->activeSelf() && bracket->activeSelf();
}
