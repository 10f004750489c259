#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;

/// The bookkeeping behind the callbacks (core-internal; game code uses GameObject, Behaviour and
/// Object): who is awake, enabled and started, who waits for a builder to finish, what is marked
/// for destruction, and the destroy procedure itself.
///
/// Invariant the frame loop relies on: objects are freed only by DestroyPending/DestroyNow (the
/// destroy and scene phases at the end of a frame) and by Reset — never inside a callback — so
/// the per-frame passes can walk a snapshot of the behaviour list by index.
class Lifecycle {
public:
    static void Register(Behaviour& behaviour);
    static void Unregister(Behaviour& behaviour);

    /// Brings a behaviour's Awake/OnEnable/OnDisable state in line with its enabled flag and its
    /// object's activity. Safe to re-enter from the callbacks it raises.
    static void Refresh(Behaviour& behaviour);
    static void RefreshObject(GameObject& object);
    static void ComponentAttached(Component& component);
    /// After activeSelf or the parent of `object` changed.
    static void ActivationChanged(GameObject& object);
    static void MoveToScene(GameObject& object, Scene& scene);
    static void KeepAcrossLoads(Object* object);

    static void RequestDestroy(Object* object, float delaySeconds);
    /// The destroy phase: due timed destroys, then everything marked (and what their callbacks
    /// mark), until nothing is left.
    static void DestroyPending();
    /// Raises OnDisable/OnDestroy through the subtree and frees it, now.
    static void DestroyNow(GameObject& object);
    /// Frees a subtree without callbacks (teardown).
    static void DeleteTree(GameObject& object);

    /// Start for every behaviour that became enabled since the last start phase.
    static void RunStartPhase();
    /// Calls `hook` on every started, enabled, unmarked behaviour on an active object that existed
    /// when the pass began.
    static void CallEach(void (Behaviour::*hook)());
    /// Calls `fn` on every awake, unmarked behaviour on an active object.
    static void Broadcast(const std::function<void(Behaviour&)>& fn);

    /// Builder scopes (see BuildScope).
    static std::size_t BeginBuild();
    static void EndBuild(std::size_t mark, bool raiseCallbacks);

    static std::size_t behaviourCount();
    static void Reset();

private:
    struct TimedDestroy {
        ObjectHandle target;
        double due;
    };

    static void PropagateActivity(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
    static void Mark(Object& object);
    static void MarkSubtree(GameObject& object);
    static void RaiseDestroyCallbacks(GameObject& object);
    static void DestroyComponent(Component& component);
    static void Detach(GameObject& object);
    static void DeleteDetached(GameObject& object);
    static void QueueStart(Behaviour& behaviour);
    static void CompactBehaviours();

    static inline std::vector<Behaviour*> behaviours_;  // registration order; null = freed
    static inline std::size_t holes_ = 0;
    static inline std::vector<Ref<Behaviour>> startQueue_;
    static inline std::vector<ObjectHandle> destroyQueue_;
    static inline std::vector<ObjectHandle> destroyBatch_;
    static inline std::vector<TimedDestroy> timedDestroys_;
    static inline std::vector<ObjectHandle> dueScratch_;
    static inline std::vector<Ref<GameObject>> awaitingBuild_;
    static inline std::vector<GameObject*> activationStack_;
    static inline int buildDepth_ = 0;
    static inline bool destroying_ = false;
};

}  // namespace engine
