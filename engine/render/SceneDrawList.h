#pragma once

#include "engine/core/Bounds.h"
#include "engine/render/GeometryUtility.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Material;
class Mesh;

/// What the scene has to draw this frame, gathered once and shared by every camera and shadow
/// pass: world matrices and bounds are computed here and not again per camera.
class SceneDrawList {
public:
    struct Item {
        const Mesh* mesh = nullptr;
        const std::vector<std::shared_ptr<Material>>* materials = nullptr;
        glm::mat4 model{1.0f};
        Bounds bounds;
        uint32_t layerBit = 1;
        bool castShadows = true;
        bool receiveShadows = true;
        /// Drawn with the same mesh and model since the last gathering, never having changed, or
        /// for the last kSettledGathers gatherings since it last changed.
        bool settled = false;
    };

    /// Gatherings (frames) a renderer that has changed waits, unchanged, before it counts as
    /// settled again: a car that stops for a moment stays unsettled, a cone knocked over and left
    /// lying is settled after a second. One that has not changed since it was first drawn (the
    /// scenery of a level just loaded) is settled from its second gathering.
    static constexpr uint32_t kSettledGathers = 60;

    /// Every live renderer with a non-empty mesh.
    void Gather();
    const std::vector<Item>& items() const { return items_; }

    /// Indices of items on a layer in `cullingMask` whose bounds touch the frustum.
    void Cull(const GeometryUtility::Frustum& frustum, uint32_t cullingMask, std::vector<uint32_t>& out) const;

private:
    std::vector<Item> items_;
};

}  // namespace engine
