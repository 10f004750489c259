#pragma once

namespace engine {
class ScriptedInputSource;
}

// The engine services a game run needs, added to the runtime in the order the frame calls them:
// input, the interface's pointer routing, the rewarded videos, physics (then what records it), the autopilot switch. The renderer and audio
// are added by the application loop that owns the window or the offscreen context.
class GameSystems {
public:
    /// Returns the scripted input source every run has (the --script runner and tests feed it).
    static engine::ScriptedInputSource& Install();
};
