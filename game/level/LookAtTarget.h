#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

#include <string_view>

class GameManagement;

// Aims the vehicle's on-screen direction arrow at the next spot: an invisible proxy on the
// vehicle ("CarLookAtObject") turns to the spot about the vertical only, and the arrow takes the
// proxy's rotation. Lives on the level controller's object; the controller starts it whenever a
// new spot opens, and it then aims once a frame.
class LookAtTarget : public engine::Behaviour {
public:
    static constexpr float kRepeatRate = 0.001f;  ///< s; in practice once a frame
    static constexpr std::string_view kTag = "LookAtTarget";

    engine::Ref<GameManagement> level;
    engine::Ref<engine::Transform> carDirectionFakeArrow;  ///< the vehicle's "CarLookAtObject"
    glm::vec3 lookAtPos{0.0f};                             ///< last aimed point, at the arrow's height
    int randomNext = -1;  ///< the rush run's chosen spot; -1 = none chosen

    /// Aims every frame from now on. Starting again (a new spot) replaces the running repetition
    /// rather than adding one: each would do the same work, and they would pile up spot by spot.
    void StartAiming();
    void StopAiming() { CancelInvoke(kTag); }
    bool isAiming() const { return IsInvoking(kTag); }

    /// One aim; false (and nothing changed) when there is no spot, no arrow or no proxy.
    bool Aim();

    /// How many aims ran, for checks of the repetition.
    int aimCount() const { return aims_; }

private:
    int aims_ = 0;
};
