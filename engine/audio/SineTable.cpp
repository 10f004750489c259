/*
 * Builds one sine cycle plus a closing entry, so interpolation from the last index still has a
 * right-hand neighbour.
 */
#include "engine/audio/SineTable.h"

#include <numbers>

namespace engine {

std::array<float, SineTable::kSize + 1> SineTable::Build() {
    std::array<float, kSize + 1> values{};
    for (int i = 0; i <= kSize; ++i) values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
    return values;
}

}  // namespace engine
