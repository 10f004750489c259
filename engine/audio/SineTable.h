#pragma once

#include <array>
#include <cmath>

namespace engine {

/// sin(2π·cycles) from a table, for synthesising clips at start: several times faster than
/// std::sin and within 3e-7 of it, far below what 16-bit output can show. Inline, because the
/// recipes call it once or more for every sample they make.
class SineTable {
public:
    static constexpr int kSize = 4096;  ///< entries per cycle; a power of two

    static float Sin(double cycles) {
        const double x = (cycles - std::floor(cycles)) * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static std::array<float, kSize + 1> Build();
    static inline const std::array<float, kSize + 1> table_ = Build();
};

}  // namespace engine
