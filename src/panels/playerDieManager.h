#pragma once
// The death screen: what the death costs (years of life and experience) and
// four ways back to the respawn point: accept the penalty, watch an advert,
// pay spirit stones, or pay gold. It closes itself once a way has worked.
//
// Keys: Up and Down choose a way, Enter takes it, Escape takes the advert
// (the way that costs nothing). A note that answers a way (not enough gold,
// no connection) holds the keys until it closes; the screen stays.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "panels/canvasNonDependency.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
class PlayerControllerv4;

class playerDieManager : public canvasNonDependency {
 public:
  static constexpr const char* kName = "playerDieNote";
  // What the relay answers when there is no advert to show.
  static constexpr const char* kNoAds = "no_ads";
  static constexpr const char* kNoAdsNote = "No ads available, reviving anyway.";

  // Opens the screen for the player under the canvas (once: a second call
  // while it is open does nothing); the screen, or null without a player.
  static playerDieManager* open(engine::GameObject& canvas, PlayerControllerv4* player);

  // The four ways, in the order shown.
  engine::Handle<engine::ui::Button> normalReviveButton, adsReviveButton, diamonReviveButton, goldReviveButton;
  // The gold the last way costs, fixed when the screen opens.
  std::int64_t goldPrice = 0;

  // With the penalty.
  void normalRevive();
  // Asks the advert relay for a rewarded advert; a watched one revives.
  void adsRevive();
  // For `StaticTool::rebornGold1` spirit stones / for `goldPrice` gold.
  void diamonRevive();
  void goldRevive();
  // The recovery without penalty, then the screen closes.
  void freeRevive();

  // The gold of a way back for the level and the innate value (the innate
  // rank plus rank × (accumulate + 1) of every trait).
  static std::int64_t revivePrice(int level, int innateValue);
  // The screen's text once its lookups are done; the labels of the two paid ways.
  const std::string& shownText() const { return shown_; }
  std::string diamondLabel() const;
  std::string goldLabel() const;
  // The last note a way raised (a "UI" key, or the literal advert note).
  const std::string& lastNote() const { return lastNote_; }

 private:
  void close();
  void tell(const std::string& key);
  std::string shown_;
  std::string lastNote_;
};
