/*
 * Turns floats into the digits shown in texts, and rounds them, without keeping any state.
 */
#include "game/garage/FuelText.h"

#include <charconv>
#include <cmath>

std::string FuelText::Shortest(float value) {
    if (value == 0.0f) value = 0.0f;  // no "-0" in a price
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

std::string FuelText::Whole(float value) { return std::to_string(std::lround(value)); }

std::string FuelText::Truncated(float value) { return std::to_string(static_cast<long long>(value)); }

float FuelText::RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float fraction = value - down;
    if (fraction < 0.5f) return down;
    if (fraction > 0.5f) return down + 1.0f;
    // This also holds below zero: −2.5 has the floor −3, which is odd, so −2 is returned.
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}
