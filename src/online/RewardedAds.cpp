/*
 * Answers each advert request with the preset outcome, through the completion queue or at once if
 * there is none.
 */
#include "online/RewardedAds.h"

#include "engine/core/Completion.h"
#include "game/rewardAdTracking.h"

void RewardedAds::ShowRewardedAd(const std::shared_ptr<rewardAdTracking>& tracker) {
  ++shown;
  // The waiting call does not keep the tracker alive; one that is gone by then gets no report.
  const std::weak_ptr<rewardAdTracking> weak = tracker;
  const completion state = outcome;
  const auto complete = [weak, state] {
    const std::shared_ptr<rewardAdTracking> t = weak.lock();
    if (!t) return;
    if (state == completion::completed) t->setIsOk();
    t->setIsFinished();
  };
  if (engine::CompletionQueue* queue = engine::CompletionQueue::current())
    queue->post(complete);
  else
    complete();
}
