#pragma once

#include <string>

#include "game/data/LevelCarType.h"
#include "game/data/LevelMode.h"

// One level of the catalogue. The fields are the JSON text of "DataJsons/LEVELDATA", in this order.
struct Levels {
    std::string levelName;              ///< template name for SpawnLevel
    LevelMode levelMode = LevelMode::NormalPark;
    float timeForOneStar = 0.0f;        ///< s, top of the star bar; rush: the starting countdown
    float timeForTwoStar = 0.0f;        ///< s, three-star / two-star boundary
    float timeForThreeStar = 0.0f;      ///< s, two-star / one-star boundary
    float timeForWinTimerPark = 0.0f;   ///< s, carried in the format
    float timeForOneStarHell = 0.0f;    ///< s, carried in the format
    float timeForTwoStarHell = 0.0f;    ///< s, carried in the format
    float timeForThreeStarHell = 0.0f;  ///< s, countdown of the level in the hell campaign
    int inGameParkSpots = 0;            ///< carried; the spot count comes from the level scene
    bool isLocked = false;              ///< carried in the format
    bool isFirstPlay = false;           ///< carried; first play lives in preference keys
    float neededXPForUnlock = 0.0f;     ///< carried in the format
    float firstWinCoin = 0.0f;          ///< coins of the first win
    float firstWinXP = 0.0f;            ///< carried in the format
    float firstWinToken = 0.0f;         ///< carried in the format
    float secondWinCoin = 0.0f;         ///< coins of every later win
    float secondWinXP = 0.0f;           ///< carried in the format
    float secondWinToken = 0.0f;        ///< carried in the format
    int crashCount = 1;                 ///< allowed crashes, carried in the format
    LevelCarType levelCarType = LevelCarType::Normal;
    bool isBonusLevel = false;          ///< moved to `bonusLevels` at load
    bool isRushLevel = false;           ///< moved to `rushLevels` at load

    template <class V>
    void Fields(V& v)
    {
        v("levelName", levelName);
        v("levelMode", levelMode);
        v("timeForOneStar", timeForOneStar);
        v("timeForTwoStar", timeForTwoStar);
        v("timeForThreeStar", timeForThreeStar);
        v("timeForWinTimerPark", timeForWinTimerPark);
        v("timeForOneStarHell", timeForOneStarHell);
        v("timeForTwoStarHell", timeForTwoStarHell);
        v("timeForThreeStarHell", timeForThreeStarHell);
        v("inGameParkSpots", inGameParkSpots);
        v("isLocked", isLocked);
        v("isFirstPlay", isFirstPlay);
        v("neededXPForUnlock", neededXPForUnlock);
        v("firstWinCoin", firstWinCoin);
        v("firstWinXP", firstWinXP);
        v("firstWinToken", firstWinToken);
        v("secondWinCoin", secondWinCoin);
        v("secondWinXP", secondWinXP);
        v("secondWinToken", secondWinToken);
        v("crashCount", crashCount);
        v("levelCarType", levelCarType);
        v("isBonusLevel", isBonusLevel);
        v("isRushLevel", isRushLevel);
    }
};
