/*
 * Imitates a rewarded video with a small state machine that BeginFrame advances in unscaled time.
 * Load starts a timer that ends in Loaded, or in Failed and a later retry; Show accepts only a
 * loaded video and opens the sponsor screen. Show and CloseEarly send no notifications themselves:
 * they leave flags, and BeginFrame sends the pause and calls Finish, which reports the outcome. A
 * Load during a showing waits until Finish has emptied the slot.
 */
#include "engine/ads/LocalRewardedVideoProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <utility>

namespace engine {

LocalRewardedVideoProvider::LocalRewardedVideoProvider() : LocalRewardedVideoProvider(Settings{}) {}

LocalRewardedVideoProvider::LocalRewardedVideoProvider(Settings settings) : settings_(std::move(settings)) {}

LocalRewardedVideoProvider::~LocalRewardedVideoProvider() = default;

void LocalRewardedVideoProvider::Initialize(InitializationDone done) {
    initialized_ = std::move(done);
    initializePending_ = true;
}

void LocalRewardedVideoProvider::Load(const std::string& adUnitId) {
    if (state_ == State::Showing) {
        // The video on screen is still the player's; dropping it would lose its reward. The new
        // one loads once it closes.
        Unsubscribe();
        adUnitId_ = adUnitId;
        loadAfterShow_ = true;
        return;
    }
    if (adUnitId.empty() && !toldNoUnitId_) {
        Log::Info("Rewarded video: no ad-unit id is set; the local sponsor screen stands in for videos.");
        toldNoUnitId_ = true;
    }
    adUnitId_ = adUnitId;
    Unsubscribe();
    // Calling again while loading, loaded or failed starts over with the full load time.
    state_ = State::Loading;
    timer_ = settings_.loadSeconds;
}

void LocalRewardedVideoProvider::Show() {
    if (state_ != State::Loaded) {
        Log::Warning("Rewarded video: Show without a loaded video; nothing shown.");
        return;
    }
    state_ = State::Showing;
    remaining_ = settings_.watchSeconds;
    closeAsked_ = false;
    pausePending_ = true;
    // Built at the first showing and kept for later ones; built again if its objects have been
    // destroyed meanwhile.
    if (!screen_ || !screen_->exists())
        screen_ = std::make_unique<SponsorScreen>(settings_.title, settings_.caption, [this] { CloseEarly(); });
    screen_->SetRemaining(remaining_, settings_.watchSeconds);
    screen_->Open();
}

void LocalRewardedVideoProvider::CloseEarly() {
    // Only a request: the button's handler must not run Finish itself, because the notifications
    // belong to the frame loop.
    if (state_ == State::Showing) closeAsked_ = true;
}

void LocalRewardedVideoProvider::BeginFrame() {
    const float dt = Time::unscaledDeltaTime;
    if (initializePending_) {
        initializePending_ = false;
        // The flag is already down and the function is copied, so a handler may call Initialize
        // again and be told in a later frame.
        if (InitializationDone done = initialized_) done("local rewarded videos ready");
    }
    switch (state_) {
    case State::Empty:
    case State::Loaded:
        break;
    case State::Loading:
        timer_ -= dt;
        // With a 1 s load and frames of 0.25 s, the fourth frame brings the timer to 0 and the
        // load ends there.
        if (timer_ > 0.0f) break;
        if (loadsFail_) {
            Log::Warning("Rewarded video: the video failed to load; trying again in " +
                         std::to_string(static_cast<int>(settings_.retryAfterFailSeconds)) + " s.");
            state_ = State::Failed;
            timer_ = settings_.retryAfterFailSeconds;
        } else {
            state_ = State::Loaded;
        }
        break;
    case State::Failed:
        // A real network recovers by itself; so does this, without the game having to ask.
        timer_ -= dt;
        if (timer_ <= 0.0f) {
            state_ = State::Loading;
            timer_ = settings_.loadSeconds;
        }
        break;
    case State::Showing:
        if (pausePending_) {
            pausePending_ = false;
            Runtime::SendApplicationPause(true);
            // The frame that showed the video does not count toward watching it.
            break;
        }
        // Checked before the countdown moves, so a close asked for in what would be the last frame
        // earns nothing.
        if (closeAsked_) {
            Finish(false);
            break;
        }
        remaining_ -= dt;
        if (screen_) screen_->SetRemaining(remaining_, settings_.watchSeconds);
        if (remaining_ <= 0.0f) Finish(true);
        break;
    }
}

void LocalRewardedVideoProvider::Finish(bool earned) {
    if (screen_) screen_->Close();
    // Used up before anyone hears of it: a handler that loads the next video finds the slot free.
    state_ = State::Empty;
    remaining_ = 0.0f;
    closeAsked_ = false;
    if (earned) NotifyEarned();
    NotifyClosed();
    // A handler that called Load has already left Empty, and its fresh timer must stand.
    if (loadAfterShow_ && state_ == State::Empty) {
        state_ = State::Loading;
        timer_ = settings_.loadSeconds;
    }
    loadAfterShow_ = false;
    Runtime::SendApplicationPause(false);
}

}  // namespace engine
