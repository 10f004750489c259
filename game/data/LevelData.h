#pragma once

#include <vector>

#include "game/data/Levels.h"

// The level catalogue. Campaign level n (1 … 50) reads levelList[n-1] for its star times and
// levelList[n] for its mode and coins, so levelList holds 51 entries; bonus level k reads
// bonusLevels[k], the rush map of vehicle mode m reads rushLevels[m].
struct LevelData {
    std::vector<Levels> levelList;
    std::vector<Levels> bonusLevels;
    std::vector<Levels> rushLevels;

    // Moves the flagged entries of levelList to the end of bonusLevels / rushLevels (an entry with
    // both flags goes to both); entries already in those lists stay in front, all orders are kept.
    void SplitFlaggedLevels();

    template <class V>
    void Fields(V& v)
    {
        v("levelList", levelList);
        v("bonusLevels", bonusLevels);
        v("rushLevels", rushLevels);
    }
};
