#pragma once

#include <glm/vec4.hpp>

#include <array>
#include <cstddef>

// The paints the garage sells, by colour index: body colour ("_Color"), glow ("_EmissionColor")
// and price. What a car bought is kept in the profile with its colours, so a later change of this
// table does not repaint cars already painted.
class CarPaints {
public:
    struct Paint {
        glm::vec4 color;
        glm::vec4 emission;
        float price;  ///< coins
    };

    static constexpr std::size_t kCount = 20;
    static const std::array<Paint, kCount>& All();
    /// Paint `index`, clamped into the table.
    static const Paint& At(int index);
};
