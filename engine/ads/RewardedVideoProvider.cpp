#include "engine/ads/RewardedVideoProvider.h"

#include <utility>

namespace engine {

void RewardedVideoProvider::Subscribe(Notification onUserEarnedReward, Notification onAdClosed) {
    earned_ = std::move(onUserEarnedReward);
    closed_ = std::move(onAdClosed);
}

void RewardedVideoProvider::Unsubscribe() {
    earned_ = {};
    closed_ = {};
}

// Copies first: the handler is allowed to unsubscribe or load a fresh video, which replaces the
// very function being run.
void RewardedVideoProvider::NotifyEarned() {
    if (Notification handler = earned_) handler();
}

void RewardedVideoProvider::NotifyClosed() {
    if (Notification handler = closed_) handler();
}

}  // namespace engine
