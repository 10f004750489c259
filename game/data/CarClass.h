#pragma once

#include <string>

// Stored and serialised as its integer value; seasons compare classes by letter.
enum class CarClass : int { A = 0, B = 1, C = 2, D = 3, E = 4 };

// The class letter ("A" … "E") that the profile's class lists hold; a value outside the enumeration
// (catalogues are not validated) gives its decimal number so nothing is silently merged with a real class.
inline std::string ToString(CarClass carClass)
{
    switch (carClass) {
    case CarClass::A: return "A";
    case CarClass::B: return "B";
    case CarClass::C: return "C";
    case CarClass::D: return "D";
    case CarClass::E: return "E";
    }
    return std::to_string(static_cast<int>(carClass));
}
