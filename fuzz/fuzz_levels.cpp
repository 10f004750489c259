// The level catalogue ("DataJsons/LEVELDATA"): parsed, then split into campaign, bonus and rush.
#include "FuzzChecks.h"

#include "game/data/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LevelData levels;
    if (!engine::json::Parse(fuzz::Text(data, size), levels).ok)
        return 0;
    fuzz::CheckRoundTrip(levels);
    const std::size_t before = levels.levelList.size() + levels.bonusLevels.size() + levels.rushLevels.size();
    levels.SplitFlaggedLevels();
    // An entry flagged both ways lands in two lists; nothing is ever lost.
    const std::size_t after = levels.levelList.size() + levels.bonusLevels.size() + levels.rushLevels.size();
    fuzz::Check(after >= before, "the split lost levels");
    for (const Levels& level : levels.levelList)
        fuzz::Check(!level.isBonusLevel && !level.isRushLevel, "a flagged level stayed in the campaign");
    return 0;
}
