#pragma once
// The auction panel (panel 3). The player and the NPCs on the map bid for the
// lots one after the other, each on a countdown of game time; the player
// ticks the lots of interest in the quick-bid list, raises the offer in
// steps, bids through a confirmation note and may fast-forward (time scale 5)
// to the next ticked lot. A lot with a bidder goes to it at its close, paid
// in gold. Leaving before the end asks first; every way out ends the year's
// auction and puts the time scale back to 1.
//
// The template (`buildTemplate`): the box with the title, the progress line,
// the player's gold, the lot's item slot, its brief and its detail text, the
// countdown, the highest bidder, the price, the offer, the history, the row
// of buttons (0 offer down, 1 offer up, 2 leave, 3 "skip", 4 "quickbid",
// 5 "dobid"), the skip overlay, and the quick-bid list (its rows made from
// a row template: item slot, brief, tick holder, sold marker; its own detail
// text and buttons: 0 "confirm", 1 close).
//
// Keys: Left/Right the offer, Enter bids, F fast-forwards, Q opens the
// quick-bid list, Escape leaves. In the list: Up/Down the lot, Space ticks,
// Enter confirms, Escape closes the list.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "panels/auctionLots.h"
#include "panels/canvasDependance.h"
#include "world/taskv2.h"

class CharacterStats;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class AuctionManager : public canvasDependance {
 public:
  // ---- State --------------------------------------------------------------------
  std::vector<shopItem> auctionItemList;
  std::vector<bidItem> bItem;
  // The ticked lots, as positions in bItem, in lot order.
  std::vector<size_t> interestedItem;
  std::vector<bidMap> npcBidMap;
  // The lot under the hammer (a position in bItem), or -1.
  int currentBidItem = -1;
  engine::RoutineHandle theAuction;
  std::int32_t playerBidRatio = 0;
  bool pauseForPlayer = false, skipping = false, endAuction = false, skipOne = false;
  std::shared_ptr<CharacterStats> playerStats;
  lotClock clock;
  std::string history;

  // ---- Display parts (set by the template) ----------------------------------------------
  engine::Handle<engine::ui::Text> countdownTxt, bidderTxt, priceTxt, briefTxt, offerTxt, goldTxt, progressTxt,
      historyTxt, listInfoTxt;
  engine::Handle<engine::GameObject> itemSlot, panelRow, quickBid, quickRows, quickRowTemplate, quickRow, skipOverlay;
  engine::Handle<engine::ui::Button> bidBut, skipBut;

  // ---- Opening and closing --------------------------------------------------------------
  void openDependency(const std::vector<shopItem>& shop) override;
  // Fast-forward off, the panel goes, the routine stops and the event ends (once).
  void closeDependency() override;
  void onDestroy() override;

  // ---- The player's controls ----------------------------------------------------------
  void modifyPlayerBidRatio(int delta);
  void tryBid();
  void playerBid();
  void cancelBidWait();
  void setQuickBid();
  void setTick(engine::GameObject& row, size_t lot);
  void confirmInterestedItem();
  void closeQuickBid();
  void setSkipAuction(bool on);
  void exitAuctionWarn();
  engine::Routine updateOwnedGold();
  engine::Routine printItemBrief(engine::Handle<engine::ui::Text> text, size_t lot);

  // ---- Reading it (tests and the keys) --------------------------------------------------------
  std::int64_t offer() const;
  bool quickBidOpen() const;
  // The row's tick mark is on.
  bool ticked(size_t row) const;
  // Flips the row's tick (what a click on its holder does); false for a sold lot.
  bool flipTick(size_t row);
  int quickCursor() const { return quickCursor_; }
  void moveQuickCursor(int step);
  // A lot's brief, written at once from texts already looked up (the
  // routine's own layout).
  static std::string briefText(const Things& item, const std::string& name, const std::string& rankWord,
                               bool sold, std::int64_t price, const std::string& soldForWord,
                               const std::string& reserveWord);

  // The template at the auction address.
  static engine::GameObject* buildTemplate(engine::GameObject* parent);

  void update() override;
  void onDisable() override;

  static constexpr float kSkipScale = 5.0f;
  static constexpr std::int32_t kMostSteps = 1000;
  // Lines of the history kept on screen (the whole history is kept).
  static constexpr int kHistoryLines = 13;

 private:
  engine::Routine auctionStart();
  engine::Routine runLot(size_t p);
  void showLotStart(size_t p);
  void showNewBid();
  void closeLot();
  void dropGoneBidders();
  bool present(const auctionBidder& who) const;
  void showButtons(bool on);
  void showPrice();
  void showOffer();
  void showHistory();
  void showCountdown();
  void showCurrentItem();
  void fillQuickRows();
  std::string text(const std::string& key) const;
  bool keysForMe();

  std::map<std::string, std::string> texts_;
  bool ended_ = false;
  bool heldLastFrame_ = false;
  bool holdingKeys_ = false;
  int quickCursor_ = 0;
};
