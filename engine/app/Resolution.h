#pragma once

namespace engine {

/// A screen mode.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  ///< Hz; 0 when unknown

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

}  // namespace engine
