/*
 * Turns the on-screen arrow towards a parking spot by aiming a proxy transform and copying its
 * rotation. StartAiming sets the repeating call; each Aim picks the spot afresh, so it follows
 * changes in parkSpots. Aim returns false when it lacks the level, arrow, proxy or a spot.
 */
#include "game/level/LookAtTarget.h"

#include "game/level/GameManagement.h"
#include "game/level/ParkOnay.h"

#include "engine/core/GameObject.h"

namespace {

constexpr int kRushMode = 2;  // GameManagement::currentGameMode of a rush run

}  // namespace

void LookAtTarget::StartAiming() {
    // Cancelling by tag first keeps a second start from stacking repeats.
    CancelInvoke(kTag);
    InvokeRepeating([this] { Aim(); }, kRepeatRate, kRepeatRate, kTag);
}

bool LookAtTarget::Aim() {
    ++aims_;
    GameManagement* lv = level.get();
    if (!lv || !lv->carArrowObject || !carDirectionFakeArrow) return false;
    const ParkOnay* spot = nullptr;
    if (GameManagement::currentGameMode == kRushMode && randomNext >= 0 &&
        randomNext < static_cast<int>(lv->parkSpots.size()))
        spot = lv->parkSpots[static_cast<std::size_t>(randomNext)].get();
    // Outside a rush run, or when the rush index gives no spot, the first non-empty entry is used.
    if (!spot)
        for (const auto& s : lv->parkSpots)
            if (s) {
                spot = s.get();
                break;
            }
    if (!spot) return false;

    engine::Transform& arrow = lv->carArrowObject->transform();
    engine::Transform& proxy = *carDirectionFakeArrow;
    const glm::vec3 target = spot->transform().position();
    lookAtPos = glm::vec3(target.x, arrow.position().y, target.z);
    // The proxy's own height keeps the heading horizontal, without pitch.
    const glm::vec3 level(target.x, proxy.position().y, target.z);
    // Straight above or below the proxy there is no heading to take; keep the last one.
    const glm::vec3 d = level - proxy.position();
    if (d.x * d.x + d.z * d.z > 1e-8f) proxy.LookAt(level, glm::vec3(0.0f, 1.0f, 0.0f));
    arrow.SetRotation(proxy.rotation());
    return true;
}
