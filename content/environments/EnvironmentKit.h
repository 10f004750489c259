#pragma once

#include "content/props/StaticBatch.h"

#include "engine/render/PrimitiveMeshes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The toolbox the six environment builders share: one StaticBatch for everything (an environment
// is a renderer per region of the ground with a sub-mesh per material), frames for composing a building in its own
// coordinates, placement along rings around the lot, and a hash for variety that gives the same
// town on every run without touching the game's random stream.
//
// Nothing here makes a collider: the surroundings are scenery beyond the lot's kerb, pavement and
// verge trees, so they cannot change how a car drives or what a sensor hears.
class EnvironmentKit {
public:
    explicit EnvironmentKit(const glm::vec2& lotHalfSize);

    /// Half size (m) of the rectangle inside which nothing is built: the lot with its dressing.
    const glm::vec2& keepOut() const { return keepOut_; }
    const glm::vec2& lotHalfSize() const { return lot_; }

    /// A matt (or glossy) material slot; `emission` makes it glow (windows at dusk, signal lamps).
    int Material(const char* name, uint32_t rgb, float gloss = 0.05f, uint32_t emission = 0);

    /// A frame at `position` on the ground turned by `yaw` degrees (its +Z is its front).
    static glm::mat4 Frame(const glm::vec3& position, float yaw);
    /// A unit primitive stretched to `size`, centred at `center` in `frame`, turned by `euler`
    /// degrees (Z, then X, then Y) about its own centre.
    void Part(const glm::mat4& frame, engine::PrimitiveType shape, const glm::vec3& center,
              const glm::vec3& size, int material, const glm::vec3& euler = glm::vec3(0.0f));
    /// A box standing on the frame's ground: `size` is its full extent, `at` its footprint centre.
    void Block(const glm::mat4& frame, const glm::vec3& at, const glm::vec3& size, int material);
    /// A flat slab just above the lawn (roads, yards, paint), `lift` m over it so layers stack
    /// without fighting in the depth test.
    void Slab(const glm::vec3& center, const glm::vec2& size, float yaw, int material, float lift);

    /// Calls `place(frame, index)` every `step` m along the four sides of the rectangle `offset` m
    /// outside keepOut(), each frame facing the lot (+Z towards it). `cornerGap` m are left free
    /// at each end of a side so the rows of two sides do not run into each other.
    void AroundLot(float offset, float step, float cornerGap,
                   const std::function<void(const glm::mat4&, int)>& place);
    /// A flat band `width` m wide running around the lot `offset` m outside keepOut().
    void Ring(float offset, float width, int material, float lift);

    /// A deterministic number in [0, 1) for (`index`, `salt`).
    static float Unit(int index, uint32_t salt);

    /// Bakes everything into one object "EnvironmentLook" of `scene` (its regions as children).
    engine::GameObject* Bake(engine::Scene& scene) const;
    std::size_t triangleCount() const { return batch_.triangleCount(); }

    // Pieces more than one environment uses.
    void Tree(const glm::vec3& at, int index, int trunk, int crown);
    void Pine(const glm::vec3& at, int index, int trunk, int crown);
    void LampPost(const glm::mat4& frame, int pole, int lamp, float height = 7.0f);
    /// A car parked with its nose along the frame's +Z, 4.3 m long.
    void ParkedCar(const glm::mat4& frame, int body, int glass, int tyre);

    static constexpr float kClearance = 16.0f;  ///< m beyond the lot edge kept free (pavement, verge trees)
    static constexpr float kLawnTop = 0.02f;    ///< m, top of the dressing's grass

private:
    glm::vec2 lot_, keepOut_;
    StaticBatch batch_;
};
