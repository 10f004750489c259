#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

/// GPU copies of meshes (one vertex array each), uploaded on first draw and again when the mesh's
/// version moves on.
class GlMeshCache {
public:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        uint64_t version = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GpuMesh& Get(const Mesh& mesh);
    /// Frees the copy of a mesh that is gone (no-op for ids never uploaded).
    void Release(uint64_t meshId);
    std::size_t size() const { return meshes_.size(); }

private:
    static void Free(GpuMesh& m);
    std::unordered_map<uint64_t, GpuMesh> meshes_;
};

}  // namespace engine
