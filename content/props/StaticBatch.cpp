#include "content/props/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace {

// A primitive without the flat faces in `leftOut`, the rest with its own corners (same values, same
// order), so placed by the same matrix they are the very triangles the whole primitive draws.
std::shared_ptr<engine::Mesh> Without(engine::PrimitiveType type, unsigned leftOut) {
    static std::map<std::pair<engine::PrimitiveType, unsigned>, std::shared_ptr<engine::Mesh>> cache;
    auto& slot = cache[{type, leftOut}];
    if (slot) return slot;
    const engine::Mesh& whole = *engine::PrimitiveMeshes::Get(type);
    const std::pair<unsigned, glm::vec3> faces[] = {
        {StaticBatch::kDown, {0.0f, -1.0f, 0.0f}}, {StaticBatch::kLeft, {-1.0f, 0.0f, 0.0f}},
        {StaticBatch::kRight, {1.0f, 0.0f, 0.0f}}, {StaticBatch::kBack, {0.0f, 0.0f, -1.0f}},
        {StaticBatch::kFront, {0.0f, 0.0f, 1.0f}}};
    constexpr float kFlat = 0.999f;  // cosine: flat faces only, not a sphere's bands near a pole
    auto dropped = [&](const uint32_t* tri) {
        for (const auto& [face, direction] : faces) {
            if (!(leftOut & face)) continue;
            bool along = true;
            for (int c = 0; c < 3; ++c) along = along && glm::dot(whole.normals()[tri[c]], direction) > kFlat;
            if (along) return true;
        }
        return false;
    };
    constexpr uint32_t kUnused = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> renumber(whole.vertexCount(), kUnused), kept;
    for (std::size_t t = 0; t + 2 < whole.indices().size(); t += 3) {
        const uint32_t* tri = &whole.indices()[t];
        if (dropped(tri)) continue;
        for (int c = 0; c < 3; ++c) renumber[tri[c]] = 0;
        kept.insert(kept.end(), tri, tri + 3);
    }
    std::vector<glm::vec3> positions, normals;
    for (std::size_t i = 0; i < renumber.size(); ++i) {
        if (renumber[i] == kUnused) continue;
        renumber[i] = static_cast<uint32_t>(positions.size());
        positions.push_back(whole.positions()[i]);
        normals.push_back(whole.normals()[i]);
    }
    for (uint32_t& index : kept) index = renumber[index];
    slot = std::make_shared<engine::Mesh>(whole.name + "Part");
    slot->SetData(std::move(positions), std::move(normals), std::move(kept));  // open: closed stays off
    return slot;
}

}  // namespace

int StaticBatch::AddMaterial(std::shared_ptr<engine::Material> material) {
    slots_.push_back(Slot{std::move(material), {}, {}, {}});
    return static_cast<int>(slots_.size()) - 1;
}

int StaticBatch::SlotFor(const std::shared_ptr<engine::Material>& material) {
    // Templates give every part a material of its own; parts that look alike still share a draw.
    auto same = [&](const engine::Material& m) {
        return m.color() == material->color() && m.emissionColor() == material->emissionColor() &&
               m.glossiness() == material->glossiness() && m.renderMode == material->renderMode;
    };
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].material == material || (material && slots_[i].material && same(*slots_[i].material)))
            return static_cast<int>(i);
    return AddMaterial(material);
}

void StaticBatch::Add(engine::PrimitiveType shape, const glm::mat4& localToBatch, int material) {
    Add(*engine::PrimitiveMeshes::Get(shape), localToBatch, material);
}

void StaticBatch::Add(const engine::Mesh& mesh, const glm::mat4& localToBatch, int material) {
    if (material < 0 || material >= static_cast<int>(slots_.size())) {
        engine::Log::Error("StaticBatch: no material slot " + std::to_string(material));
        return;
    }
    Slot& slot = slots_[static_cast<std::size_t>(material)];
    // A mirrored piece keeps its indices, so its faces turn inward: the batch is not wound alike.
    if (!mesh.closed || glm::determinant(glm::mat3(localToBatch)) <= 0.0f) closed_ = false;
    const Welded& welded = Weld(mesh);
    const auto first = static_cast<uint32_t>(slot.positions.size());
    // Normals go through the inverse transpose so a stretched box keeps faces lit as drawn.
    // Merged corners had the same bits before the transform, so they have the same bits after.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(localToBatch)));
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (uint32_t i : welded.kept) {
        slot.positions.push_back(glm::vec3(localToBatch * glm::vec4(mesh.positions()[i], 1.0f)));
        slot.normals.push_back(glm::normalize(normalMatrix * mesh.normals()[i]));
        low = glm::min(low, slot.positions.back());
        high = glm::max(high, slot.positions.back());
    }
    const auto firstIndex = static_cast<uint32_t>(slot.indices.size());
    for (uint32_t index : mesh.indices()) slot.indices.push_back(first + welded.remap[index]);
    if (welded.kept.empty()) return;
    const glm::vec2 lowXZ(low.x, low.z), highXZ(high.x, high.z);
    min_ = pieces_.empty() ? lowXZ : glm::min(min_, lowXZ);
    max_ = pieces_.empty() ? highXZ : glm::max(max_, highXZ);
    pieces_.push_back(Piece{material, first, static_cast<uint32_t>(slot.positions.size()), firstIndex,
                            static_cast<uint32_t>(slot.indices.size()), (lowXZ + highXZ) * 0.5f});
}

const StaticBatch::Welded& StaticBatch::Weld(const engine::Mesh& mesh) {
    Welded& welded = welded_[mesh.id()];
    if (welded.version == mesh.version()) return welded;
    welded.version = mesh.version();
    welded.kept.clear();
    welded.remap.assign(mesh.positions().size(), 0);
    // Bit patterns, not float comparison: only corners that are exactly alike are merged (0 and
    // -0 stay apart), so the batch draws exactly what the separate parts drew.
    using Corner = std::array<uint32_t, 6>;
    std::map<Corner, uint32_t> seen;
    for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
        Corner corner;
        std::memcpy(corner.data(), &mesh.positions()[i], sizeof(glm::vec3));
        std::memcpy(corner.data() + 3, &mesh.normals()[i], sizeof(glm::vec3));
        const auto [it, added] = seen.try_emplace(corner, static_cast<uint32_t>(welded.kept.size()));
        if (added) welded.kept.push_back(static_cast<uint32_t>(i));
        welded.remap[i] = it->second;
    }
    return welded;
}

void StaticBatch::Add(engine::PrimitiveType shape, const glm::vec3& center, const glm::vec3& size, float yawDegrees,
                      int material) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    Add(shape, glm::scale(m, size), material);
}

void StaticBatch::AddWithout(engine::PrimitiveType shape, const glm::vec3& center, const glm::vec3& size,
                             float yawDegrees, int material, unsigned leftOut) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    Add(*Without(shape, leftOut), glm::scale(m, size), material);
}

bool StaticBatch::empty() const {
    for (const Slot& s : slots_)
        if (!s.indices.empty()) return false;
    return true;
}

std::size_t StaticBatch::triangleCount() const {
    std::size_t n = 0;
    for (const Slot& s : slots_) n += s.indices.size() / 3;
    return n;
}

engine::GameObject* StaticBatch::Bake(engine::Scene& scene, std::string name, bool castShadows) const {
    if (empty()) return nullptr;
    std::vector<uint32_t> all(pieces_.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint32_t>(i);
    const glm::vec2 span = max_ - min_;
    if (span.x <= kRegionSize && span.y <= kRegionSize) return BakeRegion(scene, std::move(name), all, castShadows);

    // The grid starts at the batch's own corner, not at the world's origin, so a batch no wider
    // than a region is never cut in two by where it happens to stand. A piece is not cut: it
    // goes whole to the region of its centre, and the region's bounds grow to hold it.
    std::map<std::pair<int, int>, std::vector<uint32_t>> regions;  // ordered: the same children every run
    for (uint32_t p : all) {
        const glm::vec2 cell = glm::floor((pieces_[p].centre - min_) / kRegionSize);
        regions[{static_cast<int>(cell.x), static_cast<int>(cell.y)}].push_back(p);
    }
    engine::GameObject* root = engine::GameObject::Create(name, &scene);
    int k = 0;
    for (const auto& [cell, pieces] : regions) {
        engine::GameObject* region = BakeRegion(scene, name + "Region" + std::to_string(k++), pieces, castShadows);
        region->transform().SetParent(&root->transform(), false);
    }
    return root;
}

engine::GameObject* StaticBatch::BakeRegion(engine::Scene& scene, std::string name, const std::vector<uint32_t>& pieces,
                                            bool castShadows) const {
    // Material by material, each in the order its pieces were added: one sub-mesh per slot used.
    std::vector<uint32_t> order(pieces);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return pieces_[a].slot < pieces_[b].slot; });
    // The mesh keeps these vectors as they are; grown by doubling, a lot's batch (over 100 000
    // vertices) would hold up to twice its size for the whole level.
    std::size_t vertexCount = 0, indexCount = 0;
    for (uint32_t p : order) {
        vertexCount += pieces_[p].vertexEnd - pieces_[p].firstVertex;
        indexCount += pieces_[p].indexEnd - pieces_[p].firstIndex;
    }
    std::vector<glm::vec3> positions, normals;
    std::vector<uint32_t> indices;
    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    indices.reserve(indexCount);
    std::vector<engine::Mesh::SubMesh> subMeshes;
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (std::size_t at = 0; at < order.size();) {
        const int slotIndex = pieces_[order[at]].slot;
        const Slot& s = slots_[static_cast<std::size_t>(slotIndex)];
        const auto firstIndex = static_cast<uint32_t>(indices.size());
        for (; at < order.size() && pieces_[order[at]].slot == slotIndex; ++at) {
            const Piece& piece = pieces_[order[at]];
            const auto base = static_cast<uint32_t>(positions.size());
            positions.insert(positions.end(), s.positions.begin() + piece.firstVertex, s.positions.begin() + piece.vertexEnd);
            normals.insert(normals.end(), s.normals.begin() + piece.firstVertex, s.normals.begin() + piece.vertexEnd);
            for (uint32_t i = piece.firstIndex; i < piece.indexEnd; ++i)
                indices.push_back(base + s.indices[i] - piece.firstVertex);
        }
        subMeshes.push_back({firstIndex, static_cast<uint32_t>(indices.size()) - firstIndex});
        materials.push_back(s.material);
    }
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetData(std::move(positions), std::move(normals), std::move(indices));
    mesh->SetSubMeshes(std::move(subMeshes));
    // Closed pieces make a batch whose turned-away faces are hidden too: the shadow pass culls them.
    mesh->closed = closed_;

    engine::GameObject* object = engine::GameObject::Create(std::move(name), &scene);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(std::move(materials));
    renderer->castShadows = castShadows;
    return object;
}

std::vector<engine::MeshRenderer*> StaticBatch::Regions(engine::GameObject& baked) {
    if (auto* own = baked.GetComponent<engine::MeshRenderer>()) return {own};
    std::vector<engine::MeshRenderer*> out;
    const std::string prefix = baked.name + "Region";
    for (std::size_t i = 0; i < baked.transform().childCount(); ++i) {
        engine::GameObject& region = baked.transform().GetChild(i)->gameObject();
        if (region.name.compare(0, prefix.size(), prefix) != 0) continue;
        if (auto* renderer = region.GetComponent<engine::MeshRenderer>()) out.push_back(renderer);
    }
    return out;
}
