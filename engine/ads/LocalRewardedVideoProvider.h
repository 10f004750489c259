#pragma once

#include "engine/ads/RewardedVideoProvider.h"
#include "engine/ads/SponsorScreen.h"

#include <memory>
#include <string>

namespace engine {

/// Rewarded videos without an ads network: a "video" is the game's own sponsor screen (see
/// SponsorScreen) with a countdown. Loading takes a moment of simulated time, as a real one would,
/// so the game's "no video loaded yet" path is lived through at every start.
///
/// Shown: the application pause notification goes out (from the next frame, as a real video
/// takes the screen); watched to the end, the reward is earned, then the video closes; closed
/// early with "×", it only closes. The resume notification follows the close. A shown video is
/// used up: the next one has to be loaded.
///
/// All timing is unscaled time, because the game may have stopped its own clock (a paused level)
/// while the player watches.
class LocalRewardedVideoProvider : public RewardedVideoProvider {
public:
    struct Settings {
        std::string title;                  ///< the game's name, large on the screen
        std::string caption;                ///< one line under it
        float loadSeconds = 1.0f;           ///< s a load takes
        float watchSeconds = 5.0f;          ///< s before the reward is earned and the screen closes
        float retryAfterFailSeconds = 15.0f; ///< s before a failed load tries again by itself
    };

    LocalRewardedVideoProvider();
    explicit LocalRewardedVideoProvider(Settings settings);
    ~LocalRewardedVideoProvider() override;

    void Initialize(InitializationDone done) override;
    void Load(const std::string& adUnitId) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;

    /// Counts the load and countdown down and delivers what is due.
    void BeginFrame() override;

    /// From now on every load fails (a device without a video to show), until cleared.
    void SetLoadsFail(bool fail) { loadsFail_ = fail; }
    /// What the close button "×" does.
    void CloseEarly();

    bool showing() const { return state_ == State::Showing; }
    bool loading() const { return state_ == State::Loading; }
    float remainingSeconds() const { return remaining_; }
    const Settings& settings() const { return settings_; }

private:
    enum class State { Empty, Loading, Loaded, Failed, Showing };

    void Finish(bool earned);

    Settings settings_;
    State state_ = State::Empty;
    float timer_ = 0.0f;      // s left of the load or of the wait before a retry
    float remaining_ = 0.0f;  // s left of the shown video
    std::string adUnitId_;
    bool loadsFail_ = false;
    bool initializePending_ = false;
    bool pausePending_ = false;
    bool closeAsked_ = false;
    bool loadAfterShow_ = false;
    bool toldNoUnitId_ = false;
    InitializationDone initialized_;
    std::unique_ptr<SponsorScreen> screen_;
};

}  // namespace engine
