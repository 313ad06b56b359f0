// The event overlay's template: the box in the middle (the bracket and the
// button that leads on), the hunt panel (its information panel, the
// scoreboard, its button and the result's close button) and the counter
// with the surrender button that stand in the HUD's kill-event box.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "panels/GameEventUI.h"
#include "panels/dbRowUI.h"
#include "panels/keyedChoices.h"
#include "toolbox/StaticToolText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kBoxSize{840.0f, 480.0f};
// The middle box, the information panel and the centred result board share this height, so they
// appear in the same place.
constexpr float kBoxY = 10.0f;
constexpr float kPad = 24.0f;
// The band along the box's foot that holds the button and the key line.
constexpr float kButtonBand = 112.0f;
constexpr Vec2 kButtonSize{240.0f, 50.0f};
constexpr int kInfoTextSize = 18;

// The bracket: a slot list a round, each followed by its connector column.
constexpr float kSlotWidth = 200.0f;
constexpr float kConnectorWidth = 64.0f;
constexpr float kSlotHeight = 30.0f;
constexpr float kLine = 4.0f;
constexpr int kSlotTextSize = 16;

// In the HUD's kill-event box, on the date's plate right of the weather's icon.
constexpr Vec2 kKillBoxAt{-20.0f, -12.0f};
constexpr Vec2 kKillBoxSize{116.0f, 82.0f};
constexpr Vec2 kSurrenderSize{112.0f, 30.0f};
// The scoreboard's button under it, and the board under that.
constexpr Vec2 kBoardButtonAt{-24.0f, -114.0f};
// placeBoard derives the corner position of the scoreboard from this size and the position above,
// so moving the button moves the board with it.
constexpr Vec2 kBoardButtonSize{220.0f, 34.0f};
// The result's close button and key line under the scoreboard's rows.
constexpr float kResultBand = 84.0f;

const Color kTextColour{0.96f, 0.94f, 0.88f};
const Color kBoxFill = Color::fromBytes(34, 32, 44, 242);
const Color kButtonColour = Color::fromBytes(150, 100, 40, 235);

engine::SpritePtr uiSprite(const std::string& name) {
  return engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/UI/" + name);
}

// A box of the given fill in the interface's gold-edged nine-sliced frame.
engine::ui::Image* framed(GameObject* parent, const std::string& name, Color fill) {
  engine::ui::Image* box = engine::ui::createPanel(parent, name, fill);
  // The frame is a separate child over the fill, and callers get the box itself to put their
  // content in. If the sprite is not found, the plain filled box is used.
  if (engine::SpritePtr s = uiSprite("slotframe")) {
    engine::ui::Image* edge = engine::ui::createPanel(&box->gameObject(), "frame", Color::white());
    edge->setSprite(s);
    edge->type = engine::ui::Image::Type::sliced;
    // The frame covers the whole box, so it must not catch the pointer meant for what lies under
    // it.
    edge->raycastTarget = false;
  }
  return box;
}

// A slot's strip: the darker nine-sliced button face.
engine::ui::Image* strip(GameObject* parent) {
  // White leaves the sprite's own colours untinted.
  engine::ui::Image* face = engine::ui::createPanel(parent, "strip", Color::white());
  if (engine::SpritePtr s = uiSprite("buttondark")) {
    face->setSprite(s);
    face->type = engine::ui::Image::Type::sliced;
  }
  face->raycastTarget = false;
  return face;
}

engine::ui::Button* button(GameObject* parent, const std::string& name, const std::string& key, Vec2 size, int textSize) {
  engine::ui::Button* b = engine::ui::createButton(parent, name, "", size, kButtonColour);
  // The label is the button's first child. It is created empty and filled from the "UI" table by
  // key, so the button's object name and its visible text are independent.
  if (GameObject* label = b->gameObject().child(0))
    if (auto* text = label->get<engine::ui::Text>()) {
      text->fontSize = textSize;
      text->wrap = false;
      StaticTool::setLocalOnText("UI", key, text);
    }
  return b;
}

engine::ui::Text* columnText(GameObject* parent, const std::string& name, float fromX, float toX) {
  engine::ui::Text* text = engine::ui::createText(parent, name, "", kInfoTextSize, engine::ui::TextAnchor::upperLeft);
  engine::ui::RectTransform& r = engine::ui::rectOf(text->gameObject());
  r.setAnchors({fromX, 0.0f}, {toX, 1.0f});
  // The text becomes 24 units smaller than its share of the parent in both directions, which
  // leaves a gap between the two columns.
  r.sizeDelta = {-kPad, -kPad};
  text->color = kTextColour;
  return text;
}

// The middle box's rect (the information panel stands in the same place).
void placeBox(GameObject& o) {
  engine::ui::RectTransform& r = engine::ui::rectOf(o);
  r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.sizeDelta = kBoxSize;
  r.anchoredPosition = {0.0f, kBoxY};
}

// The box's area above the button band.
void placeAboveButtons(GameObject& o) {
  engine::ui::RectTransform& r = engine::ui::rectOf(o);
  r.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // Of the box's 840 by 480 units this leaves 792 by 344. bracketHeight computes the same 344, so
  // the slots fill exactly this area; both rest on kPad and kButtonBand.
  r.setOffsetMin({kPad, kButtonBand});
  r.setOffsetMax({-kPad, -kPad});
}

engine::ui::Image* line(GameObject* parent, const char* name, Vec2 pivot, Vec2 position, Vec2 size) {
  engine::ui::Image* l = engine::ui::createPanel(parent, name, Color::white());
  engine::ui::RectTransform& r = engine::ui::rectOf(l->gameObject());
  // Positions count from the parent's centre. The connectors that use this have no size, so their
  // centre is simply the point where the slot ends, and the pivot decides which way the line grows
  // from there.
  r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  l->raycastTarget = false;
  return l;
}

float bracketHeight() { return kBoxSize.y - kButtonBand - kPad; }
// Each round has half the slots of the one before, so its step is twice as large.
float slotStep(int round) { return bracketHeight() / static_cast<float>(GameEventUI::kFirstRoundSlots >> round); }
// Slots are centred in their step. Slot k of a round thus lies midway between slots 2k and 2k + 1
// of the round before: with a step of 43 these two are at -21.5 and -64.5 for k = 0, and the next
// round's slot 0 is at -43.
float slotY(int round, int slot) { return -slotStep(round) * (static_cast<float>(slot) + 0.5f); }
// A round takes 200 units for its slots and 64 for the connectors, so rounds start at 0, 264, 528
// and so on.
float roundX(int round) { return static_cast<float>(round) * (kSlotWidth + kConnectorWidth); }

}  // namespace

// Creates the whole overlay once, with its parts switched off; other methods later reach them
// through the stored handles. The middle box, the hunt panel and the kill-event view are separate
// children of the root, so each can be shown without the others.
void GameEventUI::build() {
  GameObject& root = gameObject();

  // The middle box: dimmed screen, frame, the bracket and the button band.
  GameObject* middle = GameObject::create("eventTable", &root);
  engine::ui::rectOf(*middle).stretchToParent();
  engine::ui::createPanel(middle, "dim", Color(0.0f, 0.0f, 0.0f, 0.45f));
  engine::ui::Image* box = framed(middle, "box", kBoxFill);
  placeBox(box->gameObject());
  middle_ = engine::Handle<GameObject>(middle);
  buildBracket(box->gameObject());

  GameObject* bar = GameObject::create("buttons", &box->gameObject());
  engine::ui::placeBetween(*bar, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kButtonBand}, {0.0f, kButtonBand * 0.5f});
  engine::ui::Button* enter = button(bar, "enterGround", "enter", kButtonSize, 20);
  engine::ui::Button* go = button(bar, "goAheadTourBut", "confirm", kButtonSize, 20);
  // Both buttons stand on the same spot and start hidden, so whoever shows one has to keep the
  // other off.
  for (engine::ui::Button* b : {enter, go}) {
    engine::ui::RectTransform& r = engine::ui::rectOf(b->gameObject());
    r.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // The position is that of the centre: 40 units for the key line plus half the button's height
    // make 65.
    r.anchoredPosition = {0.0f, 40.0f + kButtonSize.y * 0.5f};
    b->gameObject().setActive(false);
  }
  enterGround = enter;
  goAheadTourBut = go;
  auto* keys = bar->add<keyedChoices>();
  keys->setButtons({enter, go});
  const engine::Handle<GameEventUI> self(this);
  // Escape presses the button that is chosen at that moment. The bar and its choices are looked up
  // through handles at the key press, so nothing is touched after the overlay or the bar is
  // destroyed.
  keys->onEscape = [self] {
    if (GameEventUI* ui = self.get())
      if (auto* k = ui->buttonBar_.get() ? ui->buttonBar_->get<keyedChoices>() : nullptr) k->pressChosen();
  };
  keyedChoices::addKeyLine(*bar, "eventtablekeys");
  buttonBar_ = engine::Handle<GameObject>(bar);
  bar->setActive(false);
  middle->setActive(false);

  buildHuntPanel(root);
  buildKillEventView(root);
}

void GameEventUI::buildBracket(GameObject& box) {
  GameObject* bracket = GameObject::create("tourBracket", &box);
  placeAboveButtons(*bracket);
  tourBracket = engine::Handle<GameObject>(bracket);

  GameObject* lists = GameObject::create("rounds", bracket);
  engine::ui::rectOf(*lists).stretchToParent();
  // The first index is the round, the second the slot. The other bracket methods find their texts
  // through this table, so the loops below have to add the slots in order.
  slots_.assign(kRounds, {});
  for (int r = 0; r < kRounds; ++r) {
    GameObject* list = GameObject::create("round" + std::to_string(r), lists);
    engine::ui::rectOf(*list).stretchToParent();
    for (int k = 0; k < (kFirstRoundSlots >> r); ++k) {
      GameObject* slot = GameObject::create("slot" + std::to_string(k), list);
      engine::ui::RectTransform& s = engine::ui::rectOf(*slot);
      s.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      s.pivot = {0.0f, 0.5f};
      s.sizeDelta = {kSlotWidth, kSlotHeight};
      // With the pivot at the left middle, x is the strip's left edge and y its centre line, the
      // same line its connector starts from.
      s.anchoredPosition = {roundX(r), slotY(r, k)};
      strip(slot);
      engine::ui::Text* text = engine::ui::createText(slot, "name", "", kSlotTextSize, engine::ui::TextAnchor::middleLeft);
      text->wrap = false;
      text->color = kTextColour;
      // The text is 12 units narrower than its strip, so a name does not touch the edge.
      engine::ui::rectOf(text->gameObject()).sizeDelta = {-12.0f, 0.0f};
      slots_[static_cast<size_t>(r)].emplace_back(text);
    }
  }
  // The champion's mark where the final's lines meet.
  engine::ui::Image* crown = engine::ui::createPanel(lists, "champion", Color::white());
  crown->setSprite(uiSprite("star"));
  crown->preserveAspect = true;
  crown->raycastTarget = false;
  engine::ui::RectTransform& c = engine::ui::rectOf(crown->gameObject());
  c.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  c.sizeDelta = {28.0f, 28.0f};
  // The x is the right edge of the last vertical line: 64 units past the slot plus half the line's
  // thickness. Half a step below slot 0 is the middle between slots 0 and 1, where their lines
  // meet.
  c.anchoredPosition = {roundX(kRounds - 1) + kSlotWidth + kConnectorWidth + 2.0f, slotY(kRounds - 1, 0) - slotStep(kRounds - 1) * 0.5f};

  for (int r = 0; r < kRounds; ++r) {
    GameObject* column = GameObject::create("connectors" + std::to_string(r), bracket);
    engine::ui::rectOf(*column).stretchToParent();
    for (int k = 0; k < (kFirstRoundSlots >> r); ++k) {
      GameObject* connector = GameObject::create("connector" + std::to_string(k), column);
      engine::ui::RectTransform& at = engine::ui::rectOf(*connector);
      at.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      // The connector is a bare point at the right end of its slot's centre line; the two lines
      // are placed relative to it.
      at.sizeDelta = {0.0f, 0.0f};
      at.anchoredPosition = {roundX(r) + kSlotWidth, slotY(r, k)};
      // The line runs half a thickness past the connector column's width, to 66 instead of 64, so
      // the corner with the vertical line is filled.
      line(connector, "horizontal", {0.0f, 0.5f}, {0.0f, 0.0f}, {kConnectorWidth + kLine * 0.5f, kLine});
      // The upper slot of a pair goes down to the pair's middle, the lower one up.
      const bool upper = k % 2 == 0;
      // The vertical line starts half a thickness beyond the horizontal one and ends at the pair's
      // middle. For a step of 86 its length is 43 + 2 = 45, running from 2 above the slot's centre
      // line to 43 below it; the lower slot's line mirrors this and meets it there.
      line(connector, "vertical", {0.5f, upper ? 1.0f : 0.0f}, {kConnectorWidth, upper ? kLine * 0.5f : -kLine * 0.5f},
           {kLine, slotStep(r) * 0.5f + kLine * 0.5f});
    }
  }
}

void GameEventUI::buildHuntPanel(GameObject& root) {
  GameObject* hunt = GameObject::create("huntStartPanel", &root);
  // The panel covers the whole overlay, so its children can be anchored to the screen's middle or
  // corner. The information panel, the scoreboard and its button are visible only while this
  // parent is active.
  engine::ui::rectOf(*hunt).stretchToParent();
  huntStartPanel = engine::Handle<GameObject>(hunt);

  // Child 0: the information panel, in the middle box's place above its button.
  GameObject* info = GameObject::create("huntInfo", hunt);
  placeBox(*info);
  GameObject* texts = GameObject::create("texts", info);
  placeAboveButtons(*texts);
  enemy = columnText(texts, "enemy", 0.0f, 0.55f);
  participant = columnText(texts, "participant", 0.55f, 1.0f);
  info_ = engine::Handle<GameObject>(info);
  info->setActive(false);

  engine::ui::Button* toggle = button(hunt, "chienbaoButton", "scoreboard", kBoardButtonSize, 16);
  engine::ui::RectTransform& t = engine::ui::placeAt(toggle->gameObject(), {1.0f, 1.0f}, kBoardButtonAt, kBoardButtonSize);
  // With this pivot kBoardButtonAt gives the button's upper right corner, which is what placeBoard
  // counts on when it hangs the board below.
  t.pivot = {1.0f, 1.0f};
  const engine::Handle<GameEventUI> self(this);
  // The listener holds a handle, so a click after the overlay's destruction does nothing.
  toggle->onClick.setListener([self] {
    if (GameEventUI* ui = self.get()) ui->dashboardButtonClicked();
  });
  chienbaoButton = toggle;
  toggle->gameObject().setActive(false);

  // The scoreboard: its title, the rows and, for the result, the close button.
  engine::ui::Image* board = framed(hunt, "dashBoard", kBoxFill);
  engine::ui::Text* title = engine::ui::createText(&board->gameObject(), "title", "", 18, engine::ui::TextAnchor::middleCenter);
  engine::ui::placeBetween(title->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, 34.0f}, {0.0f, -26.0f});
  title->color = Color(1.0f, 0.86f, 0.5f);
  StaticTool::setLocalOnText("UI", "scoreboardtitle", title);
  GameObject* rows = GameObject::create("dashBoardInv", &board->gameObject());
  engine::ui::RectTransform& rr = engine::ui::rectOf(*rows);
  rr.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rr.pivot = {0.5f, 1.0f};
  rr.setOffsetMin({14.0f, 0.0f});
  // The 46 units at the top are for the title. placeBoard counts the same 46 into the board's
  // height, so both have to change together.
  rr.setOffsetMax({-14.0f, -46.0f});
  dashBoardInv = engine::Handle<GameObject>(rows);
  // initDashBoard calls this factory once per competitor, with dashBoardInv as the parent.
  rowPre = dbRowUI::build;

  GameObject* resultBar = GameObject::create("resultBar", &board->gameObject());
  // The bar is 84 units high and its centre lies 46 above the board's foot, so it reaches from 4
  // to 88. placeBoard adds 92 units for it when the board is centred, which keeps the bar clear of
  // the rows.
  engine::ui::placeBetween(*resultBar, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kResultBand}, {0.0f, kResultBand * 0.5f + 4.0f});
  engine::ui::Button* close = button(resultBar, "resultClose", "close", {200.0f, 40.0f}, 18);
  engine::ui::RectTransform& cr = engine::ui::rectOf(close->gameObject());
  cr.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  cr.anchoredPosition = {0.0f, -24.0f};
  close->onClick.setListener([self] {
    if (GameEventUI* ui = self.get()) ui->closeResultBoard();
  });
  auto* keys = resultBar->add<keyedChoices>();
  keys->setButtons({close});
  // Escape closes the result just as the button does; both end in closeResultBoard, which also
  // starts the referee.
  keys->onEscape = [self] {
    if (GameEventUI* ui = self.get()) ui->closeResultBoard();
  };
  keyedChoices::addKeyLine(*resultBar, "resultkeys");
  resultClose = close;
  resultBar_ = engine::Handle<GameObject>(resultBar);
  // The bar stays off while the hunt runs, when the same board serves as the live scoreboard;
  // showKillResult turns it on.
  resultBar->setActive(false);
  dashBoard = engine::Handle<GameObject>(&board->gameObject());
  board->gameObject().setActive(false);
  hunt->setActive(false);
}

void GameEventUI::buildKillEventView(GameObject& root) {
  // In the HUD's kill-event box (drawn under this overlay, in the same place).
  GameObject* view = GameObject::create("killEventView", &root);
  engine::ui::RectTransform& v = engine::ui::placeAt(*view, {1.0f, 1.0f}, kKillBoxAt, kKillBoxSize);
  v.pivot = {1.0f, 1.0f};
  engine::ui::Text* counter = engine::ui::createText(view, "killEventCounter", "", 26, engine::ui::TextAnchor::middleCenter);
  // The counter takes the upper half of the box and leaves the lower half to the surrender button.
  engine::ui::placeBetween(counter->gameObject(), {0.0f, 0.5f}, {1.0f, 1.0f}, {-16.0f, -4.0f});
  counter->wrap = false;
  killEventCounter = counter;
  engine::ui::Button* giveUp = button(view, "surrenderButton", "surrender", kSurrenderSize, 14);
  engine::ui::RectTransform& g = engine::ui::rectOf(giveUp->gameObject());
  g.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  // Half the button's height plus 2 puts its lower edge 2 units above the box's foot.
  g.anchoredPosition = {0.0f, kSurrenderSize.y * 0.5f + 2.0f};
  // The countdown routine shows this button when it starts, and showKillEvent restores it while
  // the countdown runs.
  giveUp->gameObject().setActive(false);
  surrenderButton = giveUp;
  killView_ = engine::Handle<GameObject>(view);
  view->setActive(false);
}

void GameEventUI::placeBoard(bool centred) {
  GameObject* board = dashBoard.get();
  if (!board) return;
  // The height follows the rows that exist, so the board has to be placed after initDashBoard has
  // built them. An empty board still gets the height of one row.
  const float rows = static_cast<float>(dbRows.size() > 0 ? dbRows.size() : 1);
  // Title, rows and a margin at the foot: 4 rows give 46 + 136 + 10 = 192 units. The centred board
  // adds 84 + 8 for the close button's bar, which makes 284.
  const float height = 46.0f + rows * 34.0f + 10.0f + (centred ? kResultBand + 8.0f : 0.0f);
  engine::ui::RectTransform& r = engine::ui::rectOf(*board);
  // One board object serves as both scoreboard and result, so each branch sets anchors, pivot,
  // position and size in full; a value left out would carry over from the other placement.
  if (centred) {
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0.0f, kBoxY};
    r.sizeDelta = {440.0f, height};
  } else {
    r.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    r.pivot = {1.0f, 1.0f};
    // The top edge lies 8 units under the scoreboard button: -114 - 34 - 8 = -156. The right edges
    // of the two line up.
    r.anchoredPosition = {kBoardButtonAt.x, kBoardButtonAt.y - kBoardButtonSize.y - 8.0f};
    r.sizeDelta = {380.0f, height};
  }
}
