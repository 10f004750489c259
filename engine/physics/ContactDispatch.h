#pragma once

#include "engine/physics/ContactTracker.h"

#include <functional>

namespace engine {

class Behaviour;
class Collider;
class GameObject;

/// Hands contact and trigger events to the behaviours that should hear of them.
///
/// Each side of a pair hears of the other: the behaviours on the collider's object and, when its
/// body sits on another object, on the body's object. Behaviours hear events while disabled too
/// (a frozen car's disabled drive still learns that it left a ramp), but not on an inactive object,
/// nor once marked for destruction. A handler may Destroy (which marks), deactivate objects, add
/// components, switch bodies to kinematic: the loop re-checks what it is about to call.
class ContactDispatch {
public:
    /// Sends `event`; `points` holds the contact points it refers to. `side` limits a departure's
    /// exit to the side that stays: 1 = first only, 2 = second only, 0 = both.
    static void Send(const ContactTracker::Event& event, const std::vector<ContactPoint>& points,
                     int side = 0);

private:
    static void SendSide(Collider& self, Collider& other, const ContactTracker::Event& event,
                         const std::vector<ContactPoint>& points, bool selfIsFirst);
    static void ToObject(GameObject& object, const std::function<void(Behaviour&)>& call);
};

} // namespace engine
