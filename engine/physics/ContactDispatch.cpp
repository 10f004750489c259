/*
 * Turns a tracker event into handler calls on the behaviours of both colliders. Send picks the
 * sides, SendSide builds the message as that side sees it, and ToObject walks the recipient's
 * components. The first collider's side is delivered completely before the second's is built, so
 * handlers on the second side run after any changes the first side made.
 */
#include "engine/physics/ContactDispatch.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

void ContactDispatch::Send(const ContactTracker::Event& event, const std::vector<ContactPoint>& points,
                           int side)
{
    // Side 0 passes both tests, 1 passes only this one and 2 only the next.
    if (side != 2)
        SendSide(*event.first, *event.second, event, points, true);
    if (side != 1)
        SendSide(*event.second, *event.first, event, points, false);
}

void ContactDispatch::SendSide(Collider& self, Collider& other, const ContactTracker::Event& event,
                               const std::vector<ContactPoint>& points, bool selfIsFirst)
{
    using Phase = ContactTracker::Phase;
    // The lambdas capture `other` and `collision` by reference, so `call` must not outlive this
    // function.
    std::function<void(Behaviour&)> call;
    Collision collision;
    if (event.key.trigger) {
        switch (event.phase) {
        case Phase::Enter: call = [&](Behaviour& b) { b.OnTriggerEnter(other); }; break;
        case Phase::Stay: call = [&](Behaviour& b) { b.OnTriggerStay(other); }; break;
        case Phase::Exit: call = [&](Behaviour& b) { b.OnTriggerExit(other); }; break;
        }
    } else {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.body_;
        collision.transform = &other.transform();
        collision.thisCollider = &self;
        // A collider without a body counts as at rest: a body moving at (10, 0, 0) into a static
        // wall reads (10, 0, 0), and the wall's side reads (-10, 0, 0).
        const glm::vec3 mine = self.body_ ? self.body_->preStepVelocity_ : glm::vec3(0.0f);
        const glm::vec3 theirs = other.body_ ? other.body_->preStepVelocity_ : glm::vec3(0.0f);
        collision.relativeVelocity = mine - theirs;
        const float sign = selfIsFirst ? 1.0f : -1.0f;
        collision.contacts.reserve(event.pointCount);
        // The event owns a slice of the shared array: pointBegin 4 with pointCount 2 copies points
        // 4 and 5. An exit has a count of 0, so `points` is not read at all.
        for (std::size_t i = 0; i < event.pointCount; ++i) {
            ContactPoint p = points[event.pointBegin + i];
            // Stored normals point toward the first collider, so the second side needs them
            // reversed; the impulse below flips for the same reason.
            p.normal *= sign;
            collision.contacts.push_back(p);
        }
        collision.impulse = event.impulse * sign;
        switch (event.phase) {
        case Phase::Enter: call = [&](Behaviour& b) { b.OnCollisionEnter(collision); }; break;
        case Phase::Stay: call = [&](Behaviour& b) { b.OnCollisionStay(collision); }; break;
        case Phase::Exit: call = [&](Behaviour& b) { b.OnCollisionExit(collision); }; break;
        }
    }
    // The body may let go of the collider inside a handler; both recipients are decided first.
    GameObject& own = self.gameObject();
    GameObject* bodyObject = self.body_ ? &self.body_->gameObject() : nullptr;
    ToObject(own, call);
    // Without the comparison, a collider sitting on its body's own object would deliver the event
    // twice.
    if (bodyObject != nullptr && bodyObject != &own)
        ToObject(*bodyObject, call);
}

void ContactDispatch::ToObject(GameObject& object, const std::function<void(Behaviour&)>& call)
{
    if (!object.activeInHierarchy() || object.isMarkedForDestroy())
        return;
    // By index: a handler may add components to this object.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* b = GameObject::As<Behaviour>(&object.componentAt(i));
        if (b != nullptr && !b->isMarkedForDestroy())
            call(*b);
        // The handler just called may have deactivated or destroyed the object, in which case its
        // remaining behaviours do not hear this event.
        if (!object.activeInHierarchy() || object.isMarkedForDestroy())
            return;
    }
}

} // namespace engine
