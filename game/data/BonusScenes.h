#pragma once

#include <array>
#include <string_view>

// The bonus level scenes in season order (bus, trailer, truck, bus, trailer); a bonus level is
// played with its index here as "SelectedLevel".
struct BonusScenes {
    static constexpr int kCount = 5;
    static constexpr std::array<const char*, kCount> kNames = {"_levelBus", "_levelRomork", "_levelTruck",
                                                              "_levelBus2", "_levelRomork2"};

    /// 0 … 4 for a bonus scene name, else -1.
    static constexpr int IndexOf(std::string_view name) {
        for (int i = 0; i < kCount; ++i)
            if (name == kNames[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
};
