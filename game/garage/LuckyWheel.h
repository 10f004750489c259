#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Collider2D;
class GameObject;
class Text;
class Transform;
}
class LuckyWheelAnimation;
class TimeManager;

// The menu's lucky wheel of eight segments: one free spin, a second one for a rewarded video,
// then an hour's rest (TimeManager). The segment is drawn when the spin button is pressed and the
// wheel's picture is turned to it at once; the spin that follows is the show. When the spin has
// slowed to rest, the prize collider lying under the pointer enters the pointer's trigger and
// LuckyWheelDetector names the prize.
//
// Segment a (1 … 8) turns the picture to a × 45 + 23.5 degrees, counter-clockwise: the segment
// whose centre sits at 22.5 + 45 × ((7 − a) mod 8) degrees counter-clockwise from the top, when the
// picture is at rest, comes under the pointer (1° past its centre).
class LuckyWheel : public engine::Behaviour {
public:
    struct Rewards {
        enum class RewardType { Coin = 0, Car = 1 };
        std::string rewardName;  ///< the name of the prize's collider on the wheel
        RewardType rewardType = RewardType::Coin;
        int rewardAmount = 0;    ///< coins
    };

    static engine::Ref<LuckyWheel> instance;

    bool isStart = false;          ///< spinning
    bool isButtonPressed = false;  ///< a prize waits to be read
    bool isCanSpin = true;
    std::vector<Rewards> rewards;
    std::vector<engine::Ref<engine::Collider2D>> rewardColliders;
    engine::Ref<LuckyWheelAnimation> wheel_Animator;  ///< the spinning wheel's controller
    engine::Ref<LuckyWheelAnimation> imlec_Animator;  ///< the pointer's controller
    engine::Ref<engine::Transform> wheelImage;        ///< turned to the drawn segment
    engine::Ref<engine::GameObject> spinButton, spinButtonLarge;
    engine::Ref<engine::Button> backButton, leftCurrencyButton;  ///< locked while the wheel spins
    engine::Ref<engine::Button> spinButtonRightCorner;
    engine::Ref<engine::Text> spinAgainText;  ///< the wait's countdown
    engine::Ref<engine::GameObject> videoIcon, freeIcon, notIcon;
    engine::Ref<engine::GameObject> coinWinAnim;
    engine::Ref<TimeManager> timeManager;
    float lerpValue = 0.0f;  ///< degrees, the pointer's flick
    static inline float maxTimer = 3600.0f;  ///< s, the wait after the second spin
    std::string format;      ///< the last countdown text
    int spinCount = 0;
    bool isTimerStartForNextSpin = false;  ///< the wait runs

    // Where the wheel reaches the menu and the rewarded videos, which sit above the garage in the
    // link graph; the menu's builder plugs them in. Empty: the call is logged and does nothing.
    std::function<void()> requestChanceVideo;  ///< a Chance video with this wheel as its caller
    std::function<void()> openTimerFailPopup;  ///< the menu's "wait for the timer" popup

    static constexpr float kStartSpeed = 2.0f;       ///< controllers' play rate at rest and at a spin's start
    static constexpr float kSlowDownSeconds = 2.7f;  ///< s for the play rate to lose 1 (2 → 0 in 5.4 s)
    static constexpr float kFlickDegrees = 80.0f;    ///< the pointer's kick at a peg
    static constexpr int kSegments = 8;

    int drawnSegment() const { return drawnSegment_; }  ///< the last spin's segment, 1 … 8; 0 before one

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SpinButton();
    /// Back to rest after the prize panel: bound to its close and claim controls.
    void SpinStop();
    void IncreaseSpinCount();
    /// The record named `rewardName`, or null.
    const Rewards* UserEarnedReward(const std::string& rewardName) const;

    /// A segment 1 … 8: segment 2 with 5 in 71, each other with 66 in 497.
    static int DrawSegment();
    /// The wheel picture's turn for segment a, degrees counter-clockwise.
    static float SegmentAngle(int a) { return static_cast<float>(a) * 45.0f + 23.5f; }
    /// "{0:0}:{1:00}:{2:00}" of hours (mod 24), minutes and seconds: 3547.5 → "0:59:07".
    static std::string FormatCountdown(float seconds);

private:
    void StopAtRest();
    void ShowCountdown();
    void EndCycle();
    static void Restart(engine::GameObject& object);
    /// Both controllers stopped at their start rate, their objects off and on again.
    void RestAnimators();
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
    static void Interactable(const engine::Ref<engine::Button>& button, bool interactable);

    int drawnSegment_ = 0;
    bool registered_ = false;
};
