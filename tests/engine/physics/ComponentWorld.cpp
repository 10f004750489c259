/*
 * Builds and runs the small scenes that the component physics tests share. SetUp clears the global
 * runtime and settings before it adds a PhysicsSystem, and the scene helpers then create objects
 * that Step and Run advance in fixed frames. ContactLog turns the events its object hears into
 * text lines that tests count, and passes them on to an optional callback. ComponentCar assembles
 * a four-wheeled car from the same components and sets its wheel inputs.
 */
#include "ComponentWorld.h"

#include "engine/core/Time.h"

#include <cmath>

using namespace engine;

void ComponentWorld::SetUp()
{
    Runtime::Reset();
    Log::SetEcho(false);
    // Layer names and the collision matrix are global, so they are restored before and after each
    // test; otherwise one test's changes would leak into the next.
    PhysicsSettings::RestoreDefaults();
    physics = &Runtime::EmplaceSystem<PhysicsSystem>();
}

void ComponentWorld::TearDown()
{
    Runtime::Reset();
    PhysicsSettings::RestoreDefaults();
}

void ComponentWorld::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        Runtime::RunFrame(kStep);
}

// Rounds instead of truncating, since a float quotient can fall just below a whole number:
// Run(0.3f) has to be 15 frames, not 14.
void ComponentWorld::Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }

GameObject* ComponentWorld::Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                float mass, bool trigger)
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    // Without a mass the object gets no Rigidbody, and its collider is static.
    if (mass > 0.0f)
        go->AddComponent<Rigidbody>()->mass = mass;
    return go;
}

GameObject* ComponentWorld::Ground(const glm::quat& rotation)
{
    GameObject* go = GameObject::Create("Ground");
    go->transform().SetRotation(rotation);
    // Half the 1 m thickness, taken along the rotated down direction, keeps the top face through
    // the origin at any slope.
    go->transform().SetPosition(rotation * glm::vec3(0.0f, -0.5f, 0.0f));
    go->AddComponent<BoxCollider>()->size = glm::vec3(400.0f, 1.0f, 400.0f);
    return go;
}

int ContactLog::Count(const std::string& line) const
{
    int n = 0;
    for (const auto& l : lines)
        n += l == line;
    return n;
}

int ContactLog::CountPrefix(const std::string& prefix) const
{
    int n = 0;
    for (const auto& l : lines)
        n += l.rfind(prefix, 0) == 0;
    return n;
}

void ContactLog::Note(const std::string& event, Collider& other)
{
    // The line is stored before the callback runs, so the callback already finds its own event in
    // the log.
    lines.push_back(event + " " + other.gameObject().name);
    if (on)
        on(*this, event, other);
}

void ContactLog::NoteCollision(const std::string& event, Collision& c)
{
    lines.push_back(event + " " + c.gameObject->name);
    // Only collision events are copied here, so indices into collisions and lines do not match
    // once triggers are logged too.
    collisions.push_back(c);
    if (on)
        on(*this, event, *c.collider);
}

BoxCollider* BoxOf(GameObject* object) { return object->GetComponent<BoxCollider>(); }
Rigidbody* BodyOf(GameObject* object) { return object->GetComponent<Rigidbody>(); }
ContactLog* LogOn(GameObject* object) { return object->AddComponent<ContactLog>(); }

glm::quat SlopeRotation(float percent)
{
    // A positive turn about X tips +Z downward, hence the minus sign; 100 percent gives 45
    // degrees.
    return glm::angleAxis(-std::atan(percent / 100.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

ComponentCar ComponentCar::Make(const glm::vec3& groundPoint, const glm::quat& rotation)
{
    ComponentCar car;
    car.root = GameObject::Create("Car");
    car.root->layer = 8;   // "Player"
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    car.root->transform().SetPositionAndRotation(groundPoint + up * (kRideHeight + 0.02f), rotation);
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->mass = kMass;
    car.body->angularDrag = 0.0f;
    car.root->AddComponent<BoxCollider>()->size = glm::vec3(1.8f, 1.0f, 4.2f);
    // 0.33 + 0.15 - 0.7 = -0.22 m from the centre of mass, which puts the hardpoint 0.15 m above
    // the wheel centre at ride height.
    const float hardpointY = kWheelRadius + 0.15f - kRideHeight;
    const float x = kTrack / 2.0f;
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    const glm::vec3 at[4] = {{-x, hardpointY, kWheelbase / 2}, {x, hardpointY, kWheelbase / 2},
                             {-x, hardpointY, -kWheelbase / 2}, {x, hardpointY, -kWheelbase / 2}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = car.root->AddChild(names[i]);
        w->layer = 8;
        w->transform().SetLocalPosition(at[i]);
        car.wheel[i] = w->AddComponent<WheelCollider>();
        car.wheel[i]->radius = kWheelRadius;
    }
    return car;
}

void ComponentCar::Drive(float torque)
{
    // The torque goes to each rear wheel, so Drive(300) asks for 600 N·m in total.
    wheel[2]->motorTorque = torque;
    wheel[3]->motorTorque = torque;
}

void ComponentCar::Brake(float torque)
{
    wheel[2]->brakeTorque = torque;
    wheel[3]->brakeTorque = torque;
}

void ComponentCar::Steer(float degrees)
{
    wheel[0]->steerAngle = degrees;
    wheel[1]->steerAngle = degrees;
}

void ComponentCar::SetStiffness(float stiffness)
{
    for (WheelCollider* w : wheel) {
        w->forwardFriction.stiffness = stiffness;
        w->sidewaysFriction.stiffness = stiffness;
    }
}

glm::vec3 ComponentCar::position() const { return root->transform().position(); }

// Signed: negative when rolling backward, with sideways sliding left out.
float ComponentCar::forwardSpeed() const { return glm::dot(body->velocity(), root->transform().forward()); }
