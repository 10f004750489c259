#pragma once

namespace engine {

/// Frame and game time, as game code reads it (`Time::deltaTime`). The frame loop publishes these
/// at the start of every frame; writing the read-only ones has no lasting effect. Game code may set
/// `timeScale` (the pause sets 0), `fixedDeltaTime` and `maximumDeltaTime`.
///
/// "Realtime" is unscaled time as the frame loop is given it: wall-clock frame times in a window,
/// the fixed frame time of a headless run — so a headless run repeats exactly.
struct Time {
    /// Scaled seconds of this frame (min(frame time, maximumDeltaTime) × timeScale).
    /// Inside FixedUpdate and physics steps it is fixedDeltaTime.
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;  ///< s, the frame time as given
    static inline float smoothDeltaTime = 0.0f;    ///< s, deltaTime smoothed over recent frames
    static inline float fixedDeltaTime = 0.02f;    ///< s of scaled time per physics step
    static inline float maximumDeltaTime = 0.3333f;  ///< s, cap on one frame's advance (and catch-up)
    /// 1 = normal speed, 0 = paused (no fixed steps, scaled waits stop). Negative is refused.
    static inline float timeScale = 1.0f;
    /// Scaled seconds since start; inside a fixed step, the time of that step (= fixedTime).
    static inline float time = 0.0f;
    static inline float unscaledTime = 0.0f;        ///< s
    static inline float fixedTime = 0.0f;           ///< s, time at the end of the latest fixed step
    static inline float realtimeSinceStartup = 0.0f;  ///< s, unscaled
    static inline int frameCount = 0;               ///< frames started; 1 during the first frame
    static inline bool inFixedTimeStep = false;
};

}  // namespace engine
