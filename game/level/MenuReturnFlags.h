#pragma once

// What a level leaves for the menu on its way back: which panel the menu reopens at its start and
// whether the level being played is a bonus level. Class-wide so they survive scene loads; the
// menu controller reads and clears them.
struct MenuReturnFlags {
    static inline bool OpenSeasonPanel = false;
    static inline bool OpenHellSeasonPanel = false;
    static inline bool OpenRushPanel = false;
    static inline bool isBonus = false;

    static void Clear() { OpenSeasonPanel = OpenHellSeasonPanel = OpenRushPanel = false; }
};
