/*
 * Applies a car's bought paint and its plate lettering to the objects in the scene.
 * PaintFromProfile turns the stored colour index into a pair of colours from the profile and
 * passes them to Paint, which writes them to the body's material. Missing bodies, plates or
 * components are tolerated: the paint calls report false and the plate calls do nothing.
 */
#include "game/garage/CarLooks.h"

#include "game/data/Keys.h"
#include "game/data/PlayerData.h"
#include "game/data/Prefs.h"
#include "game/garage/PlateText.h"
#include "game/vehicle/bodyMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace {

glm::vec4 ToVec(const Colour& c) { return {c.r, c.g, c.b, c.a}; }

// A plate without a PlateText beneath it is skipped, so the other plate still gets its text.
void Letter(const engine::Ref<engine::GameObject>& plate, const std::string& text) {
    if (!plate) return;
    if (auto* lettering = plate->GetComponentInChildren<PlateText>(true)) lettering->SetText(text);
}

}  // namespace

bool CarLooks::Paint(const engine::Ref<engine::GameObject>& body, const glm::vec4& color, const glm::vec4& emission) {
    if (!body) return false;
    auto* holder = body->GetComponent<bodyMaterial>();
    if (!holder || !holder->body_Material) return false;
    holder->body_Material->SetColor(engine::Material::kColor, color);
    holder->body_Material->SetColor(engine::Material::kEmissionColor, emission);
    return true;
}

bool CarLooks::PaintFromProfile(const engine::Ref<engine::GameObject>& body, const std::string& carName,
                                const PlayerData& profile) {
    const int selected = Prefs::Get(Keys::CarColor(carName));
    for (const CarAndUpgrades& record : profile.carAndUpgrades) {
        if (record.carName != carName) continue;
        // The stored value is a colour's index, not its place in the list. With colorIndex {4, 7}
        // and 7 selected, the position is 1 and both colours are read from there.
        const auto found = std::find(record.colorIndex.begin(), record.colorIndex.end(), selected);
        if (found == record.colorIndex.end()) continue;
        const auto p = static_cast<std::size_t>(found - record.colorIndex.begin());
        // Moves on instead of giving up, so a later record with the same name can still supply the
        // colours.
        if (p >= record.currentColor.size() || p >= record.currentEmissionColor.size()) continue;
        return Paint(body, ToVec(record.currentColor[p]), ToVec(record.currentEmissionColor[p]));
    }
    return false;
}

void CarLooks::ShowPlates(const engine::Ref<engine::GameObject>& front, const engine::Ref<engine::GameObject>& back,
                          bool shown) {
    if (!front || !back) return;
    front->SetActive(shown);
    back->SetActive(shown);
}

void CarLooks::LetterPlates(const engine::Ref<engine::GameObject>& front, const engine::Ref<engine::GameObject>& back,
                            const std::string& text) {
    Letter(front, text);
    Letter(back, text);
}
