/*
 * Passes reward requests from the level to a class-wide pair of callbacks that are set and cleared
 * together.
 */
#include "game/level/RewardedVideoRequests.h"

#include "engine/core/Log.h"

#include <string>
#include <utility>

void RewardedVideoRequests::Plug(Handler handler, Reachability connected) {
    handler_ = std::move(handler);
    connected_ = std::move(connected);
}

void RewardedVideoRequests::Unplug() {
    handler_ = {};
    connected_ = {};
}

void RewardedVideoRequests::ShowRewardedByType(RewardType rewardType, GameManagement* level, float amount) {
    if (!handler_) {
        engine::Log::Warning("RewardedVideoRequests: no video service, reward " +
                             std::to_string(static_cast<int>(rewardType)) + " not offered");
        return;
    }
    handler_(rewardType, level, amount);
}

// Calling an empty std::function throws, so it is tested first; a handler plugged with an empty
// reachability callback also reads as unreachable.
bool RewardedVideoRequests::isConnected() { return connected_ && connected_(); }
