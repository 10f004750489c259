#include "content/environments/EnvironmentKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A crown of 80 flat facets (an icosahedron split once), diameter 1 like the Sphere primitive:
// a town has hundreds of trees, and the smooth sphere's 576 triangles each made them most of a
// frame's work on a software rasteriser. The facets suit the flat-shaded look anyway.
const engine::Mesh& Crown() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
        std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                    {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                    {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
        const std::array<std::array<int, 3>, 20> faces = {
            {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}}};
        std::vector<glm::vec3> positions, normals;
        std::vector<uint32_t> indices;
        auto on = [](const glm::vec3& p) { return glm::normalize(p) * 0.5f; };
        auto triangle = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            for (const glm::vec3& p : {a, b, c}) {
                indices.push_back(static_cast<uint32_t>(positions.size()));
                positions.push_back(p);
                normals.push_back(n);
            }
        };
        for (const auto& f : faces) {
            const glm::vec3 a = on(v[f[0]]), b = on(v[f[1]]), c = on(v[f[2]]);
            const glm::vec3 ab = on(a + b), bc = on(b + c), ca = on(c + a);
            triangle(a, ab, ca);
            triangle(b, bc, ab);
            triangle(c, ca, bc);
            triangle(ab, bc, ca);
        }
        auto m = std::make_shared<engine::Mesh>("EnvironmentCrown");
        m->SetData(std::move(positions), std::move(normals), std::move(indices));
        return m;
    }();
    return *mesh;
}

}  // namespace

EnvironmentKit::EnvironmentKit(const glm::vec2& lotHalfSize)
    : lot_(lotHalfSize), keepOut_(lotHalfSize + glm::vec2(kClearance)) {}

int EnvironmentKit::Material(const char* name, uint32_t rgb, float gloss, uint32_t emission) {
    auto material = engine::Material::Create(name, engine::Color::Rgb(rgb));
    material->SetFloat(engine::Material::kGlossiness, gloss);
    if (emission) material->SetColor(engine::Material::kEmissionColor, engine::Color::Rgb(emission));
    return batch_.SlotFor(material);  // two names for one look share a draw
}

glm::mat4 EnvironmentKit::Frame(const glm::vec3& position, float yaw) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yaw),
                       glm::vec3(0.0f, 1.0f, 0.0f));
}

void EnvironmentKit::Part(const glm::mat4& frame, engine::PrimitiveType shape, const glm::vec3& center,
                          const glm::vec3& size, int material, const glm::vec3& euler) {
    glm::mat4 m = glm::translate(frame, center);
    if (euler != glm::vec3(0.0f)) m *= glm::mat4_cast(engine::Quaternion::Euler(euler));
    batch_.Add(shape, glm::scale(m, size), material);
}

void EnvironmentKit::Block(const glm::mat4& frame, const glm::vec3& at, const glm::vec3& size, int material) {
    Part(frame, engine::PrimitiveType::Cube, at + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size, material);
}

void EnvironmentKit::Slab(const glm::vec3& center, const glm::vec2& size, float yaw, int material,
                          float lift) {
    // 0.2 m thick, sunk into the lawn: only the top face shows, and a slab never floats at its edge.
    constexpr float kThick = 0.2f;  // m
    batch_.Add(engine::PrimitiveType::Cube, glm::vec3(center.x, kLawnTop + lift - kThick * 0.5f, center.z),
               glm::vec3(size.x, kThick, size.y), yaw, material);
}

void EnvironmentKit::AroundLot(float offset, float step, float cornerGap,
                               const std::function<void(const glm::mat4&, int)>& place) {
    const glm::vec2 r = keepOut_ + glm::vec2(offset);
    int index = 0;
    // Sides in the order +Z (ahead of the spawn), +X, -Z, -X; yaw turns the frame's +Z to the lot.
    struct Side {
        glm::vec2 normal;
        float yaw;
    };
    for (const Side side : {Side{{0.0f, 1.0f}, 180.0f}, Side{{1.0f, 0.0f}, -90.0f}, Side{{0.0f, -1.0f}, 0.0f},
                            Side{{-1.0f, 0.0f}, 90.0f}}) {
        const bool alongX = side.normal.y != 0.0f;
        const float half = (alongX ? r.x : r.y) - cornerGap;
        if (half < 0.0f) continue;
        const int count = static_cast<int>(std::floor(half * 2.0f / step)) + 1;
        const float start = -(static_cast<float>(count - 1) * step) * 0.5f;
        for (int i = 0; i < count; ++i) {
            const float along = start + static_cast<float>(i) * step;
            const glm::vec3 at = alongX ? glm::vec3(along, kLawnTop, side.normal.y * r.y)
                                        : glm::vec3(side.normal.x * r.x, kLawnTop, along);
            place(Frame(at, side.yaw), index++);
        }
    }
}

void EnvironmentKit::Ring(float offset, float width, int material, float lift) {
    const glm::vec2 inner = keepOut_ + glm::vec2(offset);
    const glm::vec2 outer = inner + glm::vec2(width);
    for (float s : {-1.0f, 1.0f}) {
        Slab(glm::vec3(0.0f, 0.0f, s * (inner.y + width * 0.5f)), glm::vec2(outer.x * 2.0f, width), 0.0f,
             material, lift);
        Slab(glm::vec3(s * (inner.x + width * 0.5f), 0.0f, 0.0f), glm::vec2(width, inner.y * 2.0f), 0.0f,
             material, lift);
    }
}

float EnvironmentKit::Unit(int index, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(index) * 2654435761u ^ salt * 2246822519u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h % 100000u) / 100000.0f;
}

engine::GameObject* EnvironmentKit::Bake(engine::Scene& scene) const {
    // The surroundings cast no shadows: they stand beyond the stretch of ground the shadow map
    // covers around the car, and a shadow pass over a town would cost for nothing seen.
    return batch_.Bake(scene, "EnvironmentLook", false);
}

void EnvironmentKit::Tree(const glm::vec3& at, int index, int trunk, int crown) {
    const float height = 5.0f + Unit(index, 31u) * 4.0f;  // m
    const float spread = 3.0f + Unit(index, 37u) * 2.0f;  // m across the crown
    Part(Frame(at, 0.0f), engine::PrimitiveType::Cube, glm::vec3(0.0f, height * 0.3f, 0.0f),
         glm::vec3(0.35f, height * 0.6f, 0.35f), trunk);
    glm::mat4 m = glm::translate(Frame(at, Unit(index, 41u) * 90.0f),
                                 glm::vec3(0.0f, height * 0.6f + spread * 0.35f, 0.0f));
    batch_.Add(Crown(), glm::scale(m, glm::vec3(spread, spread * 1.15f, spread)), crown);
}

void EnvironmentKit::Pine(const glm::vec3& at, int index, int trunk, int crown) {
    const float height = 8.0f + Unit(index, 43u) * 7.0f;  // m
    const glm::mat4 f = Frame(at, 0.0f);
    Part(f, engine::PrimitiveType::Cube, glm::vec3(0.0f, height * 0.15f, 0.0f),
         glm::vec3(0.4f, height * 0.3f, 0.4f), trunk);
    // Two stacked cones read as a conifer from any side at a fraction of a sphere's triangles.
    const float base = height * 0.38f;
    Part(f, engine::PrimitiveType::Cone, glm::vec3(0.0f, height * 0.45f, 0.0f),
         glm::vec3(base, height * 0.55f, base), crown);
    Part(f, engine::PrimitiveType::Cone, glm::vec3(0.0f, height * 0.75f, 0.0f),
         glm::vec3(base * 0.7f, height * 0.45f, base * 0.7f), crown);
}

void EnvironmentKit::LampPost(const glm::mat4& frame, int pole, int lamp, float height) {
    Part(frame, engine::PrimitiveType::Cylinder, glm::vec3(0.0f, height * 0.5f, 0.0f),
         glm::vec3(0.18f, height * 0.5f, 0.18f), pole);
    // The arm reaches over the road, away from the lot.
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, height, -0.9f), glm::vec3(0.12f, 0.12f, 1.8f),
         pole);
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, height - 0.1f, -1.7f),
         glm::vec3(0.35f, 0.15f, 0.7f), lamp);
}

void EnvironmentKit::ParkedCar(const glm::mat4& frame, int body, int glass, int tyre) {
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, 0.65f, 0.0f), glm::vec3(1.8f, 0.7f, 4.3f), body);
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, 1.25f, -0.25f), glm::vec3(1.6f, 0.55f, 2.2f),
         glass);
    // One dark block per axle stands for both its wheels: a car park holds a hundred of these,
    // and round wheels seen from the lot would cost more triangles than everything else.
    for (float z : {-1.35f, 1.35f})
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, 0.33f, z), glm::vec3(1.86f, 0.62f, 0.62f),
             tyre);
}
