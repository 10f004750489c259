#pragma once

namespace engine {

class PhysicsWorld;

/// The pair rules the physics components need on top of Bullet's, installed on one world:
/// - the layer matrix, as Bullet's default filter applies it;
/// - colliders of one body never pair (its solids' compound and its triggers' compounds);
/// - two colliders without a body never pair (a static trigger on static ground reports nothing);
/// - solids pair only when one of them is dynamic (kinematic against static or kinematic neither
///   pushes nor reports; switching a body re-adds it, so its pairs are decided again);
/// - a trigger pair is tested whenever one side has a body, kinematic or asleep included, which
///   Bullet's own test would skip (a frozen car's sensors must stay inside their parking spot);
/// - touching surfaces combine friction and bounciness by their average, not their product.
/// Objects made without the components (raw test bodies) keep Bullet's behaviour.
class CollisionFiltering {
public:
    static void Install(PhysicsWorld& world);
    /// Takes the rules off `world` and gives Bullet its global combine rules back.
    static void Uninstall(PhysicsWorld& world);
};

} // namespace engine
