// The parts of the renderer that are plain math and bookkeeping; they hold with or without GL.

#include "RenderTestSupport.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

using namespace engine;

namespace {

class RenderMath : public rendertest::RuntimeTest {};

TEST_F(RenderMath, FrustumTestKeepsWhatTheCameraCanSeeAndDropsTheRest) {
    auto* camera = AddCamera({0, 0, 0}, {0, 0, 10});
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 100.0f;
    camera->fieldOfView = 60.0f;  // at 16:9 the side edges are 10.26 m off the axis 10 m ahead
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    struct Case {
        const char* where;
        glm::vec3 center;
        glm::vec3 size;
        bool visible;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, glm::vec3(1), true},
        {"behind the camera", {0, 0, -10}, glm::vec3(1), false},
        {"beyond the far plane", {0, 0, 150}, glm::vec3(1), false},
        {"crossing the far plane", {0, 0, 100}, glm::vec3(4), true},
        {"closer than the near plane", {0, 0, 0.1f}, glm::vec3(0.1f), false},
        {"far off to the right", {30, 0, 10}, glm::vec3(1), false},
        {"just inside the right edge", {9.6f, 0, 10}, glm::vec3(1), true},
        {"just outside the right edge", {11.4f, 0, 10}, glm::vec3(1), false},
        {"straddling the left edge", {-10.5f, 0, 10}, glm::vec3(2), true},
        {"above the top edge", {0, 12, 10}, glm::vec3(1), false},
        {"huge box around the camera", {0, 0, 0}, glm::vec3(500), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, c.size)), c.visible) << c.where;

    // Planes face inward: a point ahead is on the positive side of all six.
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 10}), 0.0f);
}

TEST_F(RenderMath, BoundsFollowRotationScaleAndTranslation) {
    const Bounds unit({0, 0, 0}, glm::vec3(1.0f));
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    m = glm::rotate(m, glm::radians(45.0f), glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(2.0f, 1.0f, 2.0f));
    const Bounds moved = unit.Transformed(m);
    EXPECT_NEAR(moved.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(moved.extents.x, std::sqrt(2.0f), 1e-5f);  // a 2×2 square turned 45° is √8 wide
    EXPECT_NEAR(moved.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(moved.extents.z, std::sqrt(2.0f), 1e-5f);

    Bounds grown(glm::vec3(0), glm::vec3(0));
    grown.Encapsulate(glm::vec3(2, -1, 0));
    grown.Encapsulate(Bounds({-3, 0, 0}, glm::vec3(2)));
    EXPECT_EQ(grown.min(), glm::vec3(-4, -1, -1));
    EXPECT_EQ(grown.max(), glm::vec3(2, 1, 1));
    EXPECT_TRUE(grown.Contains({2, 1, 1}));
    EXPECT_FALSE(grown.Contains({2.01f, 0, 0}));
}

TEST_F(RenderMath, ScreenPointsFollowTheCameraAndRaysGoBackThroughThem) {
    auto* camera = AddCamera({1, 2, 3}, {1, 2, 13});  // looking along +Z
    const float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    struct Case {
        const char* where;
        glm::vec3 world;
        bool right, up;
    };
    const Case cases[] = {
        {"right and up", {3, 4, 13}, true, true},
        {"left and down", {-1, 0, 13}, false, false},
        {"right and down", {2, 1, 8}, true, false},
    };
    for (const Case& c : cases) {
        const glm::vec3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_EQ(s.x > cx, c.right) << c.where;
        EXPECT_EQ(s.y > cy, c.up) << c.where;  // screen y grows upwards
        EXPECT_NEAR(s.z, c.world.z - 3.0f, 1e-4f) << c.where;
        const glm::vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - c.world), 0.0f, 1e-3f) << c.where;
        const Ray ray = camera->ScreenPointToRay(glm::vec2(s));
        const glm::vec3 toPoint = glm::normalize(c.world - ray.origin);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f) << c.where;
    }
    EXPECT_NEAR(camera->WorldToScreenPoint({1, 2, 20}).x, cx, 1e-3f);
    EXPECT_LT(camera->WorldToScreenPoint({1, 2, -5}).z, 0.0f);  // behind
}

TEST_F(RenderMath, ViewportRectAndTargetTextureSetThePixelArea) {
    auto* camera = AddCamera({0, 0, 0}, {0, 0, 1});
    camera->rect = Rect(0.5f, 0.25f, 0.75f, 0.5f);  // runs past the right edge: clamped
    EXPECT_EQ(camera->pixelRect(), Rect(160, 45, 160, 90));
    EXPECT_FLOAT_EQ(camera->aspect(), 160.0f / 90.0f);
    camera->targetTexture = RenderTexture::Create(200, 100);
    EXPECT_EQ(camera->pixelRect(), Rect(100, 25, 100, 50));
    // The centre of the viewport is where the view axis lands.
    const glm::vec3 s = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(s.x, 150.0f, 1e-3f);
    EXPECT_NEAR(s.y, 50.0f, 1e-3f);
}

TEST_F(RenderMath, CamerasAreListedInDepthOrderAndMainIsTheTaggedOne) {
    auto* a = AddCamera({0, 0, 0}, {0, 0, 1}, "A");
    auto* b = AddCamera({0, 0, 0}, {0, 0, 1}, "B");
    auto* c = AddCamera({0, 0, 0}, {0, 0, 1}, "C");
    a->depth = 1.0f;
    b->depth = -1.0f;
    c->depth = 1.0f;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
    EXPECT_EQ(Camera::main(), nullptr);
    c->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), c);
    c->SetEnabled(false);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a}));
    EXPECT_EQ(Camera::main(), nullptr);
}

class Primitives : public ::testing::TestWithParam<PrimitiveType> {};

TEST_P(Primitives, FacesPointOutwardWithMatchingWindingAndTheDocumentedSize) {
    const auto mesh = PrimitiveMeshes::Get(GetParam());
    ASSERT_GT(mesh->triangleCount(), 0u);
    const glm::vec3 size = mesh->bounds().size();
    const auto& p = mesh->positions();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;
        const glm::vec3 normal = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
        // Winding agrees with the normals (front faces are the ones culling keeps)...
        ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3;
        // ...and, these being convex shapes around their centre, both point away from it.
        if (GetParam() != PrimitiveType::Plane && GetParam() != PrimitiveType::Quad) {
            // The wedge's slope runs through its box centre; its volume centroid lies inside.
            const glm::vec3 inside = GetParam() == PrimitiveType::Ramp ? glm::vec3(0, -1.0f / 6, 1.0f / 6) : glm::vec3(0);
            ASSERT_GT(glm::dot(normal, (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << t / 3;
        }
    }
    struct Expected {
        PrimitiveType type;
        glm::vec3 size;
    };
    const Expected sizes[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cone, {1, 1, 1}},   {PrimitiveType::Plane, {10, 0, 10}},
        {PrimitiveType::Quad, {1, 1, 0}},     {PrimitiveType::Ramp, {1, 1, 1}},
    };
    for (const Expected& e : sizes) {
        if (e.type != GetParam()) continue;
        EXPECT_LT(glm::length(size - e.size), 1e-4f) << PrimitiveMeshes::Name(e.type);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Primitives,
                         ::testing::Values(PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                           PrimitiveType::Capsule, PrimitiveType::Cone, PrimitiveType::Plane,
                                           PrimitiveType::Quad, PrimitiveType::Ramp),
                         [](const auto& info) { return std::string(PrimitiveMeshes::Name(info.param)); });

// The shadow pass culls the faces of closed meshes turned from the sun; that leaves the same map
// only if no face is missing and every triangle is wound the same way round: then each edge runs
// once in each direction.
TEST_P(Primitives, OnlyShapesWithoutOpenEdgesAreMarkedClosed) {
    const auto mesh = PrimitiveMeshes::Get(GetParam());
    const bool open = GetParam() == PrimitiveType::Plane || GetParam() == PrimitiveType::Quad;
    EXPECT_EQ(mesh->closed, !open);
    if (!mesh->closed) return;
    // Flat shading repeats a corner once per face: compare corners by place, not by index.
    const auto key = [&](uint32_t i) {
        const glm::ivec3 q = glm::ivec3(glm::round(mesh->positions()[i] * 1e4f));
        return std::tuple(q.x, q.y, q.z);
    };
    std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> edges;
    const auto& idx = mesh->indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const auto a = key(idx[t + e]), b = key(idx[t + (e + 1) % 3]);
            if (a != b) ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        ASSERT_NE(back, edges.end()) << "an open edge";
        // Where several triangles meet at a pole, each direction occurs equally often.
        EXPECT_EQ(back->second, count);
    }
}

TEST_F(RenderMath, NewMeshDataIsNotTakenForClosedButACopyOfAClosedMeshIs) {
    Mesh copy(*PrimitiveMeshes::Get(PrimitiveType::Cube));
    EXPECT_TRUE(copy.closed);
    copy.SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 2});
    EXPECT_FALSE(copy.closed);
}

struct CasterCase {
    const char* what;
    glm::vec3 center, size;
    bool counts;
};

// The camera at the origin looks along +Z, receiving shadows up to 20 m; the ground is at y = 0;
// the sun shines down and forwards (towards +Z).
TEST_F(RenderMath, CastersCountOnlyWhereTheirShadowCanFallIntoTheView) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(0, 2, 1), glm::vec3(0, 1, 0));
    const auto slice = GeometryUtility::CalculateFrustumPlanes(glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 20.0f) * view);
    const glm::vec3 sun = glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f));  // 45 degrees: a shadow as long as its height
    const CasterCase cases[] = {
        {"in view", {0, 1, 10}, {1, 2, 1}, true},
        {"behind the camera, tall enough to throw its shadow into view", {0, 5, -4}, {1, 10, 1}, true},
        {"behind the camera, too low to reach", {0, 0.5f, -4}, {1, 1, 1}, false},
        {"beside the view, its shadow falling away from it", {-30, 1, 10}, {1, 2, 1}, false},
        {"beyond the shadow distance", {0, 1, 40}, {1, 2, 1}, false},
    };
    for (const CasterCase& c : cases)
        EXPECT_EQ(GlShadowMap::CastsIntoView(Bounds(c.center, c.size), sun, 0.0f, 60.0f, slice), c.counts) << c.what;
    // A sun at the horizon: shadows run as far as the map reaches.
    EXPECT_TRUE(GlShadowMap::CastsIntoView(Bounds({0, 0.5f, -30}, {1, 1, 1}), {0, 0, 1}, 0.0f, 60.0f, slice));
    EXPECT_FALSE(GlShadowMap::CastsIntoView(Bounds({0, 0.5f, -30}, {1, 1, 1}), {0, 0, 1}, 0.0f, 20.0f, slice));
}

// A camera driving along and turning now and then: the shadow map's square must hold the whole
// view slice every frame, stay put for most frames (what stands still is drawn into it once), and
// when it moves, land on the same texel grid (a shadow that did not move stays on its texels).
TEST_F(RenderMath, TheShadowSquareHoldsTheViewAndMovesSeldomAndInWholeTexels) {
    constexpr int kMapSize = 2048;
    const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 60.0f);
    ShadowFit fit;
    int moves = 0, frames = 0;
    glm::vec3 position(0, 12, -10);
    float heading = 0.0f;  // degrees about Y
    glm::vec2 gridPhase(-1.0f);
    for (; frames < 900; ++frames) {
        position += glm::vec3(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading))) * (6.0f / 60.0f);
        if (frames % 200 > 150) heading += 1.5f;  // a turn every few seconds
        const glm::vec3 ahead(std::sin(glm::radians(heading)), -0.8f, std::cos(glm::radians(heading)));
        const glm::mat4 view = glm::lookAt(position, position + ahead, glm::vec3(0, 1, 0));
        const glm::mat4 inverse = glm::inverse(projection * view);
        const ShadowFit::Slice slice = ShadowFit::SliceAbove(inverse, 0.0f);
        const bool moved = fit.Follow(slice, sun, 60.0f, kMapSize);
        moves += moved ? 1 : 0;
        if (frames == 0) {
            EXPECT_TRUE(moved) << "the first fit is a new one";
        }
        for (std::size_t k = 0; k < slice.count; ++k) {
            const glm::vec3& corner = slice.corners[k];
            const glm::vec4 clip = fit.lightViewProj() * glm::vec4(corner, 1.0f);
            ASSERT_LE(glm::max(glm::abs(clip.x), glm::abs(clip.y)), 1.0f) << "frame " << frames;
            ASSERT_LE(glm::abs(clip.z), 1.0f) << "frame " << frames;
        }
        // Where a fixed point of the ground falls between texel centres.
        const glm::vec4 clip = fit.lightViewProj() * glm::vec4(3.3f, 0.0f, 7.7f, 1.0f);
        const glm::vec2 texels = (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(kMapSize);
        const glm::vec2 phase = texels - glm::floor(texels);
        if (gridPhase.x >= 0.0f) {
            EXPECT_NEAR(phase.x, gridPhase.x, 0.02f) << "frame " << frames;
            EXPECT_NEAR(phase.y, gridPhase.y, 0.02f) << "frame " << frames;
        }
        gridPhase = phase;
    }
    EXPECT_GT(moves, 1);             // it did follow the car
    EXPECT_LT(moves, frames / 20);   // and stayed put for most frames
    // Another sun, reach or map size places it anew even where the view did not move.
    const glm::mat4 inverse = glm::inverse(projection * glm::lookAt(position, position + glm::vec3(0, -1, 1), glm::vec3(0, 1, 0)));
    const ShadowFit::Slice slice = ShadowFit::SliceAbove(inverse, 0.0f);
    const glm::vec3 otherSun = glm::normalize(glm::vec3(0.5f, -1.0f, 0.6f));
    fit.Follow(slice, sun, 60.0f, kMapSize);
    EXPECT_FALSE(fit.Follow(slice, sun, 60.0f, kMapSize));
    EXPECT_TRUE(fit.Follow(slice, otherSun, 60.0f, kMapSize));
    EXPECT_TRUE(fit.Follow(slice, otherSun, 40.0f, kMapSize));
    EXPECT_TRUE(fit.Follow(slice, otherSun, 40.0f, 1024));
    fit.Reset();
    EXPECT_TRUE(fit.Follow(slice, otherSun, 40.0f, 1024));
    // A view reaching much further (the floor far below) needs a larger square; one reaching much
    // less gets a smaller one, with finer texels.
    const float texel = fit.texel();
    EXPECT_TRUE(fit.Follow(ShadowFit::SliceAbove(inverse, -100.0f), otherSun, 40.0f, 1024));
    EXPECT_GT(fit.texel(), texel * 1.2f);
    EXPECT_TRUE(fit.Follow(slice, otherSun, 40.0f, 1024));
    EXPECT_FLOAT_EQ(fit.texel(), texel);
}

// The view slice ends where it meets the lowest receiver: a camera looking down sees no further.
// Whatever the camera's tilt, every point of the frustum above the floor lies in the slice's
// bounding sphere (which the shadow square is fitted around), and looking down, the sphere is
// far smaller than the whole frustum's.
TEST_F(RenderMath, TheShadowedSliceHoldsWhatLiesAboveTheFloorAndNoMore) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 60.0f);
    const glm::vec3 eye(0, 10, 0);
    const auto sphere = [](const ShadowFit::Slice& slice) {
        glm::vec3 center(0.0f);
        for (std::size_t k = 0; k < slice.count; ++k) center += slice.corners[k] / static_cast<float>(slice.count);
        float radius = 0.0f;
        for (std::size_t k = 0; k < slice.count; ++k) radius = std::max(radius, glm::distance(slice.corners[k], center));
        return std::pair{center, radius};
    };
    Random::Seed(5);
    for (float tilt : {-89.0f, -60.0f, -35.0f, -20.0f, -5.0f, 0.0f, 20.0f}) {
        const glm::vec3 ahead(0.0f, std::sin(glm::radians(tilt)), std::cos(glm::radians(tilt)));
        const glm::mat4 inverse = glm::inverse(projection * glm::lookAt(eye, eye + ahead, glm::vec3(0, 1, 0)));
        const ShadowFit::Slice slice = ShadowFit::SliceAbove(inverse, 0.0f);
        const auto [center, radius] = sphere(slice);
        for (int n = 0; n < 2000; ++n) {
            const glm::vec4 p = inverse * glm::vec4(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                                                    Random::Range(-1.0f, 1.0f), 1.0f);
            const glm::vec3 point = glm::vec3(p) / p.w;
            if (point.y < 0.0f) continue;
            ASSERT_LE(glm::distance(point, center), radius * 1.0001f) << "tilt " << tilt << ", point " << point.x << ", "
                                                                      << point.y << ", " << point.z;
        }
        const auto [wholeCenter, wholeRadius] =
            sphere(ShadowFit::SliceAbove(inverse, -std::numeric_limits<float>::infinity()));
        // The sphere is centred on the corners' mean, not the tightest one: a few per cent over.
        EXPECT_LE(radius, wholeRadius * 1.05f) << "tilt " << tilt;
        if (tilt <= -60.0f) {
            EXPECT_LT(radius, wholeRadius * 0.5f) << "tilt " << tilt;
        }
    }
}

// A renderer that has never changed counts as settled from its second frame (a level's scenery
// is cached at once); once it has changed, only after standing still for a while; any move, or
// another mesh, starts the count again.
TEST_F(RenderMath, RenderersSettleAfterStandingStillAndUnsettleWhenTheyMove) {
    GameObject* box = AddShape(PrimitiveType::Cube, {0, 0, 0}, glm::vec3(1), Color::white);
    SceneDrawList list;
    auto settledAfter = [&](int gathers) {
        for (int i = 0; i < gathers; ++i) list.Gather();
        return list.items().at(0).settled;
    };
    const int wait = static_cast<int>(SceneDrawList::kSettledGathers);
    EXPECT_FALSE(settledAfter(1)) << "first seen";
    EXPECT_TRUE(settledAfter(1)) << "unchanged since it was first seen";
    box->transform().SetPosition({0, 0, 0});  // the same place written again: still settled
    EXPECT_TRUE(settledAfter(1));
    box->transform().SetPosition({0, 0.01f, 0});
    EXPECT_FALSE(settledAfter(1)) << "moved";
    EXPECT_FALSE(settledAfter(wait - 1)) << "not yet still for long enough";
    EXPECT_TRUE(settledAfter(1)) << "still for long enough";
    box->GetComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Get(PrimitiveType::Sphere);
    EXPECT_FALSE(settledAfter(1)) << "another mesh";
    EXPECT_FALSE(settledAfter(wait - 1));
    EXPECT_TRUE(settledAfter(1));
}

TEST_F(RenderMath, TheRampsSlopeRisesTowardsItsBack) {
    // The slope's normal points up and to the front (-Z): the front edge is at floor level.
    const auto mesh = PrimitiveMeshes::Get(PrimitiveType::Ramp);
    bool found = false;
    for (const glm::vec3& n : mesh->normals()) found = found || (n.y > 0.5f && n.z < -0.5f);
    EXPECT_TRUE(found);
    for (const glm::vec3& v : mesh->positions()) {
        if (v.z > -0.49f) continue;
        EXPECT_NEAR(v.y, -0.5f, 1e-5f);
    }
}

TEST_F(RenderMath, BrokenMeshDataIsTrimmedWithAMessageInsteadOfReachingTheGpu) {
    Mesh mesh("Broken");
    mesh.SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 2, 0, 2, 7, 1});
    EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.normals().size(), 3u);
    EXPECT_TRUE(Log::Contains("Mesh \"Broken\": dropped 1 triangle(s)"));
    EXPECT_FALSE(mesh.SetSubMeshes({{0, 6}}));
    EXPECT_EQ(mesh.subMeshes().size(), 1u);
}

TEST_F(RenderMath, MaterialInstancesAreMadeOncePerRendererAndDroppedOnReassignment) {
    auto shared = Material::Create("CarBody", Color::white);
    auto* a = Primitive::Create(PrimitiveType::Cube, "A", nullptr, shared)->GetComponent<MeshRenderer>();
    auto* b = Primitive::Create(PrimitiveType::Cube, "B", nullptr, shared)->GetComponent<MeshRenderer>();

    auto instance = a->material();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(a->material(), instance);  // the same instance on later calls
    EXPECT_EQ(instance->name, "CarBody (Instance)");
    instance->SetColor(Material::kColor, {1, 0, 0, 1});
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(b->sharedMaterial(), shared);

    // Through the shared material every user changes.
    b->sharedMaterial()->SetColor(Material::kEmissionColor, {0, 0, 1, 1});
    EXPECT_EQ(shared->GetColor(Material::kEmissionColor), glm::vec4(0, 0, 1, 1));
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_NE(a->material(), instance);  // a fresh instance of the shared one

    EXPECT_EQ(shared->GetColor("_NoSuchColor"), Color::clear);
    EXPECT_TRUE(Log::Contains("has no colour property \"_NoSuchColor\""));
    shared->SetColor("_RimColor", {0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(shared->HasProperty("_RimColor"));
    EXPECT_EQ(Material::Instantiate(*shared)->GetColor("_RimColor"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(RenderMath, OnlyLiveRenderersOnCulledLayersInsideTheFrustumAreDrawn) {
    auto* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    auto shape = [&](const char* name, glm::vec3 at) {
        auto* go = Primitive::Create(PrimitiveType::Cube, name);
        go->transform().SetPosition(at);
        return go;
    };
    shape("Ahead", {0, 0, 0});
    shape("Behind", {0, 0, -20});
    shape("Disabled", {1, 0, 0})->GetComponent<MeshRenderer>()->SetEnabled(false);
    shape("Inactive", {-1, 0, 0})->SetActive(false);
    auto* parent = shape("Parent", {0, 1, 0});
    shape("Child", {0, 2, 0})->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    shape("OtherLayer", {0, -1, 0})->layer = 5;
    Object::Destroy(shape("Destroyed", {2, 0, 0}));
    GameObject::Create("NoMesh")->AddComponent<MeshRenderer>();

    SceneDrawList list;
    list.Gather();
    EXPECT_EQ(list.items().size(), 3u);  // Ahead, Behind, OtherLayer

    std::vector<uint32_t> visible;
    list.Cull(GeometryUtility::CalculateFrustumPlanes(*camera), camera->cullingMask, visible);
    EXPECT_EQ(visible.size(), 2u);  // Ahead, OtherLayer
    list.Cull(GeometryUtility::CalculateFrustumPlanes(*camera), camera->cullingMask & ~(1u << 5), visible);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_NEAR(list.items()[visible[0]].bounds.center.z, 0.0f, 1e-5f);
}

TEST_F(RenderMath, TheActiveScenesSettingsApplyAndOtherwiseTheDefaults) {
    SceneManager::RegisterScene("Level", [](Scene&) {
        GameObject::Create("Lighting")->AddComponent<RenderSettings>()->fogColor = {1, 0, 0, 1};
    });
    SceneManager::RegisterScene("Camping", [](Scene&) {
        GameObject::Create("Lighting")->AddComponent<RenderSettings>()->fogColor = {0, 1, 0, 1};
    });
    const glm::vec4 defaultFog = SceneLighting{}.fogColor;
    EXPECT_EQ(RenderSettings::Active().fogColor, defaultFog);
    SceneManager::LoadScene("Level");
    Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(RenderSettings::Active().fogColor, glm::vec4(1, 0, 0, 1));
    SceneManager::LoadScene("Camping", LoadSceneMode::Additive);
    Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(RenderSettings::Active().fogColor, glm::vec4(1, 0, 0, 1));  // added, not active
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Camping"));
    EXPECT_EQ(RenderSettings::Active().fogColor, glm::vec4(0, 1, 0, 1));
    SceneManager::UnloadScene("Camping");
    Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(RenderSettings::Active().fogColor, glm::vec4(1, 0, 0, 1));
}

TEST_F(RenderMath, QualityLevelsAreClampedWithAWarning) {
    const int levels[][2] = {{0, 0}, {2, 2}, {-1, 0}, {7, 2}};
    for (const auto& [asked, got] : levels) {
        QualitySettings::SetQualityLevel(asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), got) << asked;
    }
    EXPECT_TRUE(Log::Contains("there is no quality level 7"));
    EXPECT_EQ(QualitySettings::names()[1], "Medium");
    // Each step up costs more and shows more.
    for (int i = 1; i < QualitySettings::kLevelCount; ++i) {
        EXPECT_GE(QualitySettings::level(i).shadowMapSize, QualitySettings::level(i - 1).shadowMapSize);
        EXPECT_GE(QualitySettings::level(i).msaaSamples, QualitySettings::level(i - 1).msaaSamples);
        EXPECT_GE(QualitySettings::level(i).renderScale, QualitySettings::level(i - 1).renderScale);
    }
}

TEST_F(RenderMath, MeshInstancesLeaveTheSharedMeshAlone) {
    auto* go = Primitive::Create(PrimitiveType::Cube, "Box");
    auto* filter = go->GetComponent<MeshFilter>();
    const auto shared = filter->sharedMesh;
    auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_NE(own->id(), shared->id());
    EXPECT_EQ(filter->mesh(), own);
    own->SetData({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, {}, {0, 1, 2});
    EXPECT_EQ(shared->triangleCount(), 12u);
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->bounds().size(), glm::vec3(2, 2, 0));
}

TEST_F(RenderMath, ColoursParseFromHex) {
    EXPECT_EQ(Color::FromHex("#FF8000"), glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::FromHex("00ff0080"), glm::vec4(0.0f, 1.0f, 0.0f, 128 / 255.0f));
    for (const char* bad : {"", "#FFF", "#GG0000", "#FF00001", "red"}) EXPECT_FALSE(Color::FromHex(bad)) << bad;
    EXPECT_EQ(Color::ToRgba8({1, 0, 0.5f, 1}), 0xFF0080FFu);
}

}  // namespace
