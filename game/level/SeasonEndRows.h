#pragma once

#include <string_view>

// What the end of a season hands out: one row per tenth level, for the season and the hell
// campaign. Kept as data so the finish reads the same for every season and a row can be checked
// on its own.
//
// `picture` picks the bonus button's picture: 0 bus, 1 trailer, 2 truck.
struct SeasonEndRow {
    int sel;
    int lastSeason;
    std::string_view seasonText;  ///< translation key
    std::string_view classKey;
    int openedClass;              ///< CarClass value
    std::string_view classLabel;  ///< translation key
    std::string_view bonusValueKey;
    std::string_view bonusLevel;  ///< scene name, also its unlock key
    int picture;
    std::string_view licenseKey;   ///< empty: the second-play text is shown
    std::string_view licenseWord;  ///< translation key of the first-play bonus text
    std::string_view bonusText;    ///< plain first-play bonus text set before the licence test
    bool opensHell;
    bool reroutesButtons;  ///< the last season has no next level, so its buttons stay as they are
};

struct HellSeasonEndRow {
    int sel;
    std::string_view log;
    std::string_view seasonText;  ///< translation key
    std::string_view classKey;
    int openedClass;
    std::string_view classLabel;
    std::string_view bonusValueKey;
    std::string_view bonusUnlockKey;
    std::string_view bonusLevel;  ///< scene name offered (the season bonus levels are shared)
    int picture;
};

class SeasonEndRows {
public:
    /// The row of tenth level `sel`, or nullptr.
    static const SeasonEndRow* Season(int sel);
    static const HellSeasonEndRow* Hell(int sel);
};
