/*
 * Runs the panel where the player gives an item to the character being talked to, or steals one.
 * `openDependency` points the shared canvas manager at this panel's widgets and lists the owner's
 * items; the act button or the keys then lead through an amount note to `evaluateFromNote` and the
 * `evaluateI` routine. `npc` and `target` carry the choice between those steps, so they must be
 * set before the note is answered. `give` and `steal` move the items and return an answer, which
 * `finish` plays once the panel is closed.
 */
#include "panels/giveStealManager.h"

#include <algorithm>
#include <utility>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "panels/giveStealRules.h"
#include "panels/keyedChoices.h"
#include "panels/notification.h"
#include "panels/dimmedBox.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"

namespace {

// Button numbers in the row, used both to enable a button and to find it as a child in update.
constexpr int kBack = 0, kAct = 1;
// The row: back, the act, two spare, then the detail view's three.
constexpr int kRowButtons = canvasManager::kDetailOffset + 3;
// Also the step of the up and down keys, so the cursor stays in its column as long as the grid is
// laid out with this number.
constexpr int kColumns = 8;
constexpr float kSlot = 60.0f;
constexpr float kGap = 4.0f;
constexpr engine::Vec2 kBoxSize{1040.0f, 500.0f};
constexpr engine::Vec2 kButtonSize{150.0f, 44.0f};
const engine::Color kWellColor = engine::Color::fromBytes(16, 18, 28, 235);
const engine::Color kTextColor = engine::Color::fromBytes(238, 232, 214);
const engine::Color kSlotBorder = engine::Color::fromBytes(92, 96, 120);
const engine::Color kSlotBack = engine::Color::fromBytes(34, 36, 50);

// Placed from the parent's top-left corner: x right, y down.
engine::ui::RectTransform& topLeft(engine::GameObject& object, engine::Vec2 at, engine::Vec2 size) {
  // The offset is measured from the top-left corner, where up is positive, so y changes sign: {20,
  // 56} becomes {20, -56}.
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.pivot = {0.0f, 1.0f};
  rect.anchoredPosition = {at.x, -at.y};
  rect.sizeDelta = size;
  return rect;
}

// With the rect stretched, sizeDelta is relative to the parent: an inset of 6 makes it 12 smaller
// in both directions, 6 on each side.
void inset(engine::GameObject& object, float by) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  rect.stretchToParent();
  rect.sizeDelta = {-2.0f * by, -2.0f * by};
}

// The note kind that asks for an amount without a price.
constexpr int kGiveStealAmount = 2;
// The point a gift earns when its rating comes out as 0.
constexpr int kGiftEmotion = 1;

CharacterStats* statsOf(CharacterControllerv1& c) { return c.getAttachedStats(); }

// The population's own record of the character, as rewards name their giver.
std::shared_ptr<CharacterStats> giverOf(const CharacterStats& s) {
  // Null when there is no current population, so a payout can end up without a giver.
  const NpcManager* npcs = NpcManager::current();
  return npcs ? npcs->getChar(s.index) : nullptr;
}

// Takes the values at the moment of the call; build it anew for each comparison.
giveStealRules::fighter fighterOf(CharacterStats& s) { return {s.gethp(), s.lv, s.getatk()}; }

// Fills in only the line and what follows it. Payout and fight keep their defaults unless the
// caller sets them.
npcAnswer answerOf(std::string key, interactionType after) {
  npcAnswer a;
  a.key = std::move(key);
  a.after = after;
  return a;
}

}  // namespace

// ---- Opening -----------------------------------------------------------------------

void giveStealBase::openDependency(const std::vector<shopItem>& /*shop*/) {
  canvasManager* ui = canvas.get();
  PlayerControllerv4* p = player.get();
  if (engine::ui::Text* gold = goldTxt.get()) gold->gameObject().setActive(false);
  if (title)
    if (engine::ui::Text* t = title.get()) StaticTool::setLocalOnText("UI", giving() ? "give" : "steal", t);
  DialogManagerv2* talk = DialogManagerv2::ins;
  // The other party is whoever owns the current talk. An owner of another type, or no talk, leaves
  // `npc` empty, and stealing then lists nothing.
  npc = engine::Handle<CharacterControllerv1>(talk ? dynamic_cast<CharacterControllerv1*>(talk->owner.get()) : nullptr);
  if (!ui || !p) return;
  // The grid's slots are the character menu's own.
  if (!ui->itemPre) ui->buildCharMenu();
  // The canvas manager serves several panels, so it has to be aimed at this one's buttons, text
  // and grid before they are cleared and filled.
  ui->setButtonParent(buttonParent.get());
  ui->setInfoTxt(infoTxt.get());
  ui->setContainer(container.get());
  ui->disablePanelButtons(0);
  // Giving lists the player's own things, stealing the character's.
  CharacterStats* owner = giving() ? (p->stats ? p->stats.get() : nullptr) : (npc ? statsOf(*npc.get()) : nullptr);
  std::vector<std::shared_ptr<Things>> items;
  // A copy of the list, so the grid is filled from a vector of its own.
  if (owner) items = *owner->inventory.sortedList();
  ui->setDefaultInfo();
  ui->setItemListAndDetail(canvasManager::SelectedSpriteType::square, items, {}, false, "");
  // The button callbacks hold a handle instead of `this`, so a press after the panel is gone does
  // nothing.
  const engine::Handle<giveStealBase> self(this);
  ui->enablePanelButton(kBack, "back", [self] {
    if (giveStealBase* panel = self.get()) panel->closeDependency();
  }, 0);
  ui->enablePanelButton(kAct, giving() ? "give" : "steal", [self] {
    giveStealBase* panel = self.get();
    canvasManager* c = panel ? panel->canvas.get() : nullptr;
    // Reads the selection at the moment of the press; with no item selected the button does
    // nothing.
    if (c && c->onSpotItem) panel->evaluate(panel->npc.get(), c->onSpotItem);
  }, 0);
}

void giveStealBase::askAmount(const std::string& line) {
  canvasManager* ui = canvas.get();
  if (!ui || !target) return;
  const engine::Handle<giveStealBase> self(this);
  // The note keeps its own reference to the item, apart from `target`, which a later choice may
  // replace.
  const std::shared_ptr<Things> item = target;
  ui->setNote([self, item, line](notification& n) {
    n.setAmountNote(item, 1, [self](std::int64_t amount) {
      giveStealBase* panel = self.get();
      // The result goes back to the note: false when the panel is gone or evaluateFromNote turns
      // the amount down.
      return panel && panel->evaluateFromNote(amount);
    }, kGiveStealAmount, line, "gold");
  });
}

// Refuses zero and negative amounts. Routines still running on the panel are stopped first, so
// that two confirmations cannot overlap.
bool giveStealBase::evaluateFromNote(std::int64_t amount) {
  if (amount <= 0 || !target) return false;
  stopAllRoutines();
  startRoutine(evaluateI(npc, target, amount), "evaluate");
  return true;
}

// The parameters are taken by value because a coroutine may outlive its caller's variables, and
// later changes to `npc` or `target` must not reach it.
engine::Routine giveStealBase::evaluateI(engine::Handle<CharacterControllerv1> n, std::shared_ptr<Things> item,
                                         std::int64_t amount) {
  CharacterControllerv1* who = n.get();
  PlayerControllerv4* p = player.get();
  // If either side or the item has gone since the note opened, the panel closes with nothing moved
  // and no answer played.
  if (!who || !p || !item) {
    closeDependency();
    co_return;
  }
  // The items change hands inside act; finish only closes the panel and plays the outcome.
  finish(act(*who, *p, item, amount));
}

void giveStealBase::finish(const npcAnswer& answer) {
  // Both are looked up before closing, so the answer does not depend on what closing does to the
  // panel's handles.
  CharacterControllerv1* n = npc.get();
  PlayerControllerv4* p = player.get();
  // The panel goes first: the talk opens over the world, not under the panel.
  closeDependency();
  if (n && p) startNpcAnswer(*n, *p, answer);
}

// ---- Giving ----------------------------------------------------------------------

void giveManager::evaluateGive(CharacterControllerv1* n, std::shared_ptr<Things> item) {
  npc = engine::Handle<CharacterControllerv1>(n);
  target = std::move(item);
  if (!target) return;
  // A worn item has to be taken off first: the player gets a note and no amount is asked.
  if (target->equiped) {
    if (canvasManager* ui = canvas.get()) ui->setNote([](notification& note) { note.setInform("gottaunequip"); });
    return;
  }
  askAmount("giveconfirm");
}

// All refusals come before anything moves. After that the player loses the items at once, while
// the points travel in the answer's payout and are granted after the talk.
npcAnswer giveManager::give(CharacterControllerv1& n, PlayerControllerv4& p, const std::shared_ptr<Things>& item,
                            std::int64_t amount) {
  CharacterStats* receiver = statsOf(n);
  auto* npcStats = dynamic_cast<NpcStats*>(receiver);
  if (!receiver || !item) return answerOf("givedthisyear", interactionType::normaltalk);
  // A character who has already accepted a gift turns down another until the flag is cleared. A
  // receiver without NpcStats has no such limit.
  if (npcStats && npcStats->getDoneGive()) return answerOf("givedthisyear", interactionType::normaltalk);
  const int points = giveStealRules::giftPoints(receiver->lv, item->reqlv, item->rank);
  // A worthless gift still pleases a little: its one point is handed over
  // after the talk like any other.
  npcAnswer answer = answerOf(points == 0 ? "givegarbage" : "thankforgift", interactionType::reward);
  reward payout(giverOf(*receiver));
  // A rating of 0 pays 1 point under the line "givegarbage"; a rating of 5 pays 5 under
  // "thankforgift".
  payout.emoPoint = points == 0 ? kGiftEmotion : points;
  answer.payout = std::move(payout);
  // Keeps the number between 1 and the stack: asking for 10 of 3 gives 3. The inner max holds the
  // upper bound at 1 or more, since clamp needs its bounds in order.
  const std::int64_t given = std::clamp<std::int64_t>(amount, 1, std::max<std::int64_t>(1, item->amount));
  p.removeItem(item, given, true);
  std::shared_ptr<Things> received;
  const thingIdentity* identity = item->getIdentity();
  if (identity && identity->tType == ThingType::equipment) {
    // Equipment is handed over as the same object, so whatever that piece carries goes with it.
    // Other things are made anew from their identity, so that giver and receiver never share one
    // stack object.
    received = item;
    received->amount = 1;
    received->equiped = false;
  } else if (const ItemDatabase* items = ItemDatabase::current(); items && identity) {
    received = items->getItem(*identity);
    if (received) received->amount = given;
  }
  if (received) n.takeItem(received);
  // Set only once the gift has gone through, so the early returns above do not use up the
  // character's turn.
  if (npcStats) npcStats->setDoneGive(true);
  return answer;
}

// ---- Stealing ----------------------------------------------------------------------

void stealManager::evaluateSteal(CharacterControllerv1* n, std::shared_ptr<Things> item) {
  npc = engine::Handle<CharacterControllerv1>(n);
  target = std::move(item);
  // Worn items are not turned away here, unlike in giving; steal passes `equiped` on to the rules,
  // which weigh it.
  if (target) askAmount("stealconfirm");
}

// The rules pick one of four results, and that result decides the line, what follows the talk and
// whether items move. Only the two successes take anything from the victim.
npcAnswer stealManager::steal(CharacterControllerv1& n, PlayerControllerv4& p, const std::shared_ptr<Things>& item,
                              std::int64_t amount) {
  CharacterStats* victim = statsOf(n);
  CharacterStats* thief = p.stats.get();
  if (!victim || !thief || !item) return answerOf("stealfail", interactionType::force);
  // The victim's view of the thief, not the other way round.
  const int points = victim->getRelationshipPointOf(*thief);
  // The order matters: the thief is the first fighter, the victim the second.
  const bool overpowers = giveStealRules::canOverpower(fighterOf(*thief), fighterOf(*victim));
  const giveStealRules::stealResult result = giveStealRules::steal(overpowers, item->equiped, item->reqlv, points);
  npcAnswer answer = answerOf(giveStealRules::stealKey(result), interactionType::normaltalk);
  switch (result) {
    case giveStealRules::stealResult::success:
    case giveStealRules::stealResult::successRelative: {
      // The same bounds as for a gift: at least 1, at most the stack.
      const std::int64_t taken = std::clamp<std::int64_t>(amount, 1, std::max<std::int64_t>(1, item->amount));
      reward payout(giverOf(*victim));
      // The loot is not put into the player's inventory here; it travels in the payout. The entry
      // is made from the item before Remove takes it from the victim.
      payout.rewardItems.emplace_back(*item, taken);
      payout.emoPoint = giveStealRules::kStealEmotion;
      answer.payout = std::move(payout);
      answer.after = interactionType::reward;
      victim->Remove(item, taken);
      break;
    }
    // Being caught by a stranger leads to a fight, and nothing is taken.
    case giveStealRules::stealResult::caughtFight:
      answer.after = interactionType::force;
      answer.fight = true;
      break;
    // The answer stays an ordinary talk: a relative who catches the thief does not fight, and the
    // item stays where it is.
    case giveStealRules::stealResult::caughtRelative: break;
  }
  return answer;
}

// ---- The template and the keys -------------------------------------------------------

engine::GameObject* giveStealBase::buildTemplate(engine::GameObject* parent) {
  // Builds the widgets once, then attaches a give and a steal manager to the same root. Without a
  // parent nothing is built and null is returned.
  if (!parent) return nullptr;
  const dimmedBox frame = makeDimmedBox(*parent, "giveStealPanel", kBoxSize);
  engine::GameObject* root = frame.root;
  engine::GameObject& box = *frame.box;

  engine::ui::Text* heading = engine::ui::createText(&box, "title", "", 24, engine::ui::TextAnchor::middleCenter);
  topLeft(heading->gameObject(), {0.0f, 10.0f}, {kBoxSize.x, 36.0f});
  heading->color = engine::Color(1.0f, 0.9f, 0.6f);
  engine::ui::Text* gold = engine::ui::createText(&box, "gold", "", 18);
  topLeft(gold->gameObject(), {20.0f, 14.0f}, {240.0f, 28.0f});
  gold->color = kTextColor;

  // The grid: eight slots across in a scrolling well.
  const float gridWidth = kColumns * (kSlot + kGap) + 12.0f;
  engine::GameObject* view = engine::GameObject::create("gridView", &box);
  // Eight columns of 64 plus 12 for the inset give a width of 524; five rows give a height of 332.
  // Further rows are reached by scrolling.
  topLeft(*view, {20.0f, 56.0f}, {gridWidth, 5.0f * (kSlot + kGap) + 12.0f});
  view->add<engine::ui::Image>()->color = kWellColor;
  auto* scroll = view->add<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  engine::GameObject* viewport = engine::GameObject::create("viewport", view);
  inset(*viewport, 6.0f);
  // The mask takes its area from this image, which is fully transparent and is not drawn.
  viewport->add<engine::ui::Image>()->color = engine::Color(0, 0, 0, 0);
  viewport->add<engine::ui::Mask>()->showMaskGraphic = false;
  engine::GameObject* grid = engine::GameObject::create("grid", viewport);
  engine::ui::RectTransform& gridRect = engine::ui::rectOf(*grid);
  // Pinned to the viewport's top with the pivot there, the grid grows downwards. The fitter below
  // sets its height from the rows, which gives the scroll view its range.
  gridRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  gridRect.pivot = {0.5f, 1.0f};
  gridRect.sizeDelta = {0.0f, 0.0f};
  auto* layout = grid->add<engine::ui::GridLayoutGroup>();
  layout->cellSize = {kSlot, kSlot};
  layout->spacing = {kGap, kGap};
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::fixedColumnCount;
  layout->constraintCount = kColumns;
  grid->add<engine::ui::ContentSizeFitter>()->verticalFit = engine::ui::ContentSizeFitter::Fit::preferredSize;
  scroll->content = &gridRect;
  scroll->viewport = &engine::ui::rectOf(*viewport);

  // The detail text beside it.
  const float detailLeft = 20.0f + gridWidth + 20.0f;
  // With the left edge at 20 + 524 + 20 = 564, this leaves 1040 - 564 - 20 = 456 for the width.
  const engine::Vec2 detailSize{kBoxSize.x - detailLeft - 20.0f, 280.0f};
  engine::GameObject* detail = engine::GameObject::create("detailBox", &box);
  topLeft(*detail, {detailLeft, 56.0f}, detailSize);
  detail->add<engine::ui::Image>()->color = kWellColor;
  engine::ui::Text* info = engine::ui::createText(detail, "detailwrap", "", 17, engine::ui::TextAnchor::upperLeft);
  inset(info->gameObject(), 12.0f);
  info->color = kTextColor;
  info->raycastTarget = false;

  // The row: back and the act under the detail, the detail's own below them.
  engine::GameObject* row = engine::GameObject::create("buttons", &box);
  // Stretched over the box, so the button positions below can be given in the box's own
  // coordinates.
  engine::ui::rectOf(*row).stretchToParent();
  for (int n = 0; n < kRowButtons; ++n) {
    const bool own = n < canvasManager::kDetailOffset;
    const int column = own ? n : n - canvasManager::kDetailOffset;
    // The detail buttons come out at y = 346, right under the detail text, and the panel's own at
    // y = 436 near the bottom edge. Columns start at x = 564, 722 and 880.
    const engine::Vec2 at{detailLeft + column * (kButtonSize.x + 8.0f), own ? kBoxSize.y - 64.0f : 56.0f + detailSize.y + 10.0f};
    engine::ui::Button* button = engine::ui::createButton(row, "button" + std::to_string(n), "", kButtonSize,
                                                          engine::Color::fromBytes(70, 96, 140));
    topLeft(button->gameObject(), at, kButtonSize);
    if (engine::GameObject* caption = button->gameObject().child(0))
      if (auto* text = caption->get<engine::ui::Text>()) text->fontSize = 16;
    // Buttons start hidden; openDependency turns on back and the act.
    button->gameObject().setActive(false);
  }
  keyedChoices::addKeyLine(box, "givestealkeys");

  // Both managers share one set of widgets, which is why openDependency sets title, list and
  // buttons again on each opening.
  for (giveStealBase* part : {static_cast<giveStealBase*>(root->add<giveManager>()),
                              static_cast<giveStealBase*>(root->add<stealManager>())}) {
    part->container = grid;
    part->infoTxt = info;
    part->buttonParent = row;
    part->goldTxt = gold;
    part->title = heading;
  }
  canvasManager::setFontChildrent(*root);
  return root;
}

// Returns the last filled position plus one, not a count: icons active in slots 0, 1 and 3 give 4.
// A slot counts as filled when its third child, the icon, is active.
int giveStealBase::filledSlots() const {
  const engine::GameObject* grid = container.get();
  const canvasManager* ui = canvas.get();
  if (!grid || !ui) return 0;
  int filled = 0;
  for (int n = 0; n < grid->childCount(); ++n) {
    const engine::GameObject* slot = grid->child(n);
    const engine::GameObject* icon = slot && slot->childCount() > 2 ? slot->child(2) : nullptr;
    if (icon && icon->activeSelf()) filled = n + 1;
  }
  return filled;
}

void giveStealBase::moveCursor(int step) {
  const int filled = filledSlots();
  engine::GameObject* grid = container.get();
  if (filled == 0 || !grid) return;
  // The clamp stops at the ends without wrapping and also pulls back a cursor left beyond a
  // shorter list. With 10 filled slots, down from 5 aims at 13 and lands on 9.
  cursor_ = std::clamp(cursor_ + step, 0, filled - 1);
  engine::GameObject* slot = grid->child(cursor_);
  engine::GameObject* button = slot && slot->childCount() > 0 ? slot->child(0) : nullptr;
  // Selecting by key presses the slot's own button, so it takes the same path as a click.
  if (auto* b = button ? button->get<engine::ui::Button>() : nullptr) b->press();
}

void giveStealBase::update() {
  if (!canvas) return;
  // Null means that the keys are not this panel's at the moment, and they are left alone.
  const engine::Input* input = keysWhileOpen();
  if (!input) return;
  if (input->rawKeyDown(engine::Key::left)) moveCursor(-1);
  if (input->rawKeyDown(engine::Key::right)) moveCursor(1);
  if (input->rawKeyDown(engine::Key::up)) moveCursor(-kColumns);
  if (input->rawKeyDown(engine::Key::down)) moveCursor(kColumns);
  if (input->rawKeyDown(engine::Key::enter) || input->rawKeyDown(engine::Key::space)) {
    engine::GameObject* row = buttonParent.get();
    engine::GameObject* act = row && row->childCount() > kAct ? row->child(kAct) : nullptr;
    // Pressed only while it is shown. Its callback still needs a selected item, so enter with
    // nothing selected has no effect.
    if (auto* b = act && act->activeSelf() ? act->get<engine::ui::Button>() : nullptr) b->press();
  }
}

// Gives the keys back whichever way the panel is switched off, so they cannot stay claimed by a
// hidden panel.
void giveStealBase::onDisable() {
  releaseKeys();
}
