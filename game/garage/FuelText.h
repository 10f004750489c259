#pragma once

#include <string>

// The number forms of the garage's fuel and price texts, in one place so the menu, the garage and
// the level write litres and coins alike.
class FuelText {
public:
    /// The shortest text that reads back as the same float: 15, 1.5, 7.25.
    static std::string Shortest(float value);
    /// No decimals, halves away from zero: 36.5 → "37".
    static std::string Whole(float value);
    /// The whole-number part, towards zero: 7.9 → "7".
    static std::string Truncated(float value);
    /// Nearest whole number, halves to the even neighbour: 12.5 → 12, 13.5 → 14.
    static float RoundHalfToEven(float value);
};
