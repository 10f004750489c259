#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace engine {

/// The 2D affine maps the interface is placed with (3×3, column vectors, y up).
class Affine2D {
public:
    static glm::mat3 Translate(glm::vec2 t) {
        glm::mat3 m(1.0f);
        m[2] = glm::vec3(t, 1.0f);
        return m;
    }
    /// Counter-clockwise on a y-up screen.
    static glm::mat3 Rotate(float degrees) {
        const float r = glm::radians(degrees);
        const float c = std::cos(r), s = std::sin(r);
        glm::mat3 m(1.0f);
        m[0] = glm::vec3(c, s, 0.0f);
        m[1] = glm::vec3(-s, c, 0.0f);
        return m;
    }
    static glm::mat3 Scale(glm::vec2 s) {
        glm::mat3 m(1.0f);
        m[0][0] = s.x;
        m[1][1] = s.y;
        return m;
    }
    static glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
    static glm::vec2 ApplyVector(const glm::mat3& m, glm::vec2 v) { return glm::vec2(m * glm::vec3(v, 0.0f)); }
    /// Area scale; 0 when the map squashes everything onto a line (a widget scaled to 0).
    static float Determinant(const glm::mat3& m) { return m[0][0] * m[1][1] - m[1][0] * m[0][1]; }
};

}  // namespace engine
