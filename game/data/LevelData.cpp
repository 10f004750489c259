#include "game/data/LevelData.h"

void LevelData::SplitFlaggedLevels()
{
    // Walk a snapshot: removing from the list being walked would skip the entry after each removal.
    const std::vector<Levels> snapshot = levelList;
    std::vector<Levels> campaign;
    campaign.reserve(snapshot.size());
    for (const Levels& level : snapshot) {
        if (level.isBonusLevel)
            bonusLevels.push_back(level);
        if (level.isRushLevel)
            rushLevels.push_back(level);
        if (!level.isBonusLevel && !level.isRushLevel)
            campaign.push_back(level);
    }
    levelList = std::move(campaign);
}
