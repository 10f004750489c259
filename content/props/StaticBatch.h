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
class MeshRenderer;
class Scene;
}  // namespace engine

// Bakes many unmoving primitives into a few meshes with one sub-mesh per material: the lot's
// asphalt patches, kerbs and the decoration around it would otherwise be hundreds of draw calls a
// frame for things that never move. Only the look is baked; colliders stay on their own objects.
//
// A batch spread over more ground than one region is baked as one mesh per region of a grid on
// the ground, so that the camera's frustum test leaves out what it cannot see: a single mesh
// spanning the level would be drawn whole every frame although the driving camera, close and
// looking down, sees a small part of it.
class StaticBatch {
public:
    /// m, edge of a region of the grid on the ground (X and Z). Smaller regions cull closer to
    /// what is seen but cost a draw per material and a frustum test each; from 12 to 24 m the
    /// driving camera's triangles hardly change (about 4 500 of 77 000 on the busiest lot), at
    /// 32 m they double.
    static constexpr float kRegionSize = 16.0f;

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
    /// Flat faces of a primitive, by the way they look in the primitive's own frame (before the yaw).
    enum Face : unsigned { kDown = 1u, kLeft = 2u, kRight = 4u, kBack = 8u, kFront = 16u };  // -Y -X +X -Z +Z
    /// As the shorthand Add, but without the flat faces in `leftOut` (a set of Face), the rest
    /// with the very corners Add gives them: for paint-thin pieces on the ground, whose underside
    /// and sides against a neighbour of the same height cover no pixel yet cost triangles.
    void AddWithout(engine::PrimitiveType shape, const glm::vec3& center, const glm::vec3& size, float yawDegrees,
                    int material, unsigned leftOut);

    bool empty() const;
    std::size_t triangleCount() const;

    /// A new root object `name` drawing everything added, or null when nothing was added.
    /// Within one region (kRegionSize), the object itself carries the mesh and renderer. Spread
    /// wider, each piece goes to the region of its centre and the object carries none itself:
    /// every region that holds a piece is a child "<name>Region<k>" with a mesh and renderer of
    /// its own, in the batch's space (so moving or reparenting the object moves them all), each
    /// with `castShadows`. Empty material slots are left out of each mesh; pieces keep the order
    /// they were added in within a region.
    engine::GameObject* Bake(engine::Scene& scene, std::string name, bool castShadows = true) const;

    /// The renderers drawing an object Bake returned: its own, or its regions'. A caller that
    /// changes how the batch draws (castShadows, materials) changes all of these.
    static std::vector<engine::MeshRenderer*> Regions(engine::GameObject& baked);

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
    /// One Add: where its corners and triangles lie in its slot, and the centre of its box.
    struct Piece {
        int slot = 0;
        uint32_t firstVertex = 0, vertexEnd = 0;
        uint32_t firstIndex = 0, indexEnd = 0;
        glm::vec2 centre{0.0f};  ///< X and Z
    };
    engine::GameObject* BakeRegion(engine::Scene& scene, std::string name, const std::vector<uint32_t>& pieces,
                                   bool castShadows) const;

    std::vector<Slot> slots_;
    std::vector<Piece> pieces_;
    glm::vec2 min_{0.0f}, max_{0.0f};  ///< X and Z box around every corner added
    bool closed_ = true;  ///< every piece added a closed surface, none of them mirrored
    std::unordered_map<uint64_t, Welded> welded_;  // by mesh id
};
