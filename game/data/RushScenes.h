#pragma once

#include <array>
#include <string_view>

// The rush map scenes by RushLevelMode (bus, truck, trailer, car); a rush run is played with its
// index here as "SelectedLevel".
struct RushScenes {
    static constexpr int kCount = 4;
    static constexpr std::array<const char*, kCount> kNames = {"infinite_BUS", "Infinite_Map_Truck",
                                                              "Infinite_Map_Trailer", "Infinite_Map"};

    /// 0 … 3 for a rush map name, else -1.
    static constexpr int IndexOf(std::string_view name) {
        for (int i = 0; i < kCount; ++i)
            if (name == kNames[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
};
