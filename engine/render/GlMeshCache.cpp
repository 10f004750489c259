/*
 * Turns a mesh's separate position and normal arrays into one interleaved vertex buffer plus an
 * index buffer, kept by mesh id. Get compares versions and uploads only on a mismatch, reusing the
 * same GL names; Release and the destructor delete them, so both need the context current.
 */
#include "engine/render/GlMeshCache.h"

#include "engine/render/Mesh.h"

#include <vector>

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [id, m] : meshes_) Free(m);
}

void GlMeshCache::Free(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    m = GpuMesh{};
}

void GlMeshCache::Release(uint64_t meshId) {
    auto it = meshes_.find(meshId);
    if (it == meshes_.end()) return;
    Free(it->second);
    meshes_.erase(it);
}

const GlMeshCache::GpuMesh& GlMeshCache::Get(const Mesh& mesh) {
    // The returned reference outlives later insertions, since unordered_map does not move its
    // elements, but not a Release of this id.
    GpuMesh& m = meshes_[mesh.id()];
    if (m.version == mesh.version()) return m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
    }
    // Interleaved position and normal.
    std::vector<float> data;
    data.reserve(mesh.vertexCount() * 6);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const auto& p = mesh.positions()[i];
        const auto& n = mesh.normals()[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first; draws then need only the
    // vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // Each vertex takes 24 bytes, with the normal starting at byte 12.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    m.version = mesh.version();
    return m;
}

}  // namespace engine
