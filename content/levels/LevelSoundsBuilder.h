#pragma once

#include "game/services/ButtonClick.h"

#include <string>

namespace engine {
class Scene;
}
class GameManagement;

// A level's interface sounds: the button-sound controller with the two clicks, a ButtonClick on
// every button of the level canvas (only the special and standard ones sound in a level), and the
// animation events of the finish screen (a chime per earned star) and of the countdown's
// last-ten-seconds warning. Built once the whole level interface stands.
class LevelSoundsBuilder {
public:
    static void Build(engine::Scene& scene, GameManagement& level);

    // The click a level button named `name` makes.
    static ButtonClick::ButtonType TypeFor(const std::string& name);

    static constexpr float kFirstStarSeconds = 0.35f;    ///< s after the win screen shows
    static constexpr float kStarSpacingSeconds = 0.35f;  ///< s between two stars' chimes
};
