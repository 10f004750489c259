#pragma once

#include <functional>
#include <string>

// Where the menu controller calls into the menu's other parts — the showroom, the mode panels,
// the season manager, the menu tutorial, the rewarded videos, fuel, the system browser. Each
// part plugs its operation in when it is built; until then a call is logged by name
// ("... is not built yet") and does nothing, so nothing pretends to have happened.
struct MenuPartSeams {
    std::function<void(bool next)> chooseCar;           ///< showroom arrows: next (true) or previous car
    std::function<void()> spawnAllCars;                 ///< builds the showroom
    std::function<int()> selectedCarIndex;              ///< car shown in the showroom
    std::function<void()> writeRushHighScores;          ///< rush panel texts
    std::function<void()> checkIsBonusModeOpened;       ///< bonus buttons
    std::function<void()> calculateHellSeasonsAgain;    ///< season manager, hell seasons
    std::function<void(int mode)> changeMode;           ///< mode switch: 0 season, 1 hell, 2 rush
    std::function<void()> initializeTutorial;           ///< menu tutorial start
    std::function<void()> endTutorial;                  ///< menu tutorial off (not the first start)
    std::function<void(int levelIndex)> startGame;      ///< level launch; stops the fade routine when it refuses the car
    std::function<void()> showRewardedForCoin;          ///< rewarded video of kind Coin for this menu
    std::function<void()> writeCarGasolineValues;       ///< fuel display of the showroom car
    std::function<void(const std::string& url)> openLink;  ///< system browser
};
