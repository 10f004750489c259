#pragma once

namespace engine {

class Collider2D;

/// Implemented by a Behaviour that wants the 2D overlaps of the colliders on its object. The
/// calls come from Physics2DSystem at the start of a frame, only to behaviours that are enabled
/// on an active object; `other` is the collider on the far side. A handler may switch colliders
/// and objects on and off and Destroy them (which only marks); the change is seen at the next pass.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace engine
