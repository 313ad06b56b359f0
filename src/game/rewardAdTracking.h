#pragma once
// The relay between a panel that offers a reward for watching an advert and
// the advert itself: the panel hands over the reward, the advert runs it
// when it was watched to the end, and every advert drops it afterwards.

#include <functional>
#include <memory>
#include <string>

#include "online/RewardedAds.h"

class rewardAdTracking : public std::enable_shared_from_this<rewardAdTracking> {
 public:
  // The reward waiting for the advert that is showing.
  std::function<void()> reward;
  // The advert that is shown.
  RewardedAds ads;
  // Whether the device reaches a network.
  std::function<bool()> isOnline;
  // Whether an advert is ready to show; none set: the stand-in always has one.
  std::function<bool()> hasAdvert;

  rewardAdTracking();

  // Offline: "needinternet", and nothing else happens; no advert ready:
  // "no_ads", and nothing else happens. Otherwise keeps the reward, shows an
  // advert and gives "none". A caller shows any other answer in a note.
  std::string setRewardAd(std::function<void()> a);
  // Runs the pending reward, if any.
  void setIsOk();
  // Drops the pending reward.
  void setIsFinished();
};
