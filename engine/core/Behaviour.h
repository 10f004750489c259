#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Collider;   // engine/physics
class Collision;  // engine/physics

using RoutineId = uint64_t;

/// A component the engine calls. Game classes derive from it and override the hooks they need.
///
/// Lifetime, as the runtime runs it:
/// - Awake: once, when the component first finds its GameObject active in the hierarchy — at
///   AddComponent on an active object, else at its first activation. Objects made by a scene or
///   template builder are awoken when the builder returns (after it has wired their fields), in
///   creation order, before the code that asked for the scene or template goes on.
/// - OnEnable / OnDisable: each time the component becomes / stops being enabled on an object
///   active in the hierarchy (OnEnable right after Awake on the first occasion).
/// - Start: once, at the start phase of the first frame that begins with the component enabled,
///   so before its first FixedUpdate or Update. Only started components get the per-frame calls;
///   one created during this frame's fixed steps or Update starts next frame.
/// - FixedUpdate: each fixed step, after the physics step and its trigger/contact events.
/// - Update, then delayed calls and routines, then LateUpdate: once per frame.
/// - OnDestroy: at the destroy phase at the end of the frame, if Awake had run (see Object).
/// - OnTrigger* / OnCollision*: sent by the physics system during its step. They may read physics
///   state and Destroy objects (which only marks them); they must not add or remove colliders of
///   the world being stepped.
/// - OnApplicationPause / OnApplicationQuit: from the application loop, to awake components on
///   active objects.
class Behaviour : public Component {
public:
    bool isEnabled() const { return enabled_; }
    /// Raises OnEnable/OnDisable when this changes whether the component is live.
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(Collision& collision) { (void)collision; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    /// Runs `routine` at once up to its first wait, then from the routine phase of later frames
    /// (see Routine). Refused with a logged error when the GameObject is inactive; returns 0 then,
    /// and when the routine finished at once.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    /// Calls `fn` after `delaySeconds` of scaled time, in the delayed-call phase (after Update);
    /// never in the frame it was asked for, so a delay of 0 means next frame. Delayed calls go on
    /// while the object is inactive or the component disabled, stop while time is paused, and die
    /// with the component. `tag` names the call for CancelInvoke(tag) / IsInvoking(tag).
    template <class F>
    void Invoke(F fn, float delaySeconds, std::string_view tag = {}) {
        static_assert(std::is_invocable_v<F&>, "Invoke takes a callable with no arguments");
        ScheduleCall(std::function<void()>(std::move(fn)), delaySeconds, 0.0f, tag);
    }
    /// As Invoke, then again every `rateSeconds` (> 0) — at most once per frame; a call that
    /// falls behind (rate below the frame time) runs every frame rather than in bursts.
    template <class F>
    void InvokeRepeating(F fn, float delaySeconds, float rateSeconds, std::string_view tag = {}) {
        static_assert(std::is_invocable_v<F&>, "InvokeRepeating takes a callable with no arguments");
        ScheduleCall(std::function<void()>(std::move(fn)), delaySeconds, rateSeconds, tag);
    }
    void CancelInvoke();
    void CancelInvoke(std::string_view tag);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view tag) const;

protected:
    Behaviour();
    ~Behaviour() override;

private:
    friend class Lifecycle;

    void ScheduleCall(std::function<void()> fn, float delaySeconds, float rateSeconds, std::string_view tag);

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable raised and no OnDisable since
    bool started_ = false;
    bool startQueued_ = false;
    std::size_t listIndex_ = 0;  // position in the runtime's behaviour list
};

}  // namespace engine
