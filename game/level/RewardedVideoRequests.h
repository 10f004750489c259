#pragma once

#include <functional>

class GameManagement;

// Where the level asks for a rewarded video. The ads controller plugs itself in when it exists;
// until then nothing is plugged, a request is logged and changes nothing, and the network counts
// as unreachable (so the level hides the offers it could not honour).
//
// A plugged handler owns the whole reward: it shows the video and, when the player earned it,
// calls the level back (OnContinue for Chance, WriteDoubledValues for DoubleBonus) and pays.
class RewardedVideoRequests {
public:
    enum class RewardType { None = 0, Coin = 1, Chance = 2, DoubleBonus = 3, Gas = 4 };

    using Handler = std::function<void(RewardType, GameManagement*, float amount)>;
    using Reachability = std::function<bool()>;

    static void Plug(Handler handler, Reachability connected);
    static void Unplug();

    static void ShowRewardedByType(RewardType rewardType, GameManagement* level, float amount);
    /// False with nothing plugged.
    static bool isConnected();

private:
    static inline Handler handler_;
    static inline Reachability connected_;
};
