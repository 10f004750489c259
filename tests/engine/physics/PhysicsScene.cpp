/*
 * Builds small Bullet scenes for the vehicle and physics tests and advances them in fixed 0.02 s
 * steps. Shapes, bodies and cars live in vectors owned by the scene, and the pointers handed to a
 * test are borrowed from them. Ground, boxes and car bodies all go through one helper that creates
 * the body and registers it with the world. A car adds four wheels to its body; the setters on it
 * write wheel inputs, which matter only once the world is stepped, and its getters read the body's
 * current state.
 */
#include "PhysicsScene.h"

#include "engine/physics/BulletConvert.h"

#include <cmath>

using engine::toBullet;
using engine::toGlm;

// The percentage is rise over run, not an angle: 100 gives atan(1) = 45 degrees, 10 gives about
// 5.7 degrees. A negative value makes the surface fall toward +Z.
glm::quat slopeRotation(float percent)
{
    // Rotating about +X by a negative angle lifts +Z: the surface rises toward +Z.
    return glm::angleAxis(-std::atan(percent / 100.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

PhysicsScene::PhysicsScene() = default;

PhysicsScene::~PhysicsScene()
{
    cars_.clear();   // wheel groups go before the world they are registered with
    // Bodies are destroyed before world_, since members go in reverse order of declaration, so
    // they must be taken out first or the world would still point at them.
    for (auto& body : bodies_)
        world_.remove(*body);
}

// The body only points at the shape, so callers store it in shapes_ first. That vector is declared
// before bodies_ and therefore outlives the bodies.
btRigidBody* PhysicsScene::makeBody(btCollisionShape* shape, const btTransform& transform,
                                    float mass, int layer)
{
    btVector3 inertia(0, 0, 0);
    // Bullet treats zero mass as static, and such a body keeps zero inertia.
    if (mass > 0.0f)
        shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    // There is no motion state to supply a pose, so the start pose has to come from here.
    info.m_startWorldTransform = transform;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addBody(*bodies_.back(), layer);
    return bodies_.back().get();
}

btRigidBody* PhysicsScene::addGround(const glm::quat& rotation, const glm::vec3& top,
                                     float halfLength, float halfThickness, int layer)
{
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(halfLength, halfThickness, halfLength)));
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // The box is centred half a thickness below `top` along its own normal. With the defaults the
    // centre is at y = -0.5 and the top face at y = 0.
    btTransform t(toBullet(rotation), toBullet(top - up * halfThickness));
    return makeBody(shapes_.back().get(), t, 0.0f, layer);
}

glm::quat PhysicsScene::addSlope(float percent)
{
    const glm::quat r = slopeRotation(percent);
    addGround(r);
    return r;
}

btRigidBody* PhysicsScene::addBox(const glm::vec3& halfExtents, const glm::vec3& centre, float mass,
                                  int layer)
{
    shapes_.push_back(std::make_unique<btBoxShape>(toBullet(halfExtents)));
    btTransform t(btQuaternion::getIdentity(), toBullet(centre));
    return makeBody(shapes_.back().get(), t, mass, layer);
}

PhysicsScene::Car& PhysicsScene::addCar(const glm::vec3& position, const glm::quat& rotation, int layer,
                                       float frontAxle, float rearAxle)
{
    shapes_.push_back(std::make_unique<btBoxShape>(toBullet(kHalfBody)));
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // A little above its rest height, so it settles onto its springs.
    btTransform t(toBullet(rotation), toBullet(position + up * (kRideHeight + 0.02f)));
    auto car = std::make_unique<Car>();
    car->body = makeBody(shapes_.back().get(), t, kMass, layer);
    car->wheels = std::make_unique<engine::VehicleWheels>(world_, *car->body);
    // Hardpoint at the top of the travel: wheel centre at rest is one radius above the ground,
    // half of the 0.3 m travel below the hardpoint.
    const float hardpointY = kWheelRadius + 0.15f - kRideHeight;
    // Half the track is 0.78 m to either side. The hardpoint works out at 0.33 + 0.15 - 0.7 =
    // -0.22 in the body frame, and the resting wheel centre at -0.37.
    const float x = kTrack / 2.0f;
    const glm::vec3 centres[4] = {{-x, hardpointY, frontAxle}, {x, hardpointY, frontAxle},
                                  {-x, hardpointY, rearAxle}, {x, hardpointY, rearAxle}};
    for (int i = 0; i < 4; ++i) {
        engine::WheelModel& w = car->wheels->addWheel();
        w.center = centres[i];
        w.radius = kWheelRadius;
        car->wheel[i] = &w;
    }
    // Cars are held by pointer, so a returned reference stays valid when a later car makes the
    // vector grow.
    cars_.push_back(std::move(car));
    return *cars_.back();
}

int PhysicsScene::contactsOf(const btCollisionObject& object)
{
    btDispatcher* dispatcher = world_.bullet().getDispatcher();
    int n = 0;
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getBody0() != &object && m->getBody1() != &object)
            continue;
        // A manifold can keep points whose surfaces have separated a little. Only points closer
        // than 1 cm count; penetrating ones have a negative distance and count too.
        for (int j = 0; j < m->getNumContacts(); ++j)
            n += m->getContactPoint(j).getDistance() < 0.01f ? 1 : 0;
    }
    return n;
}

void PhysicsScene::step(int steps)
{
    for (int i = 0; i < steps; ++i)
        world_.step(kStep);
}

void PhysicsScene::run(float seconds)
{
    // Rounding keeps a quotient just under a whole number from losing a step: 1 s must give 50
    // steps, not 49.
    step(static_cast<int>(std::lround(seconds / kStep)));
}

void PhysicsScene::Car::driveRear(float torque)
{
    // Each wheel gets the full value, so 100 here means 200 N·m on the axle.
    rearLeft().motorTorque = torque;
    rearRight().motorTorque = torque;
}

void PhysicsScene::Car::brakeRear(float torque)
{
    rearLeft().brakeTorque = torque;
    rearRight().brakeTorque = torque;
}

void PhysicsScene::Car::steer(float degrees)
{
    frontLeft().steerAngle = degrees;
    frontRight().steerAngle = degrees;
}

void PhysicsScene::Car::setStiffness(float stiffness)
{
    for (engine::WheelModel* w : wheel) {
        w->forwardFriction.stiffness = stiffness;
        w->sidewaysFriction.stiffness = stiffness;
    }
}

glm::vec3 PhysicsScene::Car::position() const
{
    return toGlm(body->getCenterOfMassPosition());
}

glm::vec3 PhysicsScene::Car::velocity() const
{
    return toGlm(body->getLinearVelocity());
}

glm::vec3 PhysicsScene::Car::forward() const
{
    // Column 2 of the basis is the body's local +Z axis in world space.
    return toGlm(body->getWorldTransform().getBasis().getColumn(2));
}

float PhysicsScene::Car::forwardSpeed() const
{
    // Signed: negative when rolling backward, and sideways sliding adds nothing. A velocity of (3,
    // 0, 4) with the car facing +Z gives 4.
    return glm::dot(velocity(), forward());
}

float PhysicsScene::Car::yawRate() const
{
    // This is the world Y component, so on a slope it differs from the spin about the car's own up
    // axis.
    return body->getAngularVelocity().y();
}

int PhysicsScene::Car::groundedWheels() const
{
    int n = 0;
    for (const engine::WheelModel* w : wheel)
        n += w->isGrounded() ? 1 : 0;
    return n;
}
