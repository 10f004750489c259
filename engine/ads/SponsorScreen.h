#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Image;
class Text;

/// The full-screen picture the local provider shows in place of a video: a calm gradient, the
/// game's name, a countdown ring with the seconds left and a close button "×". It lives in the
/// "DontDestroyOnLoad" scene on a canvas above every other, so neither a scene change nor the
/// game's own interface can cover it, and its backdrop takes every touch meant for the game below.
class SponsorScreen {
public:
    static constexpr const char* kRootName = "RewardedVideoScreen";
    static constexpr const char* kCloseName = "RewardedVideoClose";
    static constexpr const char* kCountdownName = "RewardedVideoCountdown";
    static constexpr int kSortingOrder = 30000;  ///< above every canvas the game makes

    /// Builds the screen, hidden; `onClose` runs when the player presses "×". It is kept between
    /// videos (scripts and tests can see it hidden) and removed with this object.
    SponsorScreen(const std::string& title, const std::string& caption, std::function<void()> onClose);
    ~SponsorScreen();
    SponsorScreen(const SponsorScreen&) = delete;
    SponsorScreen& operator=(const SponsorScreen&) = delete;

    /// Shows `remaining` of `total` seconds: the whole seconds left, rounded up, and the ring.
    void SetRemaining(float remaining, float total);
    void Open();
    void Close();
    bool isOpen() const;
    /// False once the objects are gone (a runtime reset); build a new screen then.
    bool exists() const;

private:
    Ref<GameObject> root_;
    Ref<Text> countdown_;
    Ref<Image> ring_;
};

}  // namespace engine
