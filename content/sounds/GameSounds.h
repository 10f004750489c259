#pragma once

// Synthesises the game's sounds and registers them with engine::AudioClips under the names the
// scene builders look up. Registering again (a second content start in one process) keeps the
// clips already made.
class GameSounds {
public:
    static void Register();
};
