#include "content/props/Icons.h"

#include "engine/render/SpriteAtlas.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Shapes as signed distances (negative inside) in the icon's unit square, y up; coverage then
// comes from the atlas' supersampling.
float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round = 0.0f) {
    const glm::vec2 d = glm::abs(p - c) - half + glm::vec2(round);
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

float Ring(glm::vec2 p, glm::vec2 c, float r, float thickness) { return std::abs(Circle(p, c, r)) - thickness * 0.5f; }

// A triangle with its apex at x = `tip` and its base, `half` tall each side of the middle, at
// x = `back`. Only the sign is exact, which is all the fill needs.
float Arrow(glm::vec2 p, float tip, float back, float half) {
    const float t = (p.x - back) / (tip - back);  // 0 at the base, 1 at the apex
    return std::max({-t, t - 1.0f, std::abs(p.y - 0.5f) - half * (1.0f - t)});
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

glm::vec4 Fill(float distance) { return {1.0f, 1.0f, 1.0f, distance <= 0.0f ? 1.0f : 0.0f}; }

float CameraShape(glm::vec2 p) {
    float d = Box(p, {0.5f, 0.45f}, {0.38f, 0.24f}, 0.06f);
    d = Union(d, Box(p, {0.36f, 0.72f}, {0.1f, 0.06f}, 0.02f));  // viewfinder hump
    d = Cut(d, Circle(p, {0.5f, 0.45f}, 0.16f));
    return Union(d, Circle(p, {0.5f, 0.45f}, 0.1f));  // the lens
}

float SteeringWheelShape(glm::vec2 p) {
    const glm::vec2 c(0.5f);
    float d = Ring(p, c, 0.36f, 0.09f);
    d = Union(d, Circle(p, c, 0.1f));
    // Three spokes: left, right and down.
    d = Union(d, Box(p, {0.5f, 0.5f}, {0.34f, 0.04f}));
    d = Union(d, Box(p, {0.5f, 0.3f}, {0.04f, 0.2f}));
    return d;
}

float PauseShape(glm::vec2 p) {
    return Union(Box(p, {0.36f, 0.5f}, {0.09f, 0.3f}, 0.03f), Box(p, {0.64f, 0.5f}, {0.09f, 0.3f}, 0.03f));
}

float PedalShape(glm::vec2 p, bool wide) {
    const glm::vec2 half = wide ? glm::vec2(0.36f, 0.24f) : glm::vec2(0.22f, 0.36f);
    float d = Box(p, {0.5f, 0.5f}, half, 0.07f);
    // Grip ribs across the pad.
    const int ribs = wide ? 3 : 4;
    for (int i = 0; i < ribs; ++i) {
        const float y = 0.5f - half.y + (2.0f * half.y) * (static_cast<float>(i) + 0.5f) / static_cast<float>(ribs);
        d = Cut(d, Box(p, {0.5f, y}, {half.x - 0.07f, 0.025f}));
    }
    return d;
}

void Shape(const std::string_view name, float (*shape)(glm::vec2)) {
    // Drawn once per run: every level registers the icons again, and the atlas keeps them.
    if (engine::SpriteAtlas::shared().Find(name)) return;
    engine::SpriteAtlas::shared().RegisterProcedural(std::string(name), Icons::kSize, Icons::kSize,
                                                     [shape](glm::vec2 p) { return Fill(shape(p)); });
}

}  // namespace

void Icons::Register() {
    Shape(kCamera, CameraShape);
    Shape(kSteeringWheel, SteeringWheelShape);
    Shape(kPause, PauseShape);
    Shape(kArrowLeft, [](glm::vec2 p) { return Arrow(p, 0.2f, 0.75f, 0.3f); });
    Shape(kArrowRight, [](glm::vec2 p) { return Arrow(p, 0.8f, 0.25f, 0.3f); });
    Shape(kGasPedal, [](glm::vec2 p) { return PedalShape(p, false); });
    Shape(kBrakePedal, [](glm::vec2 p) { return PedalShape(p, true); });
}
