#pragma once

#include <string>

// The record of one bonus mode; only `isLocked` is ever written (the names are authored and read
// by nothing). "Locked" here means the bonus level has been earned, as it always has in the menu.
class BonusModes {
public:
    std::string levelName;
    std::string bonusModeName;
    bool isLocked = false;
    std::string bonusModeLevelName;

    // Marks the record once season level `LevelID` is finished; never unmarks it.
    void CheckBonusLevel(int LevelID);
};
