#pragma once

// The player-level record of "DataJsons/PLAYERLEVELDATA"; loaded, read by nothing (no experience).
struct PlayerLevel {
    int levelIndex = 0;
    float targetXP = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        v("levelIndex", levelIndex);
        v("targetXP", targetXP);
    }
};
