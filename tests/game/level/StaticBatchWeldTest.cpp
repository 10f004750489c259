#include "content/props/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Corner {
    glm::vec3 position, normal;
    bool operator==(const Corner&) const = default;
};

// The triangles as the GPU sees them: every index resolved to its vertex.
std::vector<Corner> Corners(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                            const std::vector<uint32_t>& indices) {
    std::vector<Corner> out;
    for (uint32_t i : indices) out.push_back({positions[i], normals[i]});
    return out;
}

}  // namespace

// Shared corners are merged, and the batch still draws exactly the triangles the parts drew, in
// the same order, with the same bits: the same pixels for less memory.
TEST(StaticBatchWeld, SharedCornersAreMergedAndEveryTriangleKeepsItsExactCorners) {
    engine::Runtime::Reset();
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    StaticBatch batch;
    const int grey = batch.AddMaterial(engine::Material::Create("Grey", glm::vec4(0.5f, 0.5f, 0.5f, 1)));
    std::vector<Corner> expected;
    const engine::PrimitiveType shapes[] = {engine::PrimitiveType::Cube, engine::PrimitiveType::Cylinder,
                                            engine::PrimitiveType::Sphere, engine::PrimitiveType::Cube};
    for (int i = 0; i < 4; ++i) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(3.0f * i, 0.25f, -1.5f));
        m = glm::rotate(m, glm::radians(17.0f * i), glm::vec3(0, 1, 0));
        m = glm::scale(m, glm::vec3(1.5f, 0.3f, 2.0f));
        batch.Add(shapes[i], m, grey);
        const engine::Mesh& part = *engine::PrimitiveMeshes::Get(shapes[i]);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        for (uint32_t index : part.indices())
            expected.push_back({glm::vec3(m * glm::vec4(part.positions()[index], 1.0f)),
                                glm::normalize(normalMatrix * part.normals()[index])});
    }
    engine::GameObject* baked = batch.Bake(scene, "Batch");
    ASSERT_NE(baked, nullptr);
    const engine::Mesh& mesh = *baked->GetComponent<engine::MeshFilter>()->sharedMesh;
    EXPECT_EQ(Corners(mesh.positions(), mesh.normals(), mesh.indices()), expected);
    // A cube's corners meet three faces with three normals: 24 vertices, not 8 and not 36.
    const engine::Mesh& cube = *engine::PrimitiveMeshes::Get(engine::PrimitiveType::Cube);
    ASSERT_EQ(cube.indices().size(), 36u);
    StaticBatch one;
    one.Add(engine::PrimitiveType::Cube, glm::mat4(1.0f), one.AddMaterial(nullptr));
    EXPECT_EQ(one.Bake(scene, "Cube")->GetComponent<engine::MeshFilter>()->sharedMesh->vertexCount(), 24u);
    EXPECT_LT(mesh.vertexCount(), mesh.indices().size() * 3 / 4);
    engine::Runtime::Reset();
}
