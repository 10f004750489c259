#pragma once

class GameManagement;

// The level controller's own sounds: its source (the count-down's ignition, the lever's gear
// clicks, the brake squeal and the park-spot chime) and those clips.
class LevelAudio {
public:
    static void Wire(GameManagement& level);
};
