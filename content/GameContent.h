#pragma once

// The scene author: registers every scene and template of the game with the engine.
class GameContent {
public:
    /// Scene and template builders, and the content root for text assets. Call once after a
    /// runtime reset, before the first scene loads.
    static void Register();
};
