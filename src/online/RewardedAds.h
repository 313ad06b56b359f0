#pragma once
// The rewarded advert. The game has no advertising service: this stand-in
// shows nothing and reports, at the next frame, the completion that
// `outcome` holds (watched to the end unless told otherwise).

#include <memory>

class rewardAdTracking;

class RewardedAds {
 public:
  enum class completion { completed, skipped, unknown };

  // What the next shown advert reports.
  completion outcome = completion::completed;
  // How many adverts were shown.
  int shown = 0;

  // Shows the advert; on completion a watched advert runs the tracker's
  // reward, and every advert then clears it.
  void ShowRewardedAd(const std::shared_ptr<rewardAdTracking>& tracker);
};
