#include "engine/physics/VehicleWheels.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ChassisVelocity.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Gauss-Seidel passes over the wheels per sub-step. The wheels couple only through the heavy
// chassis, so a few passes settle them: one lets a car braked on a 15 % slope creep, two hold it;
// four leave a margin for heavier vehicles, for about 2.5 µs more per step at five sub-steps.
constexpr int kSolverIterations = 4;

} // namespace

VehicleWheels::VehicleWheels(PhysicsWorld& world, btRigidBody& chassis)
    : world_(world), chassis_(chassis), ignored_{&chassis}
{
    // A parked car must still answer the throttle; Bullet would put it to sleep after two seconds.
    chassis_.setActivationState(DISABLE_DEACTIVATION);
    world_.addVehicle(*this);
}

VehicleWheels::~VehicleWheels()
{
    world_.removeVehicle(*this);
}

WheelModel& VehicleWheels::addWheel()
{
    wheels_.push_back(std::unique_ptr<WheelModel>(new WheelModel(*this)));
    return *wheels_.back();
}

void VehicleWheels::ConfigureVehicleSubsteps(float criticalSpeed, int stepsBelow, int stepsAbove)
{
    criticalSpeed_ = std::isfinite(criticalSpeed) ? criticalSpeed : criticalSpeed_;
    stepsBelow_ = std::max(stepsBelow, 1);
    stepsAbove_ = std::max(stepsAbove, 1);
}

void VehicleWheels::ignoreInRays(const btCollisionObject& object)
{
    if (std::find(ignored_.begin(), ignored_.end(), &object) == ignored_.end())
        ignored_.push_back(&object);
}

std::vector<float> VehicleWheels::sprungMasses(std::span<const glm::vec3> positions, float totalMass)
{
    std::vector<float> masses(positions.size(), 0.0f);
    sprungMasses(positions, totalMass, masses);
    return masses;
}

void VehicleWheels::sprungMasses(std::span<const glm::vec3> positions, float totalMass, std::span<float> masses)
{
    const std::size_t n = positions.size();
    std::fill(masses.begin(), masses.end(), 0.0f);
    if (n == 0 || masses.size() < n || !(totalMass > 0.0f))
        return;
    // The masses closest to an even split that put the load's centre on the centre of mass:
    // m_i = M/n + b·dx_i + c·dz_i about the layout's centroid. Wheels in one line (a trailer axle)
    // cannot balance across it; that direction is left even and the hitch carries the rest.
    double mx = 0.0, mz = 0.0;
    for (const glm::vec3& p : positions) {
        mx += p.x;
        mz += p.z;
    }
    mx /= static_cast<double>(n);
    mz /= static_cast<double>(n);
    double sxx = 0.0, szz = 0.0, sxz = 0.0;
    for (const glm::vec3& p : positions) {
        sxx += (p.x - mx) * (p.x - mx);
        szz += (p.z - mz) * (p.z - mz);
        sxz += (p.x - mx) * (p.z - mz);
    }
    const double m = totalMass;
    const double spread = 1e-8 + 1e-6 * std::max(sxx, szz);
    const double det = sxx * szz - sxz * sxz;
    double b = 0.0, c = 0.0;
    if (sxx > spread && szz > spread && det > 1e-6 * sxx * szz) {
        b = -m * (mx * szz - mz * sxz) / det;
        c = -m * (mz * sxx - mx * sxz) / det;
    } else if (szz >= sxx && szz > spread) {
        c = -m * mz / szz;
    } else if (sxx > spread) {
        b = -m * mx / sxx;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double mi = m / static_cast<double>(n) + b * (positions[i].x - mx) + c * (positions[i].z - mz);
        masses[i] = static_cast<float>(std::max(mi, 0.0));
        sum += masses[i];
    }
    // Clamping a wheel that would have to pull leaves the others to carry everything.
    if (sum > 0.0)
        for (std::size_t i = 0; i < n; ++i)
            masses[i] = static_cast<float>(masses[i] * m / sum);
}

void VehicleWheels::updateSprungMasses()
{
    stepPositions_.clear();
    for (const auto& w : wheels_)
        stepPositions_.push_back(w->center);
    stepMasses_.resize(wheels_.size());
    const float mass = chassis_.getInvMass() > 0.0f ? 1.0f / chassis_.getInvMass() : 0.0f;
    sprungMasses(stepPositions_, mass, stepMasses_);
    for (std::size_t i = 0; i < wheels_.size(); ++i)
        wheels_[i]->sprungMass_ = stepMasses_[i];
}

void VehicleWheels::preStep(float dt)
{
    if (wheels_.empty())
        return;
    const btTransform& t = chassis_.getWorldTransform();
    const WheelModel::Frame frame{toGlm(t.getOrigin()), toGlm(t.getBasis())};
    const int layer = world_.layerOf(chassis_);
    const std::uint32_t mask =
        layer >= 0 ? world_.layers().collisionMask(layer) : CollisionLayers::kAllLayers;
    for (auto& w : wheels_)
        w->castRay(world_, frame, mask, ignored_);
    stepped_ = false;
    if (chassis_.isStaticOrKinematicObject() || chassis_.getInvMass() == 0.0f) {
        parked_ = false;
        return;   // a frozen vehicle keeps its wheels on the ground but pushes nothing
    }
    if (!chassis_.isActive())
        chassis_.activate(true);

    updateSprungMasses();
    const float speedMs = glm::length(toGlm(chassis_.getLinearVelocity()));
    lastSubsteps_ = speedMs < criticalSpeed_ ? stepsBelow_ : stepsAbove_;
    const float h = dt / static_cast<float>(lastSubsteps_);
    const glm::vec3 gravity = toGlm(chassis_.getGravity());
    const float mass = 1.0f / chassis_.getInvMass();
    const float drag = std::max(std::isfinite(airDrag) ? airDrag : 0.0f, 0.0f);

    ChassisVelocity velocity(chassis_);
    const glm::vec3 predictedLinear = parked_ ? solverLinear_ : glm::vec3(0.0f);
    const glm::vec3 predictedAngular = parked_ ? solverAngular_ : glm::vec3(0.0f);
    velocity.expectChange(predictedLinear, predictedAngular);
    bool parked = false;
    for (int s = 0; s < lastSubsteps_; ++s) {
        for (auto& w : wheels_)
            w->beginSubstep(velocity, h, gravity);
        velocity.integrateExternal(h);
        const glm::vec3 v = velocity.linear();
        const float vLen = glm::length(v);
        if (drag > 0.0f && vLen > 0.0f) {
            // Never more than stops the car: drag cannot push it backwards.
            const float impulse = std::min(drag * vLen * vLen * h, mass * vLen);
            velocity.applyImpulse(-v / vLen * impulse, glm::vec3(0.0f));
        }
        parked = false;
        for (auto& w : wheels_)
            parked = w->updateHolding(velocity) || parked;
        for (auto& w : wheels_)
            w->beginContact(velocity, h, parked);
        for (int i = 0; i < kSolverIterations; ++i)
            for (auto& w : wheels_)
                w->solve(velocity);
        for (auto& w : wheels_)
            w->endSubstep(velocity, h);
    }
    chassis_.applyCentralImpulse(toBullet(velocity.appliedLinear()));
    chassis_.applyTorqueImpulse(toBullet(velocity.appliedAngular()));
    for (auto& w : wheels_)
        w->applyGroundReaction();

    parked_ = parked;
    stepped_ = true;
    expectedLinear_ = velocity.linear() - predictedLinear;
    expectedAngular_ = velocity.angular() - predictedAngular;
}

void VehicleWheels::postStep(float)
{
    if (!stepped_)
        return;
    solverLinear_ = toGlm(chassis_.getLinearVelocity()) - expectedLinear_;
    solverAngular_ = toGlm(chassis_.getAngularVelocity()) - expectedAngular_;
}

} // namespace engine
