// The auction panel's template and its keys.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "panels/AuctionManager.h"
#include "panels/dimmedBox.h"
#include "panels/keyedChoices.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"

namespace {

using engine::Vec2;
using engine::GameObject;
using engine::ui::Text;
using engine::ui::TextAnchor;

// Positions in the template are measured from the box's top left corner, y downwards. The right
// column runs from 540 to 540 + 476 = 1016, which leaves the same 24 at the right edge as kLeft
// leaves at the left. Change one of these widths and the others must follow.
constexpr Vec2 kBoxSize{1040.0f, 600.0f};
constexpr float kLeft = 24.0f, kRight = 540.0f, kRightWidth = 476.0f;
constexpr Vec2 kButtonSize{150.0f, 46.0f};
constexpr Vec2 kIconSize{44.0f, 44.0f};
constexpr float kButtonsY = 500.0f;
constexpr Vec2 kRowSize{584.0f, 64.0f};
// The quick-bid list's height and its gaps (the list's margin and cell gap).
constexpr float kListHeight = 430.0f, kListGap = 6.0f;
const engine::Color kButtonColour = engine::Color::fromBytes(70, 96, 140);
const engine::Color kBidColour = engine::Color::fromBytes(150, 100, 40);
const engine::Color kTickBorder = engine::Color::fromBytes(200, 180, 120);
const engine::Color kSoldColour = engine::Color::fromBytes(150, 40, 36, 235);

// The text starts empty and takes no pointer events, so it can lie over something clickable
// without swallowing the click.
Text* line(GameObject& box, const std::string& name, Vec2 at, Vec2 size, int fontSize,
           TextAnchor anchor = TextAnchor::middleLeft) {
  Text* t = engine::ui::createText(&box, name, "", fontSize, anchor);
  menuPage::topLeft(t->gameObject(), at, size);
  t->color = menuPage::kInk;
  t->raycastTarget = false;
  return t;
}

// The font size is set on the button's first child, which is taken to be its caption; a button
// without one keeps its place and colour and just skips that step.
engine::ui::Button* button(GameObject& row, const std::string& name, const std::string& label, Vec2 at, Vec2 size,
                           engine::Color colour, int fontSize) {
  engine::ui::Button* b = engine::ui::createButton(&row, name, label, size, colour);
  menuPage::topLeft(b->gameObject(), at, size);
  if (GameObject* caption = b->gameObject().child(0))
    if (auto* t = caption->get<Text>()) t->fontSize = fontSize;
  return b;
}

GameObject* plate(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, engine::Color colour) {
  GameObject* o = GameObject::create(name, &parent);
  menuPage::topLeft(*o, at, size);
  auto* image = o->add<engine::ui::Image>();
  image->color = colour;
  image->raycastTarget = false;
  return o;
}

// With stretched anchors sizeDelta is the difference from the parent's size, so it has to be set
// after the stretch. In the 36 wide tick holder an inset of 3 gives a well of 30, leaving a border
// of 3, and an inset of 8 gives a mark of 20.
void inset(GameObject& o, float by) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(o);
  rect.stretchToParent();
  rect.sizeDelta = {-2.0f * by, -2.0f * by};
}

// The quick-bid row: 0 the slot holder, 1 the brief, 2 the tick holder (0
// its well, 1 its mark), 3 the sold marker.
GameObject* rowTemplate(GameObject& parent) {
  GameObject* row = GameObject::create("rowTemplate", &parent);
  menuPage::topLeft(*row, {0.0f, 0.0f}, kRowSize);
  row->add<engine::ui::Image>()->color = menuPage::kEntry;
  // Left empty here. It must stay the row's first child, because moveQuickCursor() walks row,
  // holder, slot and hit area by taking child 0 at each level.
  GameObject* holder = GameObject::create("slot", row);
  menuPage::topLeft(*holder, {4.0f, 4.0f}, {56.0f, 56.0f});
  Text* brief = line(*row, "brief", {70.0f, 4.0f}, {400.0f, 56.0f}, 15);
  brief->wrap = true;
  GameObject* tick = GameObject::create("tick", row);
  menuPage::topLeft(*tick, {kRowSize.x - 56.0f, 14.0f}, {36.0f, 36.0f});
  tick->add<engine::ui::Image>()->color = kTickBorder;
  // The button belongs to the holder, and both the well and the mark ignore the pointer, so a
  // click anywhere on the 36 by 36 square reaches it.
  tick->add<engine::ui::Button>();
  GameObject* well = GameObject::create("well", tick);
  inset(*well, 3.0f);
  auto* wellImage = well->add<engine::ui::Image>();
  wellImage->color = engine::Color::fromBytes(20, 22, 30);
  wellImage->raycastTarget = false;
  GameObject* mark = GameObject::create("mark", tick);
  inset(*mark, 8.0f);
  auto* markImage = mark->add<engine::ui::Image>();
  markImage->color = menuPage::kGold;
  markImage->raycastTarget = false;
  mark->setActive(false);
  // Spans x 476 to 572 and so covers the tick holder at 528 to 564. Being created after the
  // holder, it is drawn over it.
  GameObject* sold = plate(*row, "sold", {kRowSize.x - 108.0f, 16.0f}, {96.0f, 32.0f}, kSoldColour);
  Text* soldText = engine::ui::createText(sold, "text", "", 16, TextAnchor::middleCenter);
  engine::ui::rectOf(soldText->gameObject()).stretchToParent();
  soldText->color = menuPage::kInk;
  StaticTool::setLocalOnText("UI", "auctionsold", soldText);
  sold->setActive(false);
  row->setActive(false);
  return row;
}

// The list of lots over the panel, with its own detail text and buttons.
GameObject* quickBidList(GameObject& box, AuctionManager& panel) {
  GameObject* list = &engine::ui::createPanel(&box, "quickBid", engine::Color::fromBytes(26, 28, 40, 252))->gameObject();
  engine::ui::rectOf(*list).stretchToParent();
  Text* heading = menuPage::caption(*list, "title", "quickbid", {0.0f, 10.0f}, {kBoxSize.x, 36.0f}, 22);
  heading->alignment = TextAnchor::middleCenter;
  heading->color = menuPage::kGold;
  GameObject* rows = menuPage::scrollList(*list, "rows", {kLeft, 56.0f}, {kRowSize.x + 16.0f, kListHeight}, kRowSize, 1);
  panel.quickRows = rows;
  // Hangs under the list itself and not under quickRows, so the child count that moveQuickCursor()
  // uses as the number of lots does not include it.
  panel.quickRowTemplate = rowTemplate(*list);
  panel.listInfoTxt = menuPage::textBox(*list, "detail", {644.0f, 56.0f}, {372.0f, 430.0f}, 15);
  GameObject* row = GameObject::create("buttons", list);
  // Stretched over the whole list so that its buttons can be placed in the box's own coordinates.
  engine::ui::rectOf(*row).stretchToParent();
  engine::ui::Button* confirm = button(*row, "confirm", "", {644.0f, kButtonsY}, {180.0f, 46.0f}, kBidColour, 17);
  confirm->gameObject().setActive(false);
  // Same place and size as the panel's leave button (x 988, y 8), so while the list is open the X
  // in that corner closes the list instead of leaving the auction.
  button(*row, "close", "X", {kBoxSize.x - 52.0f, 8.0f}, kIconSize, engine::Color::fromBytes(120, 50, 50), 20);
  panel.quickRow = row;
  keyedChoices::addKeyLine(*list, "quickbidkeys");
  list->setActive(false);
  return list;
}

}  // namespace

GameObject* AuctionManager::buildTemplate(GameObject* parent) {
  // Without a parent nothing is built, and the caller gets null.
  if (!parent) return nullptr;
  const dimmedBox frame = makeDimmedBox(*parent, "auctionPanel", kBoxSize);
  GameObject& box = *frame.box;
  // The component sits on the frame's root and not on the box, and the root is also what is
  // returned.
  auto* panel = frame.root->add<AuctionManager>();

  Text* heading = menuPage::caption(box, "title", "auction", {0.0f, 10.0f}, {kBoxSize.x, 36.0f}, 24);
  heading->alignment = TextAnchor::middleCenter;
  heading->color = menuPage::kGold;
  panel->progressTxt = line(box, "progress", {kLeft, 14.0f}, {300.0f, 30.0f}, 18);
  // Right-aligned text ending at 540 + 420 = 960, short of the leave button that starts at 988.
  panel->goldTxt = line(box, "gold", {kRight, 14.0f}, {kRightWidth - 56.0f, 30.0f}, 18, TextAnchor::middleRight);

  // The lot: its slot, its brief and its detail.
  GameObject* holder = GameObject::create("itemSlot", &box);
  menuPage::topLeft(*holder, {kLeft, 60.0f}, {88.0f, 88.0f});
  panel->itemSlot = holder;
  Text* brief = line(box, "brief", {kLeft + 100.0f, 60.0f}, {380.0f, 88.0f}, 16);
  brief->wrap = true;
  panel->briefTxt = brief;
  // infoTxt is not declared in AuctionManager; it is inherited. The box ends at 160 + 330 = 490,
  // 10 above the fast-forward band.
  panel->infoTxt = menuPage::textBox(box, "detail", {kLeft, 160.0f}, {480.0f, 330.0f}, 15);

  // The hammer: countdown, bidder, price, offer, history.
  GameObject* clockPlate = plate(box, "countdownPlate", {kRight, 60.0f}, {kRightWidth, 56.0f}, menuPage::kBox);
  Text* countdown = engine::ui::createText(clockPlate, "countdown", "", 36, TextAnchor::middleCenter);
  engine::ui::rectOf(countdown->gameObject()).stretchToParent();
  countdown->color = menuPage::kGold;
  panel->countdownTxt = countdown;
  // The fast-forward band: under the lot's detail, beside the buttons.
  GameObject* overlay = plate(box, "skipOverlay", {kLeft, kButtonsY}, {480.0f, kButtonSize.y}, engine::Color(0.55f, 0.42f, 0.12f, 0.9f));
  GameObject* edge = plate(*overlay, "edge", {0.0f, 0.0f}, {6.0f, kButtonSize.y}, menuPage::kGold);
  edge->setActive(true);
  Text* fast = engine::ui::createText(overlay, "text", "", 17, TextAnchor::middleLeft);
  menuPage::topLeft(fast->gameObject(), {18.0f, 0.0f}, {480.0f - 28.0f, kButtonSize.y});
  fast->color = menuPage::kInk;
  StaticTool::setLocalOnText("UI", "auctionskipping", fast);
  overlay->setActive(false);
  panel->skipOverlay = overlay;
  panel->bidderTxt = line(box, "bidder", {kRight, 124.0f}, {kRightWidth, 28.0f}, 17);
  panel->priceTxt = line(box, "price", {kRight, 154.0f}, {kRightWidth, 28.0f}, 17);
  // Fits between the two step buttons: they take 540 to 584 and 972 to 1016, the offer 592 to 964,
  // with a gap of 8 on both sides.
  Text* offerTxt = menuPage::textBox(box, "offer", {kRight + 52.0f, 190.0f}, {kRightWidth - 104.0f, 44.0f}, 20);
  offerTxt->alignment = TextAnchor::middleCenter;
  offerTxt->color = menuPage::kGold;
  panel->offerTxt = offerTxt;
  panel->historyTxt = menuPage::textBox(box, "history", {kRight, 244.0f}, {kRightWidth, 246.0f}, 14);

  // The row: 0 offer down, 1 offer up, 2 leave, 3 skip, 4 quick bid, 5 bid.
  GameObject* row = GameObject::create("buttons", &box);
  engine::ui::rectOf(*row).stretchToParent();
  button(*row, "less", "-", {kRight, 190.0f}, kIconSize, kButtonColour, 24);
  button(*row, "more", "+", {kRight + kRightWidth - kIconSize.x, 190.0f}, kIconSize, kButtonColour, 24);
  button(*row, "leave", "X", {kBoxSize.x - 52.0f, 8.0f}, kIconSize, engine::Color::fromBytes(120, 50, 50), 20);
  panel->skipBut = button(*row, "skip", "", {kRight, kButtonsY}, kButtonSize, kButtonColour, 17);
  button(*row, "quickbid", "", {kRight + kButtonSize.x + 8.0f, kButtonsY}, kButtonSize, kButtonColour, 17);
  // The last button takes what is left of the column: the first two start at 540 and 698, this one
  // at 856 with a width of 476 - 316 = 160, ending at 1016.
  panel->bidBut = button(*row, "dobid", "", {kRight + 2.0f * (kButtonSize.x + 8.0f), kButtonsY},
                         {kRightWidth - 2.0f * (kButtonSize.x + 8.0f), kButtonSize.y}, kBidColour, 17);
  panel->panelRow = row;
  keyedChoices::addKeyLine(box, "auctionkeys");

  // Built after the panel's other parts so that, as the last child of the box, it is drawn over
  // them when shown.
  panel->quickBid = quickBidList(box, *panel);
  canvasManager::setFontChildrent(*frame.root);
  return frame.root;
}

// ---- The keys ---------------------------------------------------------------------------

bool AuctionManager::keysForMe() {
  engine::ui::UiSystem* ui = engine::ui::UiSystem::current();
  if (ui && !holdingKeys_) {
    ui->holdKeys(*this);
    holdingKeys_ = true;
    heldLastFrame_ = false;
    return false;
  }
  const bool mine = !ui || ui->keyHolder() == this;
  // The frame the keys come back (a note closed with them) reads nothing.
  const bool fresh = mine && !heldLastFrame_;
  // Stored only after fresh has been worked out from the previous frame's value; the other way
  // round fresh would never be true.
  heldLastFrame_ = mine;
  // The test for a current Input belongs here because update() dereferences it without asking
  // again.
  return mine && !fresh && engine::Input::current();
}

// Moves the list's cursor, presses the new row's hit button as a click would, then scrolls. At
// either end the cursor stays put but the press still happens. The early return for an empty list
// also keeps the clamp below from getting an upper bound of -1.
void AuctionManager::moveQuickCursor(int step) {
  engine::GameObject* rows = quickRows.get();
  if (!rows || rows->childCount() == 0) return;
  quickCursor_ = std::clamp(quickCursor_ + step, 0, rows->childCount() - 1);
  // A link missing in this chain only skips the press; the cursor has moved and the scrolling
  // still runs.
  engine::GameObject* holder = rows->child(quickCursor_)->childCount() > 0 ? rows->child(quickCursor_)->child(0) : nullptr;
  engine::GameObject* slot = holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
  engine::GameObject* hit = slot && slot->childCount() > 0 ? slot->child(0) : nullptr;
  if (auto* b = hit ? hit->get<engine::ui::Button>() : nullptr) b->press();
  // Keep the row in view.
  if (engine::GameObject* viewport = rows->parent())
    if (engine::GameObject* view = viewport->parent())
      if (auto* scroll = view->get<engine::ui::ScrollRect>()) {
        // Only as far as it takes to show the whole row.
        const float pitch = kRowSize.y + kListGap;
        const float content = rows->childCount() * pitch - kListGap;
        // The distance the content can travel. A row takes 70 with its gap and the view shows 430
        // - 12 = 418: six rows need 414 and nothing scrolls, twelve need 834 and leave 416.
        const float spare = content - (kListHeight - 2.0f * kListGap);
        if (spare <= 0.0f) return;
        // The normalized position is 1 at the top and 0 at the bottom, so it is turned round to
        // get the distance scrolled from the top.
        float offset = (1.0f - scroll->verticalNormalizedPosition()) * spare;
        const float top = quickCursor_ * pitch;
        // The lower bound brings the row's bottom edge into view, the upper one its top edge. For
        // row 8 top is 560 and the bounds are 206 and 560: an offset of 0 becomes 206, one of 300
        // is left alone. The bounds stay in order only while a row is lower than the view.
        offset = std::clamp(offset, top + kRowSize.y - (kListHeight - 2.0f * kListGap), top);
        scroll->setNormalizedPosition({0.0f, 1.0f - std::clamp(offset / spare, 0.0f, 1.0f)});
      }
}

void AuctionManager::update() {
  if (!keysForMe()) return;
  const engine::Input& in = *engine::Input::current();
  const auto down = [&in](engine::Key a, engine::Key b) { return in.rawKeyDown(a) || in.rawKeyDown(b); };
  // The open list takes all the keys: the return at the end of this block keeps Space, Enter and
  // Escape from also bidding or leaving in the panel behind it.
  if (quickBidOpen()) {
    if (down(engine::Key::up, engine::Key::w)) moveQuickCursor(-1);
    if (down(engine::Key::down, engine::Key::s)) moveQuickCursor(1);
    if (in.rawKeyDown(engine::Key::space)) flipTick(static_cast<size_t>(quickCursor_));
    if (in.rawKeyDown(engine::Key::enter)) confirmInterestedItem();
    else if (down(engine::Key::escape, engine::Key::backspace)) closeQuickBid();
    return;
  }
  if (down(engine::Key::left, engine::Key::a)) modifyPlayerBidRatio(-1);
  if (down(engine::Key::right, engine::Key::d)) modifyPlayerBidRatio(1);
  // A key works only while its button is switched on, so hiding bidBut or skipBut also disables
  // the keyboard way in. An empty handle counts as hidden.
  const auto shown = [](const engine::Handle<engine::ui::Button>& b) { return b && b->gameObject().activeSelf(); };
  // One chain, so at most one of these actions runs per frame, with the bid first. When bidBut is
  // hidden, Enter falls through to the later tests.
  if (down(engine::Key::enter, engine::Key::space) && shown(bidBut)) tryBid();
  else if (in.rawKeyDown(engine::Key::f) && shown(skipBut)) setSkipAuction(true);
  else if (in.rawKeyDown(engine::Key::q)) setQuickBid();
  else if (down(engine::Key::escape, engine::Key::backspace)) exitAuctionWarn();
}

// Gives the keys back if they were taken. Clearing holdingKeys_ makes keysForMe() take them
// afresh, with its waiting frames, if the panel is enabled again. The UiSystem may already be
// gone, hence the test.
void AuctionManager::onDisable() {
  if (holdingKeys_)
    if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->releaseKeys(*this);
  holdingKeys_ = false;
  // A separate call from the UiSystem's function of the same name above; it runs on every disable,
  // whether or not the keys were held.
  releaseKeys();
}
