#pragma once

#include "../data/DataTestContext.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/vehicle/bodyMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// A small catalogue with its profile, coins in the store, and a shop's row of buttons built the
// way the garage builds them: child 0 the caption, then decoration, then the "selected" tick.
class CosmeticTestContext : public DataTestContext {
protected:
    void SetUp() override {
        DataTestContext::SetUp();
        // "Cab" is a substring of "Cab0": the profile's record lookup must not confuse them.
        WriteCatalogues(R"({"cars":[{"carName":"Ant","carClass":4},{"carName":"Bee","carClass":4},
                                    {"carName":"Cab0","carClass":3},{"carName":"Cab","carClass":3}]})");
        data = CreateOwner();
    }

    // Button i: "caption" (Text), "swatch", … up to the tick at `markerChild`, hidden.
    std::vector<engine::Ref<engine::Button>> Row(const std::string& prefix, int count, std::size_t markerChild) {
        std::vector<engine::Ref<engine::Button>> row;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* object = engine::GameObject::Create(prefix + std::to_string(i));
            auto* button = object->AddComponent<engine::Button>();
            object->AddChild("caption")->AddComponent<engine::Text>();
            for (std::size_t c = 1; c < markerChild; ++c) object->AddChild("decor" + std::to_string(c));
            object->AddChild("selected")->SetActive(false);
            row.emplace_back(button);
        }
        return row;
    }

    static std::string CaptionOf(const engine::Ref<engine::Button>& button) {
        return button->GetComponentInChildren<engine::Text>(true)->text;
    }

    static std::vector<std::string> Captions(const std::vector<engine::Ref<engine::Button>>& row) {
        std::vector<std::string> out;
        for (const auto& b : row) out.push_back(CaptionOf(b));
        return out;
    }

    // Index of the one button whose tick shows; -1 for none, -2 for more than one.
    static int Marked(const std::vector<engine::Ref<engine::Button>>& row, std::size_t markerChild) {
        int found = -1;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (!row[i]->transform().GetChild(markerChild)->gameObject().activeSelf()) continue;
            found = found == -1 ? static_cast<int>(i) : -2;
        }
        return found;
    }

    // A car body as the templates dress it: a bodyMaterial holding a shared material.
    engine::Ref<engine::GameObject> Body(const glm::vec4& templateColour) {
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->AddComponent<bodyMaterial>()->body_Material = engine::Material::Create("Body", templateColour);
        return engine::Ref<engine::GameObject>(body);
    }

    static engine::Material& PaintOf(const engine::Ref<engine::GameObject>& body) {
        return *body->GetComponent<bodyMaterial>()->body_Material;
    }

    static int Count(const std::string& line) {
        const auto lines = engine::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(line) != std::string::npos;
        }));
    }

    static float Coins() { return Prefs::Get(Keys::PlayerCoin); }

    const CarAndUpgrades& Record(const std::string& name) const {
        for (const auto& r : data->playerData.carAndUpgrades)
            if (r.carName == name) return r;
        throw std::runtime_error("no record " + name);
    }

    DataManager* data = nullptr;
};
