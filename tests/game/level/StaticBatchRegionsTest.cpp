// A batch spread over a level is baked in regions of a grid on the ground, so the camera's frustum
// test can leave out what it does not see: the regions together draw exactly what one mesh would,
// each region's box holds only its own pieces, and the object returned still stands for all.

#include "content/props/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A triangle as the GPU sees it, compared by bits: the regions must draw the very same corners.
using Triangle = std::array<uint32_t, 18>;

Triangle Bits(const glm::vec3 (&corners)[3], const glm::vec3 (&normals)[3]) {
    Triangle t;
    for (int c = 0; c < 3; ++c) {
        std::memcpy(t.data() + c * 6, &corners[c], sizeof(glm::vec3));
        std::memcpy(t.data() + c * 6 + 3, &normals[c], sizeof(glm::vec3));
    }
    return t;
}

// Every triangle a renderer draws, in draw order, under the name of its material.
void Collect(const engine::MeshRenderer& renderer, std::map<std::string, std::vector<Triangle>>& out) {
    const engine::Mesh& mesh = *renderer.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh;
    const auto& materials = renderer.sharedMaterials();
    ASSERT_EQ(materials.size(), mesh.subMeshes().size()) << "one material per sub-mesh";
    for (std::size_t s = 0; s < mesh.subMeshes().size(); ++s) {
        ASSERT_GT(mesh.subMeshes()[s].indexCount, 0u) << "no empty slot";
        const uint32_t end = mesh.subMeshes()[s].firstIndex + mesh.subMeshes()[s].indexCount;
        for (uint32_t i = mesh.subMeshes()[s].firstIndex; i < end; i += 3) {
            glm::vec3 p[3], n[3];
            for (int c = 0; c < 3; ++c) {
                p[c] = mesh.positions()[mesh.indices()[i + c]];
                n[c] = mesh.normals()[mesh.indices()[i + c]];
            }
            out[materials[s]->name].push_back(Bits(p, n));
        }
    }
}

class StaticBatchRegions : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
    engine::Scene& scene() { return *engine::SceneManager::GetActiveScene(); }

    // A 100 m square scattered with boxes, cylinders and spheres of two materials, and a slot
    // that stays empty; each piece also baked alone (one region: nothing split) as the reference.
    void Scatter(StaticBatch& batch, std::map<std::string, std::vector<Triangle>>& alone,
                 std::map<Triangle, int>& pieceOf) {
        const int red = batch.AddMaterial(engine::Material::Create("Red", glm::vec4(1, 0, 0, 1)));
        batch.AddMaterial(engine::Material::Create("Unused", glm::vec4(1)));
        const int blue = batch.AddMaterial(engine::Material::Create("Blue", glm::vec4(0, 0, 1, 1)));
        const engine::PrimitiveType shapes[] = {engine::PrimitiveType::Cube, engine::PrimitiveType::Cylinder,
                                                engine::PrimitiveType::Sphere};
        int piece = 0;
        for (int i = 0; i < 9; ++i)
            for (int k = 0; k < 9; ++k, ++piece) {
                const glm::vec3 at(-50.0f + 12.5f * i + 0.3f * k, 0.5f, -50.0f + 12.5f * k - 0.2f * i);
                const glm::vec3 size(1.0f + 0.1f * k, 1.0f, 2.0f);
                const int material = (i + k) % 3 == 0 ? blue : red;
                const engine::PrimitiveType shape = shapes[piece % 3];
                batch.Add(shape, at, size, 13.0f * piece, material);
                StaticBatch one;
                one.AddMaterial(engine::Material::Create(material == red ? "Red" : "Blue", glm::vec4(1)));
                one.Add(shape, at, size, 13.0f * piece, 0);
                engine::GameObject* baked = one.Bake(scene(), "Alone");
                ASSERT_NE(baked->GetComponent<engine::MeshRenderer>(), nullptr);
                std::map<std::string, std::vector<Triangle>> own;
                Collect(*baked->GetComponent<engine::MeshRenderer>(), own);
                for (auto& [name, triangles] : own)
                    for (const Triangle& t : triangles) {
                        alone[name].push_back(t);
                        pieceOf[t] = piece;
                    }
            }
    }
};

TEST_F(StaticBatchRegions, AWideBatchIsCutIntoRegionsThatTogetherDrawTheSameTrianglesInOrder) {
    StaticBatch batch;
    std::map<std::string, std::vector<Triangle>> alone;
    std::map<Triangle, int> pieceOf;
    Scatter(batch, alone, pieceOf);
    engine::GameObject* baked = batch.Bake(scene(), "Wide", false);
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->name, "Wide");
    EXPECT_EQ(baked->GetComponent<engine::MeshRenderer>(), nullptr) << "the regions draw, not the root";
    const std::vector<engine::MeshRenderer*> regions = StaticBatch::Regions(*baked);
    // 100 m across in regions of kRegionSize: at least a 4 x 4 grid.
    const int across = static_cast<int>(100.0f / StaticBatch::kRegionSize);
    EXPECT_GE(regions.size(), static_cast<std::size_t>(across * across));
    EXPECT_EQ(regions.size(), baked->transform().childCount());

    std::map<std::string, std::vector<Triangle>> drawn;
    for (const engine::MeshRenderer* region : regions) {
        SCOPED_TRACE(region->gameObject().name);
        EXPECT_FALSE(region->castShadows) << "the flag given reaches every region";
        std::map<std::string, std::vector<Triangle>> own;
        Collect(*region, own);
        // Within a region, each material's triangles come in the order their pieces were added.
        for (const auto& [name, triangles] : own) {
            EXPECT_TRUE(std::is_sorted(triangles.begin(), triangles.end(),
                                       [&](const Triangle& a, const Triangle& b) { return pieceOf[a] < pieceOf[b]; }))
                << name;
            drawn[name].insert(drawn[name].end(), triangles.begin(), triangles.end());
        }
        // Tight: the region's box holds its own pieces, about one cell plus what sticks out of
        // it, not the whole batch.
        const engine::Bounds box = region->bounds();
        EXPECT_LE(box.size().x, StaticBatch::kRegionSize + 4.0f);
        EXPECT_LE(box.size().z, StaticBatch::kRegionSize + 4.0f);
    }
    EXPECT_EQ(drawn.count("Unused"), 0u);
    ASSERT_EQ(drawn.size(), alone.size());
    for (auto& [name, triangles] : alone) {
        SCOPED_TRACE(name);
        std::sort(triangles.begin(), triangles.end());
        std::sort(drawn[name].begin(), drawn[name].end());
        EXPECT_EQ(drawn[name], triangles) << "each triangle once, with the same bits";
    }
}

TEST_F(StaticBatchRegions, MovingOrReparentingTheReturnedObjectCarriesEveryRegion) {
    StaticBatch batch;
    std::map<std::string, std::vector<Triangle>> alone;
    std::map<Triangle, int> pieceOf;
    Scatter(batch, alone, pieceOf);
    engine::GameObject* baked = batch.Bake(scene(), "Wide");
    ASSERT_NE(baked, nullptr);
    std::vector<engine::Bounds> before;
    for (const engine::MeshRenderer* region : StaticBatch::Regions(*baked)) {
        EXPECT_TRUE(region->castShadows);
        before.push_back(region->bounds());
    }
    engine::GameObject* parent = engine::GameObject::Create("Parent", &scene());
    parent->transform().SetPosition(glm::vec3(200.0f, 0.0f, -30.0f));
    baked->transform().SetParent(&parent->transform(), false);
    const std::vector<engine::MeshRenderer*> regions = StaticBatch::Regions(*baked);
    ASSERT_EQ(regions.size(), before.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const glm::vec3 moved = regions[i]->bounds().center - before[i].center;
        EXPECT_NEAR(moved.x, 200.0f, 1e-3f);
        EXPECT_NEAR(moved.z, -30.0f, 1e-3f);
    }
}

// A batch no wider than a region stays one object with its own renderer, wherever it stands:
// across the world's origin, where a grid fixed to the world would have cut it.
TEST_F(StaticBatchRegions, ABatchWithinOneRegionStaysOneObject) {
    StaticBatch batch;
    const int grey = batch.AddMaterial(engine::Material::Create("Grey", glm::vec4(0.5f)));
    const float reach = StaticBatch::kRegionSize * 0.5f - 0.5f;
    for (float x : {-reach, 0.0f, reach})
        for (float z : {-reach, reach}) batch.Add(engine::PrimitiveType::Cube, glm::vec3(x, 0.5f, z), glm::vec3(1.0f), 0.0f, grey);
    engine::GameObject* baked = batch.Bake(scene(), "Small");
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->transform().childCount(), 0u);
    auto* renderer = baked->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(StaticBatch::Regions(*baked), std::vector<engine::MeshRenderer*>{renderer});
    EXPECT_EQ(baked->GetComponent<engine::MeshFilter>()->sharedMesh->triangleCount(), 6u * 12u);
}

// A paint-thin piece leaves out the flat faces it is told to, and keeps every other triangle with
// the very corners the whole primitive gives it: the same pixels for fewer triangles.
struct WithoutCase {
    const char* name;
    engine::PrimitiveType shape;
    unsigned leftOut;
    std::vector<glm::vec3> directions;  // of the faces left out, in the piece's own frame
};

class StaticBatchWithout : public StaticBatchRegions, public ::testing::WithParamInterface<WithoutCase> {};

TEST_P(StaticBatchWithout, KeepsExactlyTheOtherTrianglesOfTheWholePiece) {
    const WithoutCase& c = GetParam();
    StaticBatch whole, part;
    whole.AddMaterial(engine::Material::Create("Paint", glm::vec4(1)));
    part.AddMaterial(engine::Material::Create("Paint", glm::vec4(1)));
    const glm::vec3 at(3.0f, 0.0015f, -7.0f), size(5.0f, 0.003f, 4.0f);
    constexpr float kYaw = 37.0f;
    whole.Add(c.shape, at, size, kYaw, 0);
    part.AddWithout(c.shape, at, size, kYaw, 0, c.leftOut);
    std::map<std::string, std::vector<Triangle>> all, kept;
    Collect(*whole.Bake(scene(), "Whole")->GetComponent<engine::MeshRenderer>(), all);
    Collect(*part.Bake(scene(), "Part")->GetComponent<engine::MeshRenderer>(), kept);
    // The directions turn with the piece; its scale keeps them (a positive scale along the axes).
    const glm::mat3 yaw(glm::rotate(glm::mat4(1.0f), glm::radians(kYaw), glm::vec3(0, 1, 0)));
    std::vector<Triangle> expected;
    for (const Triangle& t : all["Paint"]) {
        bool out = false;
        for (const glm::vec3& direction : c.directions) {
            bool along = true;
            for (int corner = 0; corner < 3; ++corner) {
                glm::vec3 n;
                std::memcpy(&n, &t[corner * 6 + 3], sizeof(glm::vec3));
                along = along && glm::dot(n, yaw * direction) > 0.99f;
            }
            out = out || along;
        }
        if (!out) expected.push_back(t);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_LT(expected.size(), all["Paint"].size());
    EXPECT_EQ(kept["Paint"], expected);
}

INSTANTIATE_TEST_SUITE_P(
    StaticBatch, StaticBatchWithout,
    ::testing::Values(
        WithoutCase{"CubeTopOnly", engine::PrimitiveType::Cube,
                    StaticBatch::kDown | StaticBatch::kLeft | StaticBatch::kRight | StaticBatch::kBack | StaticBatch::kFront,
                    {{0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}}},
        WithoutCase{"CubeUndersideAndRight", engine::PrimitiveType::Cube, StaticBatch::kDown | StaticBatch::kRight,
                    {{0, -1, 0}, {1, 0, 0}}},
        WithoutCase{"CylinderUnderside", engine::PrimitiveType::Cylinder, StaticBatch::kDown, {{0, -1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
