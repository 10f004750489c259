#pragma once

#include "engine/core/RuntimeSystem.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The frame loop, and the one access point to engine services (systems). All of it is main-thread.
///
/// One frame, RunFrame(unscaledDt), in this order (Runtime.cpp writes it out in one function):
///  1. time: frame count, deltaTime = min(dt, maximumDeltaTime) × timeScale
///  2. systems: BeginFrame (input)
///  3. Start of every behaviour enabled since the last start phase (Awake and OnEnable already ran
///     when the objects were created or activated)
///  4. fixed steps while accumulated scaled time allows (fixedDeltaTime each; timeScale 0 = none):
///     systems' PhysicsStep (with trigger/contact events), FixedUpdate, WaitForFixedUpdate routines
///  5. Update
///  6. delayed calls (Invoke), then routines
///  7. LateUpdate
///  8. systems: Render
///  9. destroy phase: due timed destroys and everything marked — OnDisable, OnDestroy, children
///     with their parents — after which Refs to them are false
/// 10. scene phase: loads and unloads asked for this frame, then a destroy phase for what the new
///     scenes' Awake destroyed (a duplicate removing itself), so no marked object outlives the frame
class Runtime {
public:
    static void RunFrame(float unscaledDt);
    static bool inFrame();

    /// Adds a system; it runs after those added before it. Returns the system.
    template <class T>
    static T& AddSystem(std::unique_ptr<T> system) {
        static_assert(std::is_base_of_v<RuntimeSystem, T>, "systems derive from RuntimeSystem");
        T& ref = *system;
        Add(std::move(system));
        return ref;
    }
    template <class T, class... Args>
    static T& EmplaceSystem(Args&&... args) {
        return AddSystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    /// The first system of type T, or null.
    template <class T>
    static T* GetSystem() {
        for (const auto& s : systems())
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Removed at once between frames, after the frame when asked during one.
    static void RemoveSystem(RuntimeSystem& system);

    /// Sent by the application loop to awake behaviours on active objects.
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();
    /// Asks the application loop to end after this frame.
    static void RequestQuit();
    static bool quitRequested();

    /// Tears everything down, for tests and for a clean exit: routines and delayed calls, every
    /// object of every scene (without callbacks), the scene and template registries, the systems
    /// (newest first), time, the random seed and the log ring. Not allowed during a frame.
    static void Reset();

private:
    static void Add(std::unique_ptr<RuntimeSystem> system);
    static const std::vector<std::unique_ptr<RuntimeSystem>>& systems();
    template <class F>
    static void ForEachSystem(F&& fn);
};

}  // namespace engine
