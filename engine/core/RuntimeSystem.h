#pragma once

namespace engine {

/// An engine service that the frame loop drives: input, physics, rendering, audio. Systems run in
/// the order they were added. The hooks are the only places where a system may touch the objects
/// of the scenes; Destroy inside them only marks (see Object).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;

    /// First thing in a frame: poll input and devices.
    virtual void BeginFrame() {}
    /// One fixed step of `dt` scaled seconds: step the simulation, then deliver the trigger and
    /// contact events of the step to the behaviours. FixedUpdate follows.
    virtual void PhysicsStep(float dt) { (void)dt; }
    /// After LateUpdate: draw the frame, place the listener.
    virtual void Render() {}
};

}  // namespace engine
