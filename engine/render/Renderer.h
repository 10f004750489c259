#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;

/// Something drawn in the 3D scene. Drawn when enabled, on an object active in the hierarchy, on a
/// layer in the camera's culling mask and inside its frustum.
///
/// Materials: `sharedMaterials()` are the materials as assigned (possibly shared with other
/// renderers). `material()` / `materials()` give this renderer its own copies on first call — the
/// instance then replaces the shared one in its slot — so painting one car does not paint every car
/// made from the same template. Assigning a shared material again drops the instance.
class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    bool isEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    /// Enabled, active in the hierarchy and not marked for destruction.
    bool isLive() const;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// This renderer's own instance of its first material (one is made from the default white
    /// material when there is none).
    std::shared_ptr<Material> material();
    /// Instances of every slot.
    const std::vector<std::shared_ptr<Material>>& materials();

    /// World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    /// The mesh to draw, or null.
    virtual const Mesh* drawMesh() const = 0;

    /// Every renderer that exists (live or not), in creation order.
    static const std::vector<Renderer*>& all();

protected:
    Renderer() = default;

private:
    friend class SceneDrawList;
    // What the draw list saw this renderer draw, and for how many of its gatherings in a row that
    // stayed the same: a renderer that has long stood still is drawn into cached shadows.
    struct DrawHistory {
        glm::mat4 model{0.0f};
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        uint32_t unchangedGathers = 0;
        bool moved = false;  ///< changed since it was first drawn
    };

    std::shared_ptr<Material>& InstanceSlot(std::size_t index);

    mutable DrawHistory drawHistory_;

    InstanceList<Renderer>::Entry listed_{this};

    bool enabled_ = true;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;  // per slot: materials_[i] is this renderer's own copy
};

}  // namespace engine
