#pragma once

#include <string>

// Vehicle a bonus or rush level spawns; its name is the suffix of the rush keys.
enum class LevelCarType : int { Normal = 0, Bus = 1, Trailer = 2, Truck = 3 };

// "Normal", "Bus", "Trailer", "Truck"; a value outside the enumeration gives its decimal number.
inline std::string ToString(LevelCarType kind)
{
    switch (kind) {
    case LevelCarType::Normal: return "Normal";
    case LevelCarType::Bus: return "Bus";
    case LevelCarType::Trailer: return "Trailer";
    case LevelCarType::Truck: return "Truck";
    }
    return std::to_string(static_cast<int>(kind));
}
