/*
 * Holds the season-end rewards of both campaigns as two constant tables and finds a row by its
 * level number. The tables exist for the whole program, so returned pointers stay valid.
 */
#include "game/level/SeasonEndRows.h"

#include <array>

namespace {

// Values are matched to the struct's fields by position, so a reordered field needs every row
// changed. Seasons 4 and 5 share class and lastSeason and have no licence; only season 2 opens
// hell.
constexpr std::array<SeasonEndRow, 5> kSeason{{
    {10, 1, "Season 1", "CarClassD", 3, "DClass", "seasonOneBonusValue", "_levelBus", 0, "busLicense", "BusLicense", "",
     false, true},
    {20, 2, "Season 2", "CarClassC", 2, "CClass", "seasonTwoBonusValue", "_levelRomork", 1, "romorkLicense",
     "romorkLicense", "get bus trailer", true, true},
    {30, 3, "Season 3", "CarClassB", 1, "BClass", "seasonThreeBonusValue", "_levelTruck", 2, "truckLicense",
     "TruckLicense", "", false, true},
    {40, 4, "Season 4", "CarClassA", 0, "AClass", "seasonFourBonusValue", "_levelBus2", 0, "", "", "", false, true},
    {50, 4, "Season 5", "CarClassA", 0, "AClass", "seasonFiveBonusValue", "_levelRomork2", 1, "", "", "", false,
     false},
}};

// The unlock key is the shared scene name plus "Hell", the same name BonusLauncher builds when it
// tests a hell bonus.
constexpr std::array<HellSeasonEndRow, 5> kHell{{
    {10, "finished hell season 1", "Impossible1", "CarClassD", 3, "DClass", "seasonOneBonusValueHell", "_levelBusHell",
     "_levelBus", 0},
    {20, "finished hell season 2", "Impossible2", "CarClassC", 2, "CClass", "seasonTwoBonusValueHell",
     "_levelRomorkHell", "_levelRomork", 1},
    {30, "finished hell season 3", "Impossible3", "CarClassB", 1, "BClass", "seasonThreeBonusValueHell",
     "_levelTruckHell", "_levelTruck", 2},
    {40, "finished hell season 4", "Impossible4", "CarClassA", 0, "AClass", "seasonFourBonusValueHell",
     "_levelBus2Hell", "_levelBus2", 0},
    {50, "finished hell season 5", "Impossible5", "CarClassA", 0, "AClass", "seasonFiveBonusValueHell",
     "_levelRomork2Hell", "_levelRomork2", 1},
}};

}  // namespace

// Only exact matches count: 20 finds the second row, 25 gives nullptr, which callers must expect.
const SeasonEndRow* SeasonEndRows::Season(int sel) {
    for (const auto& row : kSeason)
        if (row.sel == sel) return &row;
    return nullptr;
}

const HellSeasonEndRow* SeasonEndRows::Hell(int sel) {
    for (const auto& row : kHell)
        if (row.sel == sel) return &row;
    return nullptr;
}
