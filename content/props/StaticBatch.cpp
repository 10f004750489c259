#include "content/props/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstring>
#include <map>
#include <utility>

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
    for (uint32_t i : welded.kept) {
        slot.positions.push_back(glm::vec3(localToBatch * glm::vec4(mesh.positions()[i], 1.0f)));
        slot.normals.push_back(glm::normalize(normalMatrix * mesh.normals()[i]));
    }
    for (uint32_t index : mesh.indices()) slot.indices.push_back(first + welded.remap[index]);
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
    // The mesh keeps these vectors as they are; grown by doubling, a lot's batch (over 100 000
    // vertices) would hold up to twice its size for the whole level.
    std::size_t vertexCount = 0, indexCount = 0;
    for (const Slot& s : slots_) {
        if (s.indices.empty()) continue;
        vertexCount += s.positions.size();
        indexCount += s.indices.size();
    }
    std::vector<glm::vec3> positions, normals;
    std::vector<uint32_t> indices;
    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    indices.reserve(indexCount);
    std::vector<engine::Mesh::SubMesh> subMeshes;
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const Slot& s : slots_) {
        if (s.indices.empty()) continue;
        const auto base = static_cast<uint32_t>(positions.size());
        subMeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(s.indices.size())});
        positions.insert(positions.end(), s.positions.begin(), s.positions.end());
        normals.insert(normals.end(), s.normals.begin(), s.normals.end());
        for (uint32_t index : s.indices) indices.push_back(base + index);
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
