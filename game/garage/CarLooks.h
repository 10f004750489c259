#pragma once

#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class GameObject;
}
struct PlayerData;

// The looks a car takes from the garage, written onto a car object: the body paint (through the
// body's bodyMaterial) and the two number plates (their PlateText). The showroom shops and the
// level start both use it, so a car looks the same in the garage and on the lot.
class CarLooks {
public:
    /// "_Color" and "_EmissionColor" of the body's paint; false when the body has no paint holder
    /// or the holder no material yet.
    static bool Paint(const engine::Ref<engine::GameObject>& body, const glm::vec4& color, const glm::vec4& emission);
    /// Level start: the paint bought as index "CarColor"+carName, from the profile's colour lists of
    /// the record named exactly carName. False, and the template's paint stays, when the index is
    /// not in the list or the lists are too short.
    static bool PaintFromProfile(const engine::Ref<engine::GameObject>& body, const std::string& carName,
                                 const PlayerData& profile);

    /// Shows or hides both plates; nothing happens unless both exist.
    static void ShowPlates(const engine::Ref<engine::GameObject>& front, const engine::Ref<engine::GameObject>& back,
                           bool shown);
    /// The lettering of both plates (each plate that exists).
    static void LetterPlates(const engine::Ref<engine::GameObject>& front, const engine::Ref<engine::GameObject>& back,
                             const std::string& text);
};
