/*
 * Lets game code query and tune physics without holding a PhysicsSystem. Raycasts fill a RayQuery
 * and pass it to the current system, or return false when there is none. Setters write the
 * project-wide settings and, where a system keeps its own copy, that copy too, so a running world
 * and a later one agree.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RayQuery.h"

#include "engine/core/Log.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

namespace engine {

namespace {
// What an endless ray means in a level a few hundred metres across (m).
constexpr float kEndless = 100000.0f;
} // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, std::uint32_t layerMask, QueryTriggerInteraction queryTriggers)
{
    PhysicsSystem* system = PhysicsSystem::Current();
    // Zero, negative and NaN distances find nothing; infinity passes and is replaced below.
    if (system == nullptr || std::isnan(maxDistance) || !(maxDistance > 0.0f))
        return false;
    RayQuery query;
    query.origin = origin;
    query.direction = direction;
    // An infinite length would give the ray a non-finite end point.
    query.maxDistance = std::isfinite(maxDistance) ? maxDistance : kEndless;
    query.layerMask = layerMask;
    // Collide and Ignore override the project setting, which counts only for UseGlobal.
    query.hitTriggers = queryTriggers == QueryTriggerInteraction::Collide ||
                        (queryTriggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers());
    return system->Raycast(query, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction queryTriggers)
{
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit, layerMask, queryTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (!CollisionLayers::isValid(a) || !CollisionLayers::isValid(b)) {
        Log::Error("Physics::IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must be 0..31");
        return;
    }
    // The matrix stores "collides", the inverse of `ignore`, hence the negation here and in the
    // world's copy.
    PhysicsSettings::layers().setCollides(a, b, !ignore);
    if (PhysicsSystem* system = PhysicsSystem::Current())
        system->world().setLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b)
{
    // Out of range answers "not ignored" and, unlike the setter, logs nothing.
    if (!CollisionLayers::isValid(a) || !CollisionLayers::isValid(b))
        return false;
    return !PhysicsSettings::layers().collides(a, b);
}

glm::vec3 Physics::gravity() { return PhysicsSettings::gravity(); }

void Physics::SetGravity(const glm::vec3& gravity)
{
    // Stored even without a system, since the next one reads it in its constructor.
    PhysicsSettings::gravity() = gravity;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr)
        return;
    btDiscreteDynamicsWorld& world = system->world().bullet();
    // Sets the world's default; the loop below also reaches sleeping bodies, but skips static and
    // kinematic ones and those flagged to opt out of world gravity.
    world.setGravity(toBullet(gravity));
    // Bullet hands the new gravity only to bodies that are awake.
    for (int i = 0; i < world.getNumCollisionObjects(); ++i)
        if (btRigidBody* body = btRigidBody::upcast(world.getCollisionObjectArray()[i]);
            body && !body->isStaticOrKinematicObject() && !(body->getFlags() & BT_DISABLE_WORLD_GRAVITY))
            body->setGravity(toBullet(gravity));
}

bool Physics::queriesHitTriggers() { return PhysicsSettings::queriesHitTriggers(); }

void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSettings::queriesHitTriggers() = hit; }

void Physics::SyncTransforms()
{
    if (PhysicsSystem* system = PhysicsSystem::Current())
        system->SyncTransforms();
}

} // namespace engine
