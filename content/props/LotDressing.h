#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// What makes a level's flat ground read as a car park: asphalt laid in patches of slightly
// different greys with a few oil stains, a kerb and a pavement around the lot, grass beyond it to
// the horizon, trees and lamp posts on the verge. Everything is outside the lot or flat paint on
// it, so none of it has a collider or changes how a car drives. It is baked into two batches: the
// flat surface ("LotDressing", casting no shadow) and, as its child, what stands up from it
// ("LotDressingStanding": kerbs, pavement, trees, which cast). The pattern follows from the lot's
// size alone, so a level looks the same on every run and the game's random stream is left alone.
class LotDressing {
public:
    /// Dresses a lot whose top face is at y = 0, `halfSize` (m) along X and Z.
    static engine::GameObject* Add(engine::Scene& scene, const glm::vec2& halfSize);

    static constexpr float kPatch = 5.0f;         ///< m, edge of one asphalt patch
    static constexpr float kPatchLift = 0.003f;   ///< m, under the paint's 0.01 m
    static constexpr float kKerbWidth = 0.3f;     ///< m
    static constexpr float kKerbHeight = 0.15f;   ///< m
    static constexpr float kPavement = 3.0f;      ///< m, strip between kerb and grass
    static constexpr float kGrassReach = 250.0f;  ///< m beyond the pavement, past the fog's end
};
