#pragma once

class GameManagement;

namespace engine {
class GameObject;
}

// The rush parts of a level's interface, in the kit of the level interface: the park counter
// under the level badge ("RushScoreGroup", transparent until a run makes it opaque), the first-run
// hint, and the end screen's rush group with the park count of the run. The end-screen title is
// the success title, which the run's end renames.
class RushInterface {
public:
    /// `gameScreen` and `finishScreen` are the level interface's panels under `canvas`.
    static void Build(engine::GameObject& gameScreen, engine::GameObject& finishScreen, GameManagement& level);
};
