#pragma once

namespace engine {
class GameObject;
}
class GameManagement;

// The in-level lessons' overlay on the level canvas: the object "InGameTutorial" (its component
// decides at start which lesson runs) holding the instruction banner, the parked banner, the hell
// card and the lesson lever, wired into `level` (tutorialGear). The banners sit where the level's
// own hints are, clear of the pedals, the lever and the steering, so they never take a finger
// from a control; only the hell card covers the screen until its button is pressed. The lesson
// lever stands beside the level's lever. Words come from the dictionary in the four languages.
class TutorialInterface {
public:
    static void Build(engine::GameObject& canvas, GameManagement& level);
};
