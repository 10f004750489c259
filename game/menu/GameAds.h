#pragma once

#include "game/level/RewardedVideoRequests.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class RewardedVideoProvider;
}
class DataManager;
class GameManagement;
class LuckyWheel;
class MenuManagement;

// The one place that requests, shows and reloads the rewarded video, remembers what the pending
// video is for and who asked, and grants the reward when the provider reports it earned. It also
// watches reachability. The rate-us prompt rides on the same object as its own component
// (RateUsPrompt).
//
// The pending reward type is stored by name under "RewardType" so that a reward earned after the
// game was sent to the background still knows what it was for. Callers are Refs: a caller whose
// scene was left counts as absent.
class GameAds : public engine::Behaviour {
public:
    using RewardType = RewardedVideoRequests::RewardType;
    /// Only UserEarnedReward grants anything.
    enum class RewardState { UserEarnedReward = 0, UserNOTEarnedReward = 1, Fail = 2 };

    static engine::Ref<GameAds> instance;

    engine::Ref<DataManager> dataManager;
    std::string adsRewardedID;  ///< deployment setting "AdUnitId"; empty still works with the local provider
    /// The provider of videos; null: the application's installed one (RewardedVideos::provider()).
    engine::RewardedVideoProvider* rewardedAd = nullptr;
    bool isConnected = false;   ///< network reachable; the level hides its double-coins offer otherwise

    // Callers of the pending video; any may be empty.
    engine::Ref<LuckyWheel> luckyWheel;
    engine::Ref<GameManagement> gameManagement;
    engine::Ref<MenuManagement> menuManagement;

    float doubleBonus = 0.0f;     ///< coins, the win to be doubled
    bool isRewarded = false;      ///< a video was requested and not yet settled
    float RewardAmount = 1000.0f; ///< coins for a Coin video

    /// Reachability probe; empty: engine device reachability.
    std::function<bool()> reachability;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowRewardedByType(RewardType rewardType, LuckyWheel* luckywheel, GameManagement* gamemanagement,
                            MenuManagement* menumanagement, float DoubleBonusVal);
    /// The reward dispatch; the provider's earned notification calls it with UserEarnedReward.
    void OnRewardedFinish(RewardState result);
    /// Asks the provider for a fresh video and subscribes the two handlers to it.
    void LoadRewardedAd();

    static std::string NameOf(RewardType type);
    /// nullopt for anything that is not one of the four stored names.
    static std::optional<RewardType> ParseRewardType(const std::string& name);

private:
    engine::RewardedVideoProvider* provider() const;
    void UpdateConnection();
    bool Grant(RewardType type);
    bool GainCoin(float coins);
    void HandleEarned();
    void HandleClosed();
    void Subscribe();
    void Unsubscribe();

    bool registered_ = false;
    bool subscribed_ = false;
    bool plugged_ = false;
};
