/*
 * Tests each pair of live colliders, compares the overlaps with the contacts kept from the last
 * pass, and turns the difference into enter, stay and exit events. Step gathers the outlines and
 * events, swaps the new contacts in, and only then has Deliver call the handlers. Contacts and
 * events hold Refs, since handlers run while later events still wait.
 */
#include "engine/physics2d/Physics2DSystem.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ITriggerHandler2D.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {

// The order of the sides matters here, so Step asks both ways round. A collider enabled again has
// a higher count and no longer matches its old contact.
bool SameContact(const Ref<Collider2D>& a, uint32_t countA, const Ref<Collider2D>& b, uint32_t countB,
                 const Collider2D& x, const Collider2D& y) {
    return a.get() == &x && b.get() == &y && countA == x.enableCount() && countB == y.enableCount();
}

}  // namespace

void Physics2DSystem::Deliver(const Event& e) {
    Collider2D* self = e.self.get();
    Collider2D* other = e.other.get();
    // Either side may have gone since the event was gathered; then no handler is called.
    if (!self || !other) return;
    for (Behaviour* behaviour : self->gameObject().GetComponents<Behaviour>()) {
        auto* handler = dynamic_cast<ITriggerHandler2D*>(behaviour);
        // Checked for each behaviour in turn, because an earlier handler may have switched this
        // one off.
        if (!handler || !behaviour->isActiveAndEnabled()) continue;
        switch (e.phase) {
            case Phase::Enter: handler->OnTriggerEnter2D(*other); break;
            case Phase::Stay: handler->OnTriggerStay2D(*other); break;
            case Phase::Exit: handler->OnTriggerExit2D(*other); break;
        }
        // The handler may have destroyed or switched off the other side: the rest still hear it,
        // but not about an object that is gone.
        if (!e.other) return;
    }
}

void Physics2DSystem::Step() {
    Collider2D::CollectActive(live_);
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](Collider2D* c) { return !c->isActiveAndEnabled(); }),
                live_.end());
    shapes_.clear();
    // `shapes_[i]` is the outline of `live_[i]`, so `live_` must not change from here on.
    for (Collider2D* c : live_) shapes_.push_back(c->WorldShape());
    now_.clear();
    enters_.clear();
    stays_.clear();
    exits_.clear();

    for (std::size_t i = 0; i < live_.size(); ++i) {
        // Starting at i + 1 visits each pair once: four colliders make 6 pairs.
        for (std::size_t j = i + 1; j < live_.size(); ++j) {
            Collider2D& x = *live_[i];
            Collider2D& y = *live_[j];
            if (!x.isTrigger && !y.isTrigger) continue;
            if (&x.gameObject() == &y.gameObject()) continue;
            if (!Shape2D::Overlap(shapes_[i], shapes_[j])) continue;
            // Keep the pair in the order it was first seen, so a stay matches its enter.
            auto known = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
                return SameContact(c.a, c.countA, c.b, c.countB, x, y) ||
                       SameContact(c.a, c.countA, c.b, c.countB, y, x);
            });
            if (known != contacts_.end()) {
                now_.push_back(*known);
                stays_.push_back({Phase::Stay, known->a, known->b});
                stays_.push_back({Phase::Stay, known->b, known->a});
            } else {
                now_.push_back({Ref<Collider2D>(&x), Ref<Collider2D>(&y), x.enableCount(), y.enableCount()});
                // Two events for each contact, so that both objects hear about the other.
                enters_.push_back({Phase::Enter, Ref<Collider2D>(&x), Ref<Collider2D>(&y)});
                enters_.push_back({Phase::Enter, Ref<Collider2D>(&y), Ref<Collider2D>(&x)});
            }
        }
    }
    for (const Contact& old : contacts_) {
        // Contacts that go on were copied unchanged into `now_`, so comparing in one order is
        // enough. A pair switched off and on gives an exit here and an enter above.
        const bool goesOn = std::any_of(now_.begin(), now_.end(), [&](const Contact& c) {
            return c.a == old.a && c.b == old.b && c.countA == old.countA && c.countB == old.countB;
        });
        if (goesOn) continue;
        exits_.push_back({Phase::Exit, old.a, old.b});
        exits_.push_back({Phase::Exit, old.b, old.a});
    }
    // Swapped before delivery, so a handler that asks for contactCount() gets this pass's number.
    contacts_.swap(now_);

    for (const Event& e : exits_) Deliver(e);
    for (const Event& e : enters_) Deliver(e);
    for (const Event& e : stays_) Deliver(e);
}

}  // namespace engine
