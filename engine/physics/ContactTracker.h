#pragma once

#include "engine/physics/Collision.h"

#include <glm/glm.hpp>

#include <compare>
#include <cstddef>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;

/// The pairs of colliders that touch, step to step, and what changed.
///
/// After each step it reads every contact manifold Bullet kept, keeps the points that really
/// touch (overlap for a trigger pair: Bullet keeps manifolds for mere box overlaps and for points
/// a little apart), maps each point to the two colliders through the objects' tags (a body's
/// compound reports which child touched), and merges them per pair. Comparing with the previous
/// step gives the events: Exit for pairs gone, Enter for new ones, Stay for every pair touching,
/// new ones included. Pairs are ordered by the colliders' instance ids, so events come in the same
/// order on every run.
class ContactTracker {
public:
    enum class Phase { Enter, Stay, Exit };

    struct Key {
        int first = 0;    ///< instance id, the smaller
        int second = 0;
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };

    struct Event {
        Phase phase;
        Key key;
        Collider* first;
        Collider* second;
        std::size_t pointBegin = 0;   ///< into points(); collision pairs only
        std::size_t pointCount = 0;
        glm::vec3 impulse{0.0f};      ///< N·s on `first`, away from `second`
    };

    /// Solid surfaces closer than this count as touching (m). Bullet keeps points up to 2 cm apart;
    /// a resting body hovers around zero.
    static constexpr float kTouchDistance = 0.005f;

    /// Reads the manifolds after a step and appends the events.
    void Update(btDispatcher& dispatcher, std::vector<Event>& events);
    /// Ends every pair with `collider` now and appends their Exit events (null: just forget).
    void Forget(const Collider& collider, std::vector<Event>* exits);
    bool IsTouching(const Key& key) const;
    std::size_t pairCount() const { return active_.size(); }
    /// Points of the last Update, normals toward the pair's first collider.
    const std::vector<ContactPoint>& points() const { return points_; }

private:
    struct Pair {
        Key key;
        Collider* first;
        Collider* second;
    };
    struct Touch {
        Key key;
        Collider* first;
        Collider* second;
        ContactPoint point;
        float impulse;     ///< along point.normal
        bool hasPoint;
        std::size_t order; ///< as Bullet listed it: a pair's points keep that order
    };

    std::vector<Pair> active_;    ///< sorted by key
    std::vector<Touch> touches_;  ///< scratch
    std::vector<Pair> current_;   ///< scratch
    std::vector<Event> fresh_;    ///< scratch
    std::vector<Event> staying_;  ///< scratch
    std::vector<ContactPoint> points_;
};

} // namespace engine
