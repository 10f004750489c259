#pragma once

#include "engine/core/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Triangles with per-vertex normals, in the object's local space, split into sub-meshes (index
/// ranges) so that one renderer can give each part its own material. Changing the data moves
/// `version()` on; a GL backend re-uploads when it sees a new version.
class Mesh {
public:
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    std::string name;
    /// The surface has no holes and its triangles are wound alike, so from any side the faces
    /// turned away are hidden behind faces turned towards the viewer: the shadow pass may cull
    /// them. Off for anything not known to be closed (planes, quads, merged and built meshes);
    /// SetData turns it off again, since new data may be open.
    bool closed = false;

    Mesh();
    explicit Mesh(std::string meshName);
    /// A copy is a new mesh (its own id), as an instance made for editing.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    /// Replaces everything; one sub-mesh over all indices. `normals` must match `positions` in
    /// size or be empty (then they are computed, smooth). Indices out of range are dropped with
    /// their triangle and a logged error, so a bad builder cannot crash the GPU upload.
    void SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<uint32_t> indices);
    /// Splits the index list into consecutive ranges (counts must add up to the index count).
    bool SetSubMeshes(std::vector<SubMesh> subMeshes);

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    /// Local-space box around every vertex.
    const Bounds& bounds() const { return bounds_; }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    void RecalculateNormals();
    void RecalculateBounds();

    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
};

}  // namespace engine
