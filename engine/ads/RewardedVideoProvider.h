#pragma once

#include "engine/core/RuntimeSystem.h"

#include <functional>
#include <string>

namespace engine {

/// A source of rewarded videos, as the game uses one: initialise once, load a video for an ad-unit
/// id, ask whether it is loaded, show it, and hear two notifications of the shown video — the
/// player earned the reward, the video was closed (earned, when it comes, comes first).
///
/// It is a runtime system, so the game finds the installed one as it finds every engine service
/// (`Runtime::GetSystem<RewardedVideoProvider>()`), and so its notifications are delivered from the
/// frame loop (BeginFrame) on the main thread — never from inside Show, and never from another
/// thread — because the handlers change scene objects.
///
/// A loaded video is one object: Load drops the current video together with its subscription, so
/// a handler always belongs to the video it was subscribed to.
class RewardedVideoProvider : public RuntimeSystem {
public:
    using InitializationDone = std::function<void(const std::string& status)>;
    using Notification = std::function<void()>;

    /// Starts the provider; `done` hears its status from a later frame. Asking again is harmless.
    virtual void Initialize(InitializationDone done) = 0;
    /// Drops the current video (and its subscription) and starts loading a new one.
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded video full screen; without one it does nothing (logged).
    virtual void Show() = 0;

    /// The current video's two notifications; replaces an earlier subscription.
    void Subscribe(Notification onUserEarnedReward, Notification onAdClosed);
    void Unsubscribe();
    bool subscribed() const { return static_cast<bool>(earned_) || static_cast<bool>(closed_); }

protected:
    /// For implementations, from their frame hook. A handler may unsubscribe, load or show again.
    void NotifyEarned();
    void NotifyClosed();

private:
    Notification earned_;
    Notification closed_;
};

}  // namespace engine
