/*
 * Reduces Bullet's contact points to one record per collider pair and compares these with the
 * pairs of the previous update. Update collects touches, sorts them so that equal keys sit
 * together, folds each run into one event, then appends exits, enters and stays in that order. The
 * pair lists stay sorted by key, which the binary searches depend on. Events refer to ranges of
 * points_, which the next Update clears, so they must be consumed before then.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderTag.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void ContactTracker::Update(btDispatcher& dispatcher, std::vector<Event>& events)
{
    touches_.clear();
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue;
        const ColliderTag* tag0 = ColliderTag::Of(m->getBody0());
        const ColliderTag* tag1 = ColliderTag::Of(m->getBody1());
        if (tag0 == nullptr || tag1 == nullptr)
            continue;
        const bool trigger = PhysicsWorld::isTrigger(*m->getBody0()) || PhysicsWorld::isTrigger(*m->getBody1());
        // Two static colliders never report, whatever Bullet kept between them.
        if (trigger && tag0->body == nullptr && tag1->body == nullptr)
            continue;
        const float limit = trigger ? 0.0f : kTouchDistance;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // The comparison is strict: a trigger at distance 0 does not touch yet, while a solid
            // at 0.004 m does. Writing it negated also drops a distance that is not a number.
            if (!(p.getDistance() < limit))
                continue;
            Collider* c0 = tag0->ColliderAt(p.m_index0);
            Collider* c1 = tag1->ColliderAt(p.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1)
                continue;
            // Bullet's body order is independent of the ids. If body 0's collider has id 9 and
            // body 1's has id 4, the key becomes (4, 9) and the normal is flipped, so that it
            // still points at `first`.
            const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
            Touch t;
            t.key = {swap ? c1->GetInstanceID() : c0->GetInstanceID(),
                     swap ? c0->GetInstanceID() : c1->GetInstanceID(), trigger};
            t.first = swap ? c1 : c0;
            t.second = swap ? c0 : c1;
            t.hasPoint = !trigger;
            if (!trigger) {
                // Bullet's normal is on body 1, pointing at body 0.
                const glm::vec3 n = toGlm(p.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                t.point.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                t.point.normal = n;
                t.point.separation = p.getDistance();
                t.impulse = p.getAppliedImpulse();
            }
            // The position before the push serves as the sort's tie-break, so it must be taken
            // before the list grows.
            t.order = touches_.size();
            touches_.push_back(t);
        }
    }
    // std::stable_sort takes a scratch buffer from the heap on every call; the listing order as
    // the tie-break gives the same order without one.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) {
        return a.key < b.key || (!(b.key < a.key) && a.order < b.order);
    });

    // One pair per key; its points gathered in order.
    current_.clear();
    fresh_.clear();
    staying_.clear();
    for (std::size_t i = 0; i < touches_.size();) {
        const Touch& head = touches_[i];
        // The range starts at the current end of points_, and only this pair appends until its run
        // is finished, so its points are contiguous. A trigger pair adds none and keeps a count of
        // 0.
        Event e{Phase::Stay, head.key, head.first, head.second, points_.size(), 0, glm::vec3(0.0f)};
        // The inner loop is what advances `i`; its first pass compares the head with itself, so
        // every outer pass consumes at least one touch.
        for (; i < touches_.size() && touches_[i].key == head.key; ++i) {
            if (!touches_[i].hasPoint)
                continue;
            points_.push_back(touches_[i].point);
            // Each magnitude is applied along its own normal: two contacts of 3 and 2 N·s with the
            // same upward normal add up to 5 N·s upward on `first`.
            e.impulse += touches_[i].point.normal * touches_[i].impulse;
            ++e.pointCount;
        }
        current_.push_back({head.key, head.first, head.second});
        // active_ still holds the previous update's pairs here, so the swap has to wait until both
        // enters and exits are decided.
        if (!IsTouching(head.key)) {
            Event enter = e;
            enter.phase = Phase::Enter;
            fresh_.push_back(enter);
        }
        staying_.push_back(e);
    }
    // Exits reuse the collider pointers stored by an earlier update, so a collider must go through
    // Forget before it is destroyed.
    for (const Pair& p : active_)
        if (!std::binary_search(current_.begin(), current_.end(), p,
                                [](const Pair& a, const Pair& b) { return a.key < b.key; }))
            events.push_back({Phase::Exit, p.key, p.first, p.second, 0, 0, glm::vec3(0.0f)});
    events.insert(events.end(), fresh_.begin(), fresh_.end());
    events.insert(events.end(), staying_.begin(), staying_.end());
    active_.swap(current_);
}

void ContactTracker::Forget(const Collider& collider, std::vector<Event>* exits)
{
    const int id = collider.GetInstanceID();
    auto gone = [id](const Pair& p) { return p.key.first == id || p.key.second == id; };
    if (exits != nullptr)
        for (const Pair& p : active_)
            if (gone(p))
                exits->push_back({Phase::Exit, p.key, p.first, p.second, 0, 0, glm::vec3(0.0f)});
    // Erasing keeps the remaining pairs sorted. If the collider still touches at the next Update,
    // the pair counts as new and gets an Enter again.
    std::erase_if(active_, gone);
}

bool ContactTracker::IsTouching(const Key& key) const
{
    // The comparison reads only the key, so the probe can leave both collider pointers null.
    return std::binary_search(active_.begin(), active_.end(), Pair{key, nullptr, nullptr},
                              [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

} // namespace engine
