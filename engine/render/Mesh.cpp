/*
 * Holds triangle data and keeps what is derived from it in step. SetData filters the indices
 * first, then settles normals, sub-meshes and bounds, and finally moves the version on;
 * SetSubMeshes may then divide the index list. Each mesh takes an id when constructed and reports
 * it to GpuResources when destroyed.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GpuResources.h"

#include <utility>

namespace engine {

Mesh::Mesh() : id_(GpuResources::NextId()) {}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(GpuResources::NextId()) {}

// The id is new because both meshes will report theirs on destruction; sharing one would release
// the survivor's GPU copy. The version is not copied and starts at 1 again.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      closed(other.closed),
      id_(GpuResources::NextId()),
      positions_(other.positions_),
      normals_(other.normals_),
      indices_(other.indices_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

Mesh::~Mesh() { GpuResources::Released(id_); }

void Mesh::SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<uint32_t> indices) {
    closed = false;
    positions_ = std::move(positions);
    // Counted from the member, since the parameter has just been moved from.
    const std::size_t n = positions_.size();
    std::size_t dropped = 0;
    indices_.clear();
    indices_.reserve(indices.size());
    // Written as i + 2 < size because size - 2 would wrap around for short lists. With 7 indices
    // the triangles at 0 and 3 are read and the last index is left over.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
            ++dropped;
            continue;
        }
        indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped > 0 || indices.size() % 3 != 0) {
        Log::Error("Mesh \"" + name + "\": dropped " + std::to_string(dropped) +
                   " triangle(s) with indices beyond its " + std::to_string(n) + " vertices" +
                   (indices.size() % 3 ? " and a trailing partial triangle" : ""));
    }
    if (normals.size() == n) {
        normals_ = std::move(normals);
    } else {
        if (!normals.empty())
            Log::Error("Mesh \"" + name + "\": " + std::to_string(normals.size()) + " normals for " +
                       std::to_string(n) + " vertices; computing them instead");
        // Has to follow the filtering above: the normals are computed by indexing positions_
        // without further checks.
        RecalculateNormals();
    }
    subMeshes_ = {SubMesh{0, static_cast<uint32_t>(indices_.size())}};
    RecalculateBounds();
    ++version_;
}

// For 9 indices, {0, 6} and {6, 3} pass; {0, 3} and {6, 3} fail, as the second should start at 3.
// On failure the old ranges and the version stay.
bool Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    uint32_t next = 0;
    for (const SubMesh& s : subMeshes) {
        if (s.firstIndex != next || s.indexCount % 3 != 0) {
            Log::Error("Mesh \"" + name + "\": sub-meshes must be consecutive whole-triangle ranges");
            return false;
        }
        next += s.indexCount;
    }
    // The loop proves the ranges are gapless from 0; this proves they also reach the end.
    if (next != indices_.size()) {
        Log::Error("Mesh \"" + name + "\": sub-meshes cover " + std::to_string(next) + " of " +
                   std::to_string(indices_.size()) + " indices");
        return false;
    }
    subMeshes_ = std::move(subMeshes);
    ++version_;
    return true;
}

void Mesh::RecalculateNormals() {
    normals_.assign(positions_.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const glm::vec3& a = positions_[indices_[i]];
        const glm::vec3& b = positions_[indices_[i + 1]];
        const glm::vec3& c = positions_[indices_[i + 2]];
        // Area-weighted: the unnormalised cross product.
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals_[indices_[i + k]] += face;
    }
    for (glm::vec3& nrm : normals_) {
        const float len = glm::length(nrm);
        // A vertex used by no triangle, or whose faces cancel out, has length 0 and gets an upward
        // normal instead of a division by zero.
        nrm = len > 0.0f ? nrm / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting at a real vertex keeps the origin out of the box when the mesh lies away from it.
    glm::vec3 lo = positions_.front();
    glm::vec3 hi = lo;
    for (const glm::vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
