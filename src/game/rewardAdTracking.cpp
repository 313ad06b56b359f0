/*
 * Keeps one pending reward between an offer and the end of its advert; an offer that passes both
 * checks replaces the reward before it.
 */
#include "game/rewardAdTracking.h"

#include <utility>

#include "toolbox/StaticToolHelpers.h"

rewardAdTracking::rewardAdTracking() : isOnline(StaticTool::checkInternetConnection) {}

std::string rewardAdTracking::setRewardAd(std::function<void()> a) {
  if (!isOnline || !isOnline()) return "needinternet";
  if (hasAdvert && !hasAdvert()) return "no_ads";
  // Stored before the advert is shown, so that an advert ending at once already finds it.
  reward = std::move(a);
  // shared_from_this throws unless a shared_ptr already owns this object.
  ads.ShowRewardedAd(shared_from_this());
  return "none";
}

void rewardAdTracking::setIsOk() {
  // A reward may itself offer the next advert: run a copy.
  if (const std::function<void()> pending = reward) pending();
}

void rewardAdTracking::setIsFinished() { reward = nullptr; }
