/*
 * Runs an auction panel in which the player and the NPCs on the map bid for a list of lots.
 * openDependency wires the buttons and starts auctionStart, which loads texts, gathers lots and
 * bidders, opens the quick-bid list and then awaits runLot for one lot after another. Button
 * handlers do not drive the lots themselves: they set shared state such as pauseForPlayer,
 * playerBidRatio and interestedItem, or bid on the lot, and the routine picks that up on its next
 * turn. Fast-forward changes the game's time scale, so closing or destroying the panel has to set
 * it back.
 */
#include "panels/AuctionManager.h"

#include <algorithm>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "npc/NpcManager.h"
#include "skills/oneSkill.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "ui/canvasManager.h"

namespace {

// The panel's row.
constexpr int kOfferDown = 0, kOfferUp = 1, kLeave = 2, kSkip = 3, kQuickBid = 4, kDoBid = 5;
// The quick-bid list's row of buttons.
constexpr int kConfirm = 0, kCloseList = 1;
// A quick-bid row: 0 the slot holder, 1 the brief, 2 the tick holder (its
// child 1 the mark), 3 the sold marker.
constexpr int kRowSlot = 0, kRowBrief = 1, kRowTick = 2, kRowSold = 3;
// While pauseForPlayer is set, runLot looks again after each such step and leaves the countdown
// alone.
constexpr float kPauseStep = 0.1f;

// The words auctionStart loads into texts_ from the "UI" table. A key passed to text() but not
// loaded would appear on screen as the bare key.
const std::vector<std::string> kTexts = {"own",  "auctionhead", "bid",     "highestbidder", "dobid",
                                         "soldto", "soldfor",     "reserve"};

// For display only: the float holds whole numbers exactly up to 16,777,216, so prices must not be
// worked out from this text.
std::string shortNumber(std::int64_t n) { return StaticTool::numBeautify(static_cast<float>(n), 4); }
std::string goldSprite() { return StaticTool::getTextSprite("gold"); }

// Null for a null parent or a number past the last child, so calls can be nested and checked once
// at the end.
engine::GameObject* childOf(engine::GameObject* parent, int n) {
  return parent && n < parent->childCount() ? parent->child(n) : nullptr;
}

void setShown(engine::ui::Button* b, bool on) {
  if (b) b->gameObject().setActive(on);
}

}  // namespace

// ---- Opening and closing ---------------------------------------------------------------

void AuctionManager::openDependency(const std::vector<shopItem>& shop) {
  PlayerControllerv4* p = player.get();
  // Stays null without a player; the own gold is then shown as 0 and tryBid turns the offer down.
  playerStats = p ? std::static_pointer_cast<CharacterStats>(p->stats) : nullptr;
  auctionItemList = shop;
  history.clear();
  canvasManager* ui = canvas.get();
  // Handlers hold a handle rather than this, because a button or note may call back after the
  // panel is gone; the handle then gives null and nothing happens.
  const engine::Handle<AuctionManager> self(this);
  const auto act = [self](void (AuctionManager::*f)()) {
    return [self, f] {
      if (AuctionManager* a = self.get()) (a->*f)();
    };
  };
  if (ui) {
    // The slot pattern must exist before the next step copies it. The copy is made only into an
    // empty holder, so opening again adds no second slot.
    if (!ui->itemPre) ui->buildCharMenu();
    if (engine::GameObject* holder = itemSlot.get(); holder && holder->childCount() == 0 && ui->itemPre)
      if (engine::GameObject* slot = ui->itemPre(holder)) engine::ui::rectOf(*slot).stretchToParent();
    ui->setInfoTxt(infoTxt.get());
    // The button numbers below count within the current parent row, so this has to come before the
    // panel's buttons, and the switch to quickRow before the list's.
    ui->setButtonParent(panelRow.get());
    engine::GameObject* row = panelRow.get();
    if (engine::GameObject* b = childOf(row, kOfferDown))
      canvasManager::addNonTxtButton(*b, [self] { if (AuctionManager* a = self.get()) a->modifyPlayerBidRatio(-1); });
    if (engine::GameObject* b = childOf(row, kOfferUp))
      canvasManager::addNonTxtButton(*b, [self] { if (AuctionManager* a = self.get()) a->modifyPlayerBidRatio(1); });
    if (engine::GameObject* b = childOf(row, kLeave)) canvasManager::addNonTxtButton(*b, act(&AuctionManager::exitAuctionWarn));
    ui->enablePanelButton(kSkip, "skip", [self] { if (AuctionManager* a = self.get()) a->setSkipAuction(true); }, 0);
    ui->enablePanelButton(kQuickBid, "quickbid", act(&AuctionManager::setQuickBid), 0);
    ui->enablePanelButton(kDoBid, "dobid", act(&AuctionManager::tryBid), 0);
    ui->setButtonParent(quickRow.get());
    ui->enablePanelButton(kConfirm, "confirm", act(&AuctionManager::confirmInterestedItem), 0);
    if (engine::GameObject* b = childOf(quickRow.get(), kCloseList))
      canvasManager::addNonTxtButton(*b, act(&AuctionManager::closeQuickBid));
  }
  showButtons(false);
  theAuction = startRoutine(auctionStart(), "auctionStart");
  endAuction = false;
}

void AuctionManager::closeDependency() {
  // Comes before the ended_ check so that normal speed returns on every call. ended_ then lets the
  // event be ended only once, even if closing is asked for again.
  setSkipAuction(false);
  if (ended_) return;
  ended_ = true;
  stopAllRoutines();
  canvasDependance::closeDependency();
  if (everythingDatabase* db = everythingDatabase::i) db->endEvent(false);
}

void AuctionManager::onDestroy() {
  // However the panel goes, the game does not stay fast.
  if (skipping) setSkipAuction(false);
  canvasDependance::onDestroy();
}

// ---- The auction's routine ------------------------------------------------------------------

std::string AuctionManager::text(const std::string& key) const {
  // A missing text gives back its key, so a line can be built before loading is done.
  const auto found = texts_.find(key);
  return found == texts_.end() ? key : found->second;
}

engine::Routine AuctionManager::auctionStart() {
  co_await updateOwnedGold();
  for (const std::string& key : kTexts) {
    // Skips what is already there, such as "own", which updateOwnedGold has just loaded.
    if (texts_.count(key)) continue;
    auto line = StaticTool::getLocalizationAsync("UI", key);
    texts_[key] = co_await line;
  }
  auto book = StaticTool::getLocalizationAsync("skill", "book+");
  texts_["book+"] = co_await book;

  std::vector<auctionBidder> npcs;
  if (const NpcManager* manager = NpcManager::current()) {
    const CharacterControllerv1* me = player.get();
    for (const auto& handle : manager->allInMapNpc) {
      CharacterControllerv1* c = handle.get();
      CharacterStats* s = c ? c->getAttachedStats() : nullptr;
      // The player is left out because its bids come through playerBid, not from npcBidMap. Index
      // 0 is also what playerBid gives the player's own entry.
      if (!c || !s || c->isStatic || c == me || s->index == 0) continue;
      npcs.push_back({handle, s->index, s->lv, s->characterName});
    }
  }
  bItem.clear();
  for (const shopItem& lot : auctionItemList) {
    // Entries without an item are dropped, so a lot's number is its place in bItem and may differ
    // from its place in auctionItemList.
    if (!lot.item) continue;
    bItem.emplace_back(lot);
    const lotPrice p = priceOfLot(lot.item->buyprice * lot.item->amount);
    if (p.reserve == 0)
      engine::Log::info("The lot " + lot.item->itemName + " opens at 0: 1.Reserve: " +
                        std::to_string(lot.item->buyprice * lot.item->amount / 4) + " 2.eachBid: " +
                        std::to_string(priceOfLot(0).eachBid) + " 3.Digit:   " + std::to_string(p.digits) +
                        " 4.roundNum:   " + std::to_string(p.roundUnit));
  }
  // Opens the list before the first lot. It also sets the pause, so runLot waits at its start
  // until the player confirms or closes the list.
  setQuickBid();
  engine::Random& random = engine::Random::shared();
  npcBidMap.clear();
  // A budget comes from the NPC's level and the lots on sale, not from the gold it carries;
  // closeLot has to allow for that.
  for (const auctionBidder& who : npcs) npcBidMap.emplace_back(who, auctionBudget(who.lv, bItem), random);
  history.clear();
  showHistory();
  for (size_t p = 0; p < bItem.size(); ++p) co_await runLot(p);
  // Normal speed returns before the end is marked. From then on tryBid does nothing and leaving
  // needs no question. Without lots currentBidItem becomes -1, which the methods using it check
  // for.
  setSkipAuction(false);
  endAuction = true;
  currentBidItem = static_cast<int>(bItem.size()) - 1;
  showButtons(false);
}

engine::Routine AuctionManager::runLot(size_t p) {
  showLotStart(p);
  engine::Random& random = engine::Random::shared();
  // The reference is kept across waits, so bItem must not grow or shrink while a lot is running.
  bidItem& lot = bItem[p];
  while (true) {
    while (pauseForPlayer) co_await engine::seconds(kPauseStep);
    // Comes before npcTurn so that an NPC that has left the map is marked before bids are drawn.
    dropGoneBidders();
    // After an NPC's bid the player's offer starts again at one step over the new price, whatever
    // was chosen before.
    if (npcTurn(lot, npcBidMap, clock, random) >= 0) playerBidRatio = 1;
    // This also announces a bid the player placed during the pause, since playerBid itself shows
    // nothing.
    if (lot.newlyBidded) showNewBid();
    // The count falls once a turn and is tested after the wait: from 3, without bids, the panel
    // shows 2, 1 and 0 and the lot closes after three turns. A new bid sets the count back to
    // kAfterBid just before this.
    --clock.countdown;
    showCountdown();
    co_await engine::seconds(1.0f);
    if (clock.countdown < 1) break;
  }
  closeLot();
}

void AuctionManager::showLotStart(size_t p) {
  showButtons(true);
  if (engine::ui::Text* t = progressTxt.get())
    t->setText(text("auctionhead") + " " + std::to_string(p + 1) + "/" + std::to_string(bItem.size()));
  currentBidItem = static_cast<int>(p);
  // While the quick-bid list is open the info text belongs to the list; closeQuickBid shows the
  // current item once the pause ends.
  if (!pauseForPlayer) showCurrentItem();
  // Fast-forward ends at the next lot if only one was to be skipped, and otherwise at the first
  // lot the player ticked.
  if (skipOne || std::find(interestedItem.begin(), interestedItem.end(), p) != interestedItem.end())
    setSkipAuction(false);
  if (engine::ui::Text* t = bidderTxt.get()) t->setText("---");
  showPrice();
  startRoutine(printItemBrief(briefTxt, p), "printItemBrief");
  // Zero steps is allowed as long as nobody has bid, so the offer begins at the lot's starting
  // price.
  playerBidRatio = 0;
  showOffer();
  const engine::Handle<AuctionManager> self(this);
  if (const Things* item = bItem[p].item.get())
    StaticTool::printThingsName(*item, [self](const std::string& name) {
      if (AuctionManager* a = self.get()) {
        a->history += name + "\n";
        a->showHistory();
      }
    });
  if (engine::ui::Text* t = bidderTxt.get()) t->setText(text("highestbidder") + ": --");
  dropGoneBidders();
  // During a lot bidders are only marked as gone; they are erased here, before startLot sets up
  // the clock from the remaining list.
  std::erase_if(npcBidMap, [](const bidMap& b) { return b.gone; });
  clock = startLot(bItem[p], npcBidMap, engine::Random::shared());
  showCountdown();
}

void AuctionManager::showNewBid() {
  if (currentBidItem < 0) return;
  bidItem& lot = bItem[static_cast<size_t>(currentBidItem)];
  // A leading player gets no bid or skip button, and so cannot raise its own bid.
  showButtons(!lot.currentBidder.isPlayer());
  // Cleared so that the next turn does not announce the same bid and restart the countdown again.
  lot.newlyBidded = false;
  clock.countdown = lotClock::kAfterBid;
  history += lot.currentBidder.name + " " + text("dobid") + ": " +
             StaticTool::coloring(shortNumber(lot.currentPrice) + goldSprite(), StaticTool::goldColor) + "\n";
  showHistory();
  if (engine::ui::Text* t = bidderTxt.get())
    t->setText(text("highestbidder") + ": " +
               StaticTool::coloring("Lv " + std::to_string(lot.currentBidder.lv) + " " + lot.currentBidder.name,
                                    StaticTool::getStringLvColor(lot.currentBidder.lv)));
  showPrice();
  showOffer();
}

void AuctionManager::closeLot() {
  if (currentBidItem < 0) return;
  bidItem& lot = bItem[static_cast<size_t>(currentBidItem)];
  engine::Random& random = engine::Random::shared();
  // Runs for unsold lots too, so it stays ahead of the early returns.
  afterLot(lot, npcBidMap, clock, random);
  if (!lot.hasBidder()) return;
  // A winner who has left neither pays nor receives anything, and isSold stays false.
  if (!present(lot.currentBidder)) {
    engine::Log::info("The highest bidder on " + (lot.item ? lot.item->itemName : std::string("a lot")) +
                      " has left; the lot stays unsold");
    return;
  }
  const std::string winner = lot.currentBidder.name;
  if (UIObjectPool* pool = UIObjectPool::sharedI)
    pool->addUILine(text("soldto") + " " + StaticTool::coloring(winner, StaticTool::goldColor), {0.0f, 0.0f, 0.0f},
                    "none");
  if (CharacterControllerv1* who = lot.currentBidder.control.get()) {
    // The winner gets a copy; the lot keeps its own item, which the quick-bid list and the briefs
    // still show.
    if (lot.item) who->takeItem(lot.item->cloneObject());
    who->takeGold(-lot.currentPrice, true, 0);
  }
  // NPC budgets do not look at the purse, so a price can exceed it; a balance below zero is raised
  // to 0.
  if (CharacterStats* s = lot.currentBidder.control ? lot.currentBidder.control->getAttachedStats() : nullptr)
    s->gold = std::max<std::int64_t>(0, s->gold);
  lot.isSold = true;
  if (lot.currentBidder.isPlayer()) startRoutine(updateOwnedGold(), "updateOwnedGold");
  history += text("soldto") + " " + winner + "\n";
  showHistory();
}

// A live handle is enough for the player. An NPC must also still be listed on the map, because its
// object may outlive its stay there; without a manager no NPC counts as present.
bool AuctionManager::present(const auctionBidder& who) const {
  CharacterControllerv1* c = who.control.get();
  if (!c) return false;
  if (who.isPlayer()) return true;
  const NpcManager* manager = NpcManager::current();
  if (!manager) return false;
  return std::any_of(manager->allInMapNpc.begin(), manager->allInMapNpc.end(),
                     [c](const auto& h) { return h.get() == c; });
}

void AuctionManager::dropGoneBidders() {
  for (bidMap& b : npcBidMap)
    if (!b.gone && !present(b.control)) b.gone = true;
}

// ---- Showing ---------------------------------------------------------------------------

void AuctionManager::showButtons(bool on) {
  setShown(bidBut.get(), on);
  setShown(skipBut.get(), on);
}

void AuctionManager::showPrice() {
  if (currentBidItem < 0) return;
  if (engine::ui::Text* t = priceTxt.get())
    t->setText(text("bid") + ": " + goldSprite() + "x" + shortNumber(bItem[static_cast<size_t>(currentBidItem)].currentPrice));
}

// Used both for the figure on the panel and for the price in tryBid, so the two follow the same
// rule. Before the first lot it is 0.
std::int64_t AuctionManager::offer() const {
  if (currentBidItem < 0) return 0;
  return bItem[static_cast<size_t>(currentBidItem)].getPriceOnRatio(playerBidRatio);
}

void AuctionManager::showOffer() {
  if (engine::ui::Text* t = offerTxt.get()) t->setText(goldSprite() + "x" + shortNumber(offer()));
}

void AuctionManager::showHistory() {
  engine::ui::Text* t = historyTxt.get();
  if (!t) return;
  // The latest lines that fit.
  size_t from = history.size();
  // Walks back from the end one newline at a time. The first one found closes the last line, so
  // kHistoryLines more are needed: with a limit of 2, "a\nb\nc\n" is cut after the first newline
  // and shows b and c. A shorter history is shown whole.
  for (int lines = 0; from > 0 && lines <= kHistoryLines; ++lines) {
    const size_t at = history.rfind('\n', from - 1);
    if (at == std::string::npos) {
      from = 0;
      break;
    }
    if (lines == kHistoryLines) {
      from = at + 1;
      break;
    }
    from = at;
  }
  t->setText(history.substr(from));
}

void AuctionManager::showCountdown() {
  if (engine::ui::Text* t = countdownTxt.get()) t->setText(std::to_string(std::max(0, clock.countdown)));
}

void AuctionManager::showCurrentItem() {
  canvasManager* ui = canvas.get();
  engine::GameObject* holder = itemSlot.get();
  if (!ui || !holder || currentBidItem < 0 || holder->childCount() == 0) return;
  ui->setThingSlot(canvasManager::SelectedSpriteType::square, holder->child(0), true,
                   bItem[static_cast<size_t>(currentBidItem)].item, true, {});
}

engine::Routine AuctionManager::updateOwnedGold() {
  // Loaded here as well because auctionStart calls this before its own loading loop.
  if (!texts_.count("own")) {
    auto own = StaticTool::getLocalizationAsync("UI", "own");
    texts_["own"] = co_await own;
  }
  if (engine::ui::Text* t = goldTxt.get())
    t->setText(text("own") + ": " + goldSprite() + "x" + shortNumber(playerStats ? playerStats->gold : 0));
}

std::string AuctionManager::briefText(const Things& item, const std::string& name, const std::string& rankWord,
                                      bool sold, std::int64_t price, const std::string& soldForWord,
                                      const std::string& reserveWord) {
  const std::string colour = StaticTool::getStringLvColor(item.reqlv);
  std::string out = StaticTool::coloring("Lv " + std::to_string(item.reqlv) + " " + name, colour);
  // Only equipment has a rank, which is added in brackets in the rank's colour; for other things
  // rankWord is not used.
  if (const auto* piece = dynamic_cast<const Equipment*>(&item))
    out += "(" + StaticTool::coloring(rankWord, StaticTool::getStringRankColor(piece->rank)) + ")";
  out += "\n";
  return out + (sold ? soldForWord : reserveWord) + ": " + shortNumber(price);
}

engine::Routine AuctionManager::printItemBrief(engine::Handle<engine::ui::Text> target, size_t p) {
  // Emptied at once, so the previous lot's brief does not stand there while the names load.
  if (engine::ui::Text* t = target.get()) t->setText("");
  if (p >= bItem.size() || !bItem[p].item) co_return;
  // Holding the item here keeps it alive across the waits below, even if the list is filled again
  // meanwhile.
  const std::shared_ptr<Things> item = bItem[p].item;
  std::string name, rankWord;
  // A skill book is named after its skill, with the "book+" word in front; a book without a skill
  // falls back to its item name.
  if (const auto* book = dynamic_cast<const SkillBook*>(item.get()); book && book->skill) {
    auto skill = StaticTool::getLocalizationAsync("skill", book->skill->skillName);
    name = text("book+") + " " + co_await skill;
  } else {
    auto itemName = StaticTool::getLocalizationAsync("Item", item->itemName);
    name = co_await itemName;
  }
  if (const auto* piece = dynamic_cast<const Equipment*>(item.get())) {
    auto rank = StaticTool::getLocalizationAsync("stat", piece->getRankCateString());
    rankWord = co_await rank;
  }
  // The list may have changed during the waits, so the number is checked again, and the price and
  // sold state are read only now.
  if (p >= bItem.size()) co_return;
  const bidItem& lot = bItem[p];
  if (engine::ui::Text* t = target.get())
    t->setText(briefText(*item, name, rankWord, lot.isSold, lot.currentPrice, text("soldfor"), text("reserve")));
}

// ---- The player's controls --------------------------------------------------------------------

void AuctionManager::modifyPlayerBidRatio(int delta) {
  if (currentBidItem < 0) return;
  const bool led = bItem[static_cast<size_t>(currentBidItem)].hasBidder();
  // With a leader the least is 1 step, otherwise 0: lowering from 1 stays at 1 once someone has
  // bid. kMostSteps is the upper end.
  playerBidRatio = std::clamp(playerBidRatio + delta, led ? 1 : 0, kMostSteps);
  showOffer();
}

void AuctionManager::tryBid() {
  canvasManager* ui = canvas.get();
  if (!ui || currentBidItem < 0 || endAuction) return;
  // Never the leader's own price again: one step above at least.
  if (bItem[static_cast<size_t>(currentBidItem)].hasBidder()) playerBidRatio = std::max(playerBidRatio, 1);
  const std::int64_t price = offer();
  const engine::Handle<AuctionManager> self(this);
  const auto resume = [self] {
    if (AuctionManager* a = self.get()) a->cancelBidWait();
  };
  // Refused before the pause is set, so a player short of gold does not hold up the auction.
  if (!playerStats || !playerStats->checkEnoughGold(price)) {
    ui->setNote([resume](notification& n) { n.setInform("moneynotenough", resume, {}, std::nullopt, resume); });
    return;
  }
  // Set before the question appears, so NPCs do not raise the price while the player decides. Each
  // answer must clear it again: playerBid on yes, cancelBidWait otherwise.
  pauseForPlayer = true;
  ui->disablePanelButtons(canvasManager::kDetailOffset);
  const std::shared_ptr<Things> item = bItem[static_cast<size_t>(currentBidItem)].item;
  ui->setNote([self, resume, item, price](notification& n) {
    n.setConfirmBid("areyousurebid", item, price, [self] { if (AuctionManager* a = self.get()) a->playerBid(); },
                    resume, resume, "gold");
  });
}

void AuctionManager::playerBid() {
  PlayerControllerv4* p = player.get();
  // Checked again because the player or the auction may have gone while the note was open.
  if (currentBidItem >= 0 && p && playerStats && !endAuction) {
    bidItem& lot = bItem[static_cast<size_t>(currentBidItem)];
    lot.bid({engine::Handle<CharacterControllerv1>(p), 0, playerStats->lv, playerStats->characterName}, playerBidRatio);
  }
  // Cleared even if no bid was placed; otherwise runLot would wait for ever.
  pauseForPlayer = false;
}

void AuctionManager::cancelBidWait() { pauseForPlayer = false; }

// ---- The quick-bid list -------------------------------------------------------------------

void AuctionManager::setQuickBid() {
  engine::GameObject* list = quickBid.get();
  // Returns before the pause is set: without a list there would be no button to end it.
  if (!list) return;
  list->setActive(true);
  if (canvasManager* ui = canvas.get()) ui->setInfoTxt(listInfoTxt.get());
  pauseForPlayer = true;
  fillQuickRows();
  quickCursor_ = 0;
  if (engine::GameObject* rows = quickRows.get()) StaticTool::resetScrollRect(*rows);
}

void AuctionManager::fillQuickRows() {
  engine::GameObject* rows = quickRows.get();
  engine::GameObject* pattern = quickRowTemplate.get();
  canvasManager* ui = canvas.get();
  if (!rows || !pattern) return;
  while (rows->childCount() > 0) {
    engine::GameObject* old = rows->child(rows->childCount() - 1);
    // Taking the row out of its parent lowers childCount and so ends the loop, whenever the
    // destroyed object really goes.
    old->setParent(nullptr);
    engine::GameObject::destroy(old);
  }
  // Row k stands for lot k; ticked() and confirmInterestedItem read the rows back by that number.
  for (size_t k = 0; k < bItem.size(); ++k) {
    engine::GameObject* row = engine::GameObject::instantiate(*pattern, rows);
    if (!row) continue;
    row->name = "lot" + std::to_string(k);
    row->setActive(true);
    engine::GameObject* holder = childOf(row, kRowSlot);
    if (ui && holder && ui->itemPre)
      if (engine::GameObject* slot = ui->itemPre(holder)) {
        engine::ui::rectOf(*slot).stretchToParent();
        ui->setThingSlot(canvasManager::SelectedSpriteType::square, slot, true, bItem[k].item, k == 0, {});
      }
    if (engine::GameObject* brief = childOf(row, kRowBrief))
      if (auto* t = brief->get<engine::ui::Text>())
        startRoutine(printItemBrief(engine::Handle<engine::ui::Text>(t), k), "printItemBrief");
    setTick(*row, k);
    if (engine::GameObject* sold = childOf(row, kRowSold)) sold->setActive(bItem[k].isSold);
  }
}

void AuctionManager::setTick(engine::GameObject& row, size_t lot) {
  engine::GameObject* holder = childOf(&row, kRowTick);
  if (!holder || lot >= bItem.size()) return;
  // A sold lot hides its tick holder, which makes flipTick refuse it and ticked() report false, so
  // the next confirmation drops it from interestedItem.
  if (bItem[lot].isSold) {
    holder->setActive(false);
    return;
  }
  holder->setActive(true);
  if (engine::GameObject* mark = childOf(holder, 1))
    mark->setActive(std::find(interestedItem.begin(), interestedItem.end(), lot) != interestedItem.end());
  const engine::Handle<AuctionManager> self(this);
  canvasManager::addNonTxtButton(*holder, [self, lot] { if (AuctionManager* a = self.get()) a->flipTick(lot); });
}

bool AuctionManager::ticked(size_t row) const {
  engine::GameObject* holder = childOf(childOf(quickRows.get(), static_cast<int>(row)), kRowTick);
  engine::GameObject* mark = childOf(holder, 1);
  // The mark's visibility is the tick itself. Nothing else stores it until the list is confirmed,
  // so closing without confirming keeps the earlier choice.
  return holder && holder->activeSelf() && mark && mark->activeSelf();
}

bool AuctionManager::flipTick(size_t row) {
  engine::GameObject* holder = childOf(childOf(quickRows.get(), static_cast<int>(row)), kRowTick);
  engine::GameObject* mark = childOf(holder, 1);
  if (!holder || !holder->activeSelf() || !mark) return false;
  mark->setActive(!mark->activeSelf());
  return true;
}

void AuctionManager::confirmInterestedItem() {
  // Filled again from the first row to the last, which keeps the numbers rising; setSkipAuction
  // relies on back() being the highest.
  interestedItem.clear();
  if (engine::GameObject* rows = quickRows.get())
    for (int k = 0; k < rows->childCount() && k < static_cast<int>(bItem.size()); ++k)
      if (ticked(static_cast<size_t>(k))) interestedItem.push_back(static_cast<size_t>(k));
  closeQuickBid();
}

void AuctionManager::closeQuickBid() {
  // Lets runLot go on, and must come with every way of closing the list.
  pauseForPlayer = false;
  if (engine::GameObject* list = quickBid.get()) list->setActive(false);
  if (canvasManager* ui = canvas.get()) ui->setInfoTxt(infoTxt.get());
  showCurrentItem();
}

bool AuctionManager::quickBidOpen() const {
  const engine::GameObject* list = quickBid.get();
  return list && list->activeSelf();
}

// ---- Fast-forward and leaving --------------------------------------------------------------

void AuctionManager::setSkipAuction(bool on) {
  if (on) {
    skipping = true;
    // With lots 2 and 5 ticked and lot 3 running, 3 is below 5 and fast-forward runs on to lot 5.
    // During lot 5, or with no ticks, skipOne is set and it ends at the next lot.
    const bool ahead = !interestedItem.empty() && currentBidItem >= 0 &&
                       static_cast<size_t>(currentBidItem) < interestedItem.back();
    if (!ahead) skipOne = true;
    // Once the auction is over there is nothing to hurry through, so the call falls through to the
    // reset below.
    if (!endAuction) {
      engine::Time::setTimeScale(kSkipScale);
      if (engine::GameObject* o = skipOverlay.get()) o->setActive(true);
      return;
    }
  }
  skipping = false;
  skipOne = false;
  engine::Time::setTimeScale(1.0f);
  if (engine::GameObject* o = skipOverlay.get()) o->setActive(false);
}

void AuctionManager::exitAuctionWarn() {
  // After the last lot the panel closes at once; before that the player is asked, and only a yes
  // closes it.
  if (endAuction) {
    closeDependency();
    return;
  }
  canvasManager* ui = canvas.get();
  if (!ui) return;
  const engine::Handle<AuctionManager> self(this);
  ui->setNote([self](notification& n) {
    n.SetLocalYesNo("sureexitauction", [self] { if (AuctionManager* a = self.get()) a->closeDependency(); });
  });
}
