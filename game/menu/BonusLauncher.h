#pragma once

#include "game/data/BonusScenes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

#include <array>
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The five bonus buttons of the mode panel and the launch of a bonus level. A season's first
// finish writes its bonus keys (in the level); here they light the buttons at menu start and let
// a button start its level, in the campaign being played: the hell campaign has keys of its own
// (the same names with "Hell"), so a bonus earned in one campaign is not playable in the other.
class BonusLauncher : public engine::Behaviour {
public:
    static constexpr int kCount = BonusScenes::kCount;
    /// The bonus level scenes in season order; the index is the "SelectedLevel" handed over.
    static constexpr const auto& kBonusLevels = BonusScenes::kNames;
    /// The season bonus keys, season one to five (hell: with "Hell" appended).
    static constexpr std::array<const char*, kCount> kBonusValueKeys = {
        "seasonOneBonusValue", "seasonTwoBonusValue", "seasonThreeBonusValue", "seasonFourBonusValue",
        "seasonFiveBonusValue"};
    static constexpr float kPlayedLabelAlpha = 0.55f;

    // seasonOneBonusButton … seasonFiveBonusButton, their lock images and key copies.
    std::array<engine::Ref<engine::Button>, kCount> seasonBonusButtons;
    std::array<engine::Ref<engine::GameObject>, kCount> bonusLockImages;
    std::array<int, kCount> seasonBonusValues{};
    glm::vec4 bonusPlayedColor{1.0f};

    /// CurrentGameMode of the menu (0 season, 1 hell, 2 rush); empty reads as 0.
    std::function<int()> gameModes;
    /// The car on show, handed to the bonus level; empty: the stored selection.
    std::function<int()> selectedCarIndex;

    /// Paints the buttons of the unlocked bonus levels of the current campaign (menu start).
    void CheckIsBonusModeOpened();
    /// Starts bonus level `BonusLevel` (a scene of kBonusLevels) when the current campaign has
    /// unlocked it; otherwise nothing happens.
    void StartBonusLevel(const std::string& BonusLevel);

private:
    int Mode() const;
};
