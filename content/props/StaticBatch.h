#pragma once

#include "engine/render/PrimitiveMeshes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
class Scene;
}  // namespace engine

// Bakes many unmoving primitives into one mesh with one sub-mesh per material, drawn by a single
// renderer: the lot's asphalt patches, kerbs and the decoration around it would otherwise be
// hundreds of draw calls a frame for things that never move. Only the look is baked; colliders
// stay on their own objects.
class StaticBatch {
public:
    /// Adds a material slot and returns its index for Add.
    int AddMaterial(std::shared_ptr<engine::Material> material);
    /// The slot drawing with `material` or one that looks the same, added on first use.
    int SlotFor(const std::shared_ptr<engine::Material>& material);
    /// Adds any mesh placed by `localToBatch`.
    void Add(const engine::Mesh& mesh, const glm::mat4& localToBatch, int material);
    /// Adds a unit primitive placed by `localToBatch` (its scale stretches the shape).
    void Add(engine::PrimitiveType shape, const glm::mat4& localToBatch, int material);
    /// Shorthand: a primitive scaled by `size`, turned by `yawDegrees` about Y, centred at `center`.
    void Add(engine::PrimitiveType shape, const glm::vec3& center, const glm::vec3& size, float yawDegrees,
             int material);

    bool empty() const;
    std::size_t triangleCount() const;

    /// A new root object `name` drawing everything added, or null when nothing was added.
    /// Empty material slots are left out of the mesh.
    engine::GameObject* Bake(engine::Scene& scene, std::string name, bool castShadows = true) const;

private:
    /// A source mesh with its repeated corners merged: primitives repeat each corner for every
    /// triangle that uses it, but corners with the same position and normal draw the same pixels
    /// whether they are one vertex or several.
    struct Welded {
        uint64_t version = 0;
        std::vector<uint32_t> kept;   ///< source vertex of each merged vertex, in source order
        std::vector<uint32_t> remap;  ///< source vertex → merged vertex
    };
    const Welded& Weld(const engine::Mesh& mesh);

    struct Slot {
        std::shared_ptr<engine::Material> material;
        std::vector<glm::vec3> positions, normals;
        std::vector<uint32_t> indices;
    };
    std::vector<Slot> slots_;
    bool closed_ = true;  ///< every piece added a closed surface, none of them mirrored
    std::unordered_map<uint64_t, Welded> welded_;  // by mesh id
};
