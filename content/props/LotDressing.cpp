#include "content/props/LotDressing.h"

#include "content/props/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Palette.h"

#include <cmath>
#include <cstdint>

namespace {

// A small integer hash: the same patch gets the same shade on every run and every machine.
uint32_t Hash(int x, int z, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Unit(uint32_t h) { return static_cast<float>(h % 1000u) / 999.0f; }

std::shared_ptr<engine::Material> Matt(const char* name, const glm::vec4& color, float gloss = 0.05f) {
    auto material = engine::Material::Create(name, color);
    material->SetFloat(engine::Material::kGlossiness, gloss);
    return material;
}

glm::vec4 Shade(const glm::vec4& c, float by) { return glm::vec4(glm::vec3(c) * by, 1.0f); }

}  // namespace

engine::GameObject* LotDressing::Add(engine::Scene& scene, const glm::vec2& halfSize) {
    // Two meshes: the surface (patches, stains, grass) lies within a few millimetres of the ground
    // and casts no shadow anyone could see, yet it covers most of the sun's depth map; what stands
    // up (kerbs, pavement, trees) casts. The surface is the object returned, the rest its child.
    // Patches, stains and tufts are millimetres thick: their undersides, and a patch's sides
    // against its neighbours, are baked out, since they cover no pixel.
    StaticBatch surface, batch;
    // Three asphalt shades around the ground's own grey; patches in the ground's grey are left
    // out (the ground shows through), so about a third of the lot costs nothing.
    const int lighter = surface.AddMaterial(Matt("AsphaltLight", Shade(engine::Palette::asphalt, 1.045f)));
    const int darker = surface.AddMaterial(Matt("AsphaltDark", Shade(engine::Palette::asphalt, 0.955f)));
    const int worn = surface.AddMaterial(Matt("AsphaltWorn", Shade(engine::Palette::asphalt, 1.08f)));
    const int stain = surface.AddMaterial(Matt("OilStain", Shade(engine::Palette::asphalt, 0.8f), 0.5f));
    const int kerb = batch.AddMaterial(Matt("Kerb", engine::Color::Rgb(0xCFCBC2), 0.1f));
    const int pavement = batch.AddMaterial(Matt("Pavement", engine::Color::Rgb(0xA19D95), 0.05f));
    const int grass = surface.AddMaterial(Matt("Grass", engine::Palette::grass, 0.02f));
    const int grassDark = surface.AddMaterial(Matt("GrassDark", Shade(engine::Palette::grass, 0.85f), 0.02f));
    const int trunk = batch.AddMaterial(Matt("Trunk", engine::Color::Rgb(0x6B4A2F)));
    const int leaves = batch.AddMaterial(Matt("Leaves", engine::Color::Rgb(0x3F7A36)));
    const int leavesLight = batch.AddMaterial(Matt("LeavesLight", engine::Color::Rgb(0x5C9640)));

    const int nx = std::max(1, static_cast<int>(std::round(halfSize.x * 2.0f / kPatch)));
    const int nz = std::max(1, static_cast<int>(std::round(halfSize.y * 2.0f / kPatch)));
    const glm::vec2 patch(halfSize.x * 2.0f / static_cast<float>(nx), halfSize.y * 2.0f / static_cast<float>(nz));
    auto pickAt = [](int i, int k) { return static_cast<int>(Hash(i, k, 1u) % 5u); };
    auto laid = [&](int i, int k) { return i >= 0 && i < nx && k >= 0 && k < nz && pickAt(i, k) >= 2; };
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            const int pick = pickAt(i, k);  // 0,1 ground grey; 2 lighter; 3 darker; 4 worn
            if (pick < 2) continue;
            // A side against a neighbouring patch lies under the edge of the neighbour's top, and
            // the underside on the ground: neither shows. A side over bare ground, a few pixels
            // at most, does, and stays.
            const unsigned hidden = StaticBatch::kDown | (laid(i - 1, k) ? StaticBatch::kLeft : 0u) |
                                    (laid(i + 1, k) ? StaticBatch::kRight : 0u) |
                                    (laid(i, k - 1) ? StaticBatch::kBack : 0u) | (laid(i, k + 1) ? StaticBatch::kFront : 0u);
            const glm::vec3 center(-halfSize.x + patch.x * (static_cast<float>(i) + 0.5f), kPatchLift * 0.5f,
                                   -halfSize.y + patch.y * (static_cast<float>(k) + 0.5f));
            surface.AddWithout(engine::PrimitiveType::Cube, center, glm::vec3(patch.x, kPatchLift, patch.y), 0.0f,
                               pick == 2 ? lighter : pick == 3 ? darker : worn, hidden);
        }
    // Oil stains where cars once stood: flat dark discs, a few per hundred square metres.
    const int stains = static_cast<int>(halfSize.x * halfSize.y / 60.0f);
    for (int s = 0; s < stains; ++s) {
        const uint32_t h = Hash(s, 7, 2u);
        const glm::vec3 at((Unit(h) * 2.0f - 1.0f) * (halfSize.x - 1.0f), kPatchLift * 1.5f,
                           (Unit(h >> 10) * 2.0f - 1.0f) * (halfSize.y - 1.0f));
        const float d = 0.5f + Unit(h >> 20) * 0.9f;
        surface.AddWithout(engine::PrimitiveType::Cylinder, at, glm::vec3(d, kPatchLift * 0.5f, d * 0.7f),
                           Unit(h >> 5) * 180.0f, stain, StaticBatch::kDown);
    }

    // Kerb and pavement ring, then grass to the horizon; the outer pieces run past the corners
    // so the ring has no gaps.
    const float kx = halfSize.x + kKerbWidth * 0.5f, kz = halfSize.y + kKerbWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        batch.Add(engine::PrimitiveType::Cube, glm::vec3(side * kx, kKerbHeight * 0.5f - 0.05f, 0.0f),
                  glm::vec3(kKerbWidth, kKerbHeight + 0.1f, halfSize.y * 2.0f + kKerbWidth * 2.0f), 0.0f, kerb);
        batch.Add(engine::PrimitiveType::Cube, glm::vec3(0.0f, kKerbHeight * 0.5f - 0.05f, side * kz),
                  glm::vec3(halfSize.x * 2.0f, kKerbHeight + 0.1f, kKerbWidth), 0.0f, kerb);
    }
    const float inner = kKerbWidth;  // pavement starts behind the kerb
    const float paveTop = kKerbHeight * 0.6f;
    const glm::vec2 paveOuter = halfSize + glm::vec2(inner + kPavement);
    for (float side : {-1.0f, 1.0f}) {
        batch.Add(engine::PrimitiveType::Cube,
                  glm::vec3(side * (halfSize.x + inner + kPavement * 0.5f), paveTop - 0.25f, 0.0f),
                  glm::vec3(kPavement, 0.5f, paveOuter.y * 2.0f), 0.0f, pavement);
        batch.Add(engine::PrimitiveType::Cube,
                  glm::vec3(0.0f, paveTop - 0.25f, side * (halfSize.y + inner + kPavement * 0.5f)),
                  glm::vec3(halfSize.x * 2.0f + inner * 2.0f, 0.5f, kPavement), 0.0f, pavement);
    }
    const float grassTop = 0.02f;
    const glm::vec2 outer = paveOuter + glm::vec2(kGrassReach);
    for (float side : {-1.0f, 1.0f}) {
        surface.Add(engine::PrimitiveType::Cube, glm::vec3(side * (paveOuter.x + kGrassReach * 0.5f), grassTop - 0.5f, 0.0f),
                    glm::vec3(kGrassReach, 1.0f, outer.y * 2.0f), 0.0f, grass);
        surface.Add(engine::PrimitiveType::Cube, glm::vec3(0.0f, grassTop - 0.5f, side * (paveOuter.y + kGrassReach * 0.5f)),
                    glm::vec3(paveOuter.x * 2.0f, 1.0f, kGrassReach), 0.0f, grass);
    }
    // Darker tufts break the lawn up near the lot, where the eye can tell a flat colour.
    for (int t = 0; t < 60; ++t) {
        const uint32_t h = Hash(t, 11, 3u);
        const float along = Unit(h) * 2.0f - 1.0f, out = 1.0f + Unit(h >> 10) * 25.0f;
        const bool onX = (h >> 20) & 1u;
        const float sign = ((h >> 21) & 1u) ? 1.0f : -1.0f;
        const glm::vec3 at = onX ? glm::vec3(sign * (paveOuter.x + out), grassTop + 0.003f, along * outer.y * 0.6f)
                                 : glm::vec3(along * outer.x * 0.5f, grassTop + 0.003f, sign * (paveOuter.y + out));
        const float d = 2.0f + Unit(h >> 4) * 4.0f;
        surface.AddWithout(engine::PrimitiveType::Cylinder, at, glm::vec3(d, 0.003f, d * 0.8f), Unit(h >> 6) * 180.0f,
                           grassDark, StaticBatch::kDown);
    }
    // Trees on the verge, about every 9 m, a little irregular so the row does not look planted
    // by a program.
    constexpr float kTreeStep = 9.0f;  // m
    auto tree = [&](const glm::vec3& at, uint32_t h) {
        const float height = 4.0f + Unit(h) * 3.0f;
        const float crown = 2.4f + Unit(h >> 8) * 1.6f;
        batch.Add(engine::PrimitiveType::Cylinder, at + glm::vec3(0.0f, height * 0.25f, 0.0f),
                  glm::vec3(0.3f, height * 0.25f, 0.3f), 0.0f, trunk);
        batch.Add(engine::PrimitiveType::Sphere, at + glm::vec3(0.0f, height * 0.5f + crown * 0.4f, 0.0f),
                  glm::vec3(crown, crown * 1.1f, crown), Unit(h >> 3) * 90.0f, (h >> 16) & 1u ? leaves : leavesLight);
    };
    const float verge = kPavement + inner + 4.0f;
    int n = 0;
    for (float z = -halfSize.y; z <= halfSize.y; z += kTreeStep)
        for (float side : {-1.0f, 1.0f}) {
            const uint32_t h = Hash(n++, 13, 4u);
            tree(glm::vec3(side * (halfSize.x + verge + Unit(h >> 12) * 3.0f), grassTop, z + Unit(h >> 4) * 3.0f), h);
        }
    for (float x = -halfSize.x; x <= halfSize.x; x += kTreeStep)
        for (float side : {-1.0f, 1.0f}) {
            const uint32_t h = Hash(n++, 13, 4u);
            tree(glm::vec3(x + Unit(h >> 4) * 3.0f, grassTop, side * (halfSize.y + verge + Unit(h >> 12) * 3.0f)), h);
        }
    engine::GameObject* dressing = surface.Bake(scene, "LotDressing", false);
    engine::GameObject* standing = batch.Bake(scene, "LotDressingStanding");
    if (dressing && standing) standing->transform().SetParent(&dressing->transform(), false);
    return dressing ? dressing : standing;
}
