/*
 * Points and tunes the level's camera rigs by writing their targets, offsets, damping and
 * recentring switches. The target methods end in SetTargets, which hands the same pair of
 * transforms to four rigs through Point. The ones that aim at the vehicle's anchors look those up
 * under `vehicle` first, so `vehicle` has to be set before they take effect. A missing rig,
 * component or anchor is skipped, and the other settings still apply.
 */
#include "game/level/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/rig/CameraCollider.h"
#include "engine/rig/Composer.h"
#include "engine/rig/FreeLook.h"
#include "engine/rig/OrbitalFollow.h"
#include "engine/rig/VirtualCamera.h"

#include <array>
#include <string>

namespace {

// Folds two cases, no rig and a rig without an OrbitalFollow, into one null, so SetOffset and
// SetReCentering need a single test.
engine::OrbitalFollow* BodyOf(const engine::Ref<engine::VirtualCamera>& rig) {
    return rig ? rig->GetComponent<engine::OrbitalFollow>() : nullptr;
}

void SetOffset(const engine::Ref<engine::VirtualCamera>& rig, const glm::vec3& offset) {
    if (engine::OrbitalFollow* body = BodyOf(rig)) body->followOffset = offset;
}

void SetDamping(const engine::Ref<engine::VirtualCamera>& rig, float horizontal, float vertical) {
    if (!rig) return;
    if (auto* composer = rig->GetComponent<engine::Composer>()) {
        composer->horizontalDamping = horizontal;
        composer->verticalDamping = vertical;
    }
}

// Takes a plain base pointer so that the free-look rig, held under another Ref type, goes through
// the same code as the others.
void Point(engine::VirtualCamera* rig, engine::Transform& follow, engine::Transform& lookAt) {
    if (!rig) return;
    rig->Follow = engine::Ref<engine::Transform>(&follow);
    rig->LookAt = engine::Ref<engine::Transform>(&lookAt);
}

}  // namespace

void CameraManager::SpotLookAt(engine::Transform& target) { Point(spotLookAtCamera.get(), target, target); }

void CameraManager::SetTargetAll(engine::Transform& target) { SetTargets(target, target); }

void CameraManager::SetTargets(engine::Transform& follow, engine::Transform& lookAt) {
    // The braced list needs one element type, hence the cast of the free-look pointer to its base;
    // a null stays null through it and Point drops it. The spot rig is left out and keeps the
    // target SpotLookAt gave it.
    for (engine::VirtualCamera* rig : {TopDownCamera.get(), CloserLookCamera.get(), LongLookCamera.get(),
                                       static_cast<engine::VirtualCamera*>(FreeLookCamera.get())})
        Point(rig, follow, lookAt);
}

void CameraManager::SetTargetDefault() {
    if (vehicle) SetTargetAll(vehicle->transform());
}

void CameraManager::SetForCars() {
    SetOffset(TopDownCamera, kCarTopDown);
    SetOffset(CloserLookCamera, kCarCloser);
    SetOffset(LongLookCamera, kCarLong);
    // The damping goes to the close and long rigs; the top-down rig gets an offset and no damping.
    SetDamping(CloserLookCamera, kCarHorizontalDamping, kCarVerticalDamping);
    SetDamping(LongLookCamera, kCarHorizontalDamping, kCarVerticalDamping);
}

void CameraManager::SetForTruckBusCaravan() {
    SetOffset(TopDownCamera, kLargeTopDown);
    SetOffset(CloserLookCamera, kLargeCloser);
    SetOffset(LongLookCamera, kLargeLong);
    if (engine::FreeLook* free = FreeLookCamera.get()) {
        // Top, middle, bottom is the order of m_Orbits. In each pair x is the height and y the
        // radius, so the top orbit {15, 20} lies 15 m up with a radius of 20 m.
        const std::array<glm::vec2, 3> orbits{kLargeTopOrbit, kLargeMiddleOrbit, kLargeBottomOrbit};
        for (std::size_t i = 0; i < orbits.size(); ++i) free->m_Orbits[i] = {orbits[i].x, orbits[i].y};
    }
}

void CameraManager::SetReCentering(bool on) {
    // The drive model asks every frame; only a change is passed on, so a touch source that holds
    // the free-look's recentring off while a finger is down is not overruled each frame.
    if (applied_ && on == reCentering_) return;
    // reCentering_ starts out true before anything was written to the rigs. Without applied_ a
    // first EnableReCentering would look like no change and would not reach them.
    applied_ = true;
    reCentering_ = on;
    for (const auto* rig : {&TopDownCamera, &CloserLookCamera, &LongLookCamera})
        if (engine::OrbitalFollow* body = BodyOf(*rig)) body->recenterToTargetHeading.enabled = on;
    if (engine::FreeLook* free = FreeLookCamera.get()) {
        free->m_YAxisRecentering.enabled = on;
        free->m_RecenterToTargetHeading.enabled = on;
    }
}

// No vehicle gives a quiet null; a vehicle without the child gives a null and a warning.
engine::Transform* CameraManager::VehicleChild(const char* path) const {
    if (!vehicle) return nullptr;
    engine::Transform* child = vehicle->transform().Find(path);
    if (!child) engine::Log::Warning("CameraManager: " + vehicle->name + " has no \"" + path + "\"; the rigs keep their targets");
    return child;
}

// Both anchors have to be found before a rig is touched, so a missing look target can't leave the
// rigs half changed.
void CameraManager::ChangeTargetForRGear(bool isChange) {
    engine::Transform* rig = VehicleChild("CamRig");
    engine::Transform* look = VehicleChild(isChange ? "CamRig/CamLookTargetRGear" : "CamRig/CamLookAtTarget");
    if (rig && look) SetTargets(*rig, *look);
}

void CameraManager::ChangeTargetComplete() { ChangeTargetForRGear(false); }

void CameraManager::ChangeTargetForFinish() {
    if (engine::Transform* rig = VehicleChild("CamRig")) SetTargetAll(*rig);
}

void CameraManager::SetCollisionAvoidance(bool on) {
    collisionOn_ = on;
    for (const auto& collider : collisionAvoidance)
        if (collider) collider->SetEnabled(on);
}
