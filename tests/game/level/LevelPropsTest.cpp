// Level props, the lot's dressing and the control icons: what collides, on which layer, what a
// car may drive over, and that the authored levels keep their props clear of the course.

#include "LevelTestContext.h"

#include "content/props/Icons.h"
#include "content/props/LevelProps.h"
#include "content/props/LotDressing.h"
#include "content/props/StaticBatch.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAtlas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using LevelPropsTest = LevelTestContext;

// One row for the collider test: kind is what is asked for, name and layer are what the built
// object must carry.
struct SolidCase {
    const char* kind;
    const char* name;
    const char* layer;
    glm::vec3 size;  // zero: the kind's default
};

// The level fixture is already a test class, so the parameter comes in through WithParamInterface;
// deriving from TestWithParam as well would bring in a second test base.
class PropColliders : public LevelPropsTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(PropColliders, EachKindCollidesAsOneUntaggedBoxOnItsLayerAndStandsOnTheGround) {
    const SolidCase& c = GetParam();
    LevelProps props(*scene);
    // The place is off the origin and the yaw is not a quarter turn, so a prop that ignored either
    // would fail the checks on its angle or on where its look is drawn.
    engine::GameObject* prop = props.Add({c.kind, {4.0f, 0.0f, -2.0f}, 30.0f, c.size, 0});
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->name, c.name);
    EXPECT_EQ(prop->layer, engine::LayerMask::NameToLayer(c.layer));
    EXPECT_EQ(prop->tag, "Untagged") << "only cones are knocked over as \"CrashObject\"";
    EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr) << "props are static";
    const auto boxes = prop->GetComponentsInChildren<engine::BoxCollider>(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0]->isTrigger);
    // A zero size asks for the kind's default, so the expected box comes from the same table the
    // builder offers.
    const glm::vec3 expected = c.size == glm::vec3(0.0f) ? LevelProps::DefaultSize(c.kind) : c.size;
    EXPECT_EQ(boxes[0]->size, expected);
    EXPECT_NEAR(boxes[0]->bounds().min().y, 0.0f, 1e-3f) << "stands on the ground";
    EXPECT_NEAR(prop->transform().eulerAngles().y, 30.0f, 1e-3f);
    // The look is baked, and it is drawn where the prop collides (a lamp's arm reaches beyond).
    engine::GameObject* look = props.Finish();
    ASSERT_NE(look, nullptr);
    const engine::Bounds drawn = look->GetComponent<engine::MeshRenderer>()->bounds();
    const engine::Bounds hit = boxes[0]->bounds();
    // On each axis the collider's centre must lie inside the drawn box, which leaves room for a
    // look that is lopsided, such as the lamp with its arm.
    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(drawn.center - hit.center), drawn.extents)));
    // The look must also fill more than 70 % of the collider on each axis: the 2 m fence has to be
    // drawn taller than 1.4 m.
    EXPECT_TRUE(glm::all(glm::greaterThan(drawn.size(), hit.size() * 0.7f)));
}

// The fence is the one row with its own size, so it covers the explicit path while the others
// cover the defaults. The kind doubles as the test name, so it must be unique and hold letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    LevelProps, PropColliders,
    ::testing::Values(SolidCase{"barrier", "Barrier", "Level", glm::vec3(0.0f)},
                      SolidCase{"fence", "Fence", "Level", glm::vec3(0.1f, 2.0f, 6.0f)},
                      SolidCase{"container", "Container", "Level", glm::vec3(0.0f)},
                      SolidCase{"planks", "Planks", "Level", glm::vec3(0.0f)},
                      SolidCase{"lamp", "Lamp", "Level", glm::vec3(0.0f)},
                      SolidCase{"bump", "Bump", "Ground", glm::vec3(0.0f)}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(LevelPropsTest, ABumpIsNeverTallerThanTheLowestClearanceAndAnUnknownKindBuildsNothing) {
    LevelProps props(*scene);
    // Half a metre is asked for on purpose: the height is replaced by kBumpHeight so that a level
    // cannot ask for a bump that cars get stuck on.
    engine::GameObject* bump = props.Add({"bump", {0.0f, 0.0f, 0.0f}, 0.0f, {4.0f, 0.5f, 0.6f}, 0});
    ASSERT_NE(bump, nullptr);
    EXPECT_FLOAT_EQ(bump->GetComponent<engine::BoxCollider>()->size.y, LevelProps::kBumpHeight);
    // An unknown kind gives null and a log line that names it. The log is read straight after, as
    // the check looks at the last entry alone.
    EXPECT_EQ(props.Add({"statue", {0.0f, 0.0f, 0.0f}, 0.0f, glm::vec3(0.0f), 0}), nullptr);
    EXPECT_NE(engine::Log::Entries().back().text.find("statue"), std::string::npos);
}

TEST_F(LevelPropsTest, AParkedCarIsAStillObstacleBuiltFromAShowroomBody) {
    LevelProps props(*scene);
    engine::GameObject* car = props.Add({"parkedCar", {-30.0f, 0.0f, 5.0f}, 90.0f, glm::vec3(0.0f), 3});
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "ParkedCar");
    EXPECT_EQ(car->layer, engine::LayerMask::NameToLayer("Level"));
    EXPECT_EQ(car->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(car->GetComponent<WheelDrive>(), nullptr);
    // With no body, drive or wheel colliders the car cannot roll when hit; it acts as a wall in
    // the shape of its hull.
    EXPECT_TRUE(car->GetComponentsInChildren<engine::WheelCollider>(true).empty());
    ASSERT_NE(car->transform().Find("Body/Shell"), nullptr);
    ASSERT_NE(car->transform().Find("Body/Cabin"), nullptr);
    // Every collider is the hull; every part is the level's, so the player's own-layer filter
    // does not mistake it for part of the player's car.
    EXPECT_EQ(car->GetComponentsInChildren<engine::BoxCollider>(true).size(), 1u);
    // Walks the whole tree with an explicit stack: take a transform off the end, check its layer,
    // push its children. One part left on another layer is enough to fail, and the message names
    // it.
    std::vector<engine::Transform*> open{&car->transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        EXPECT_EQ(t->gameObject().layer, car->layer) << t->gameObject().name;
        for (std::size_t i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    }
    // Its parts are drawn by the props' baked mesh, which reaches over the whole car.
    engine::GameObject* look = props.Finish();
    ASSERT_NE(look, nullptr);
    const engine::Bounds drawn = look->GetComponent<engine::MeshRenderer>()->bounds();
    const engine::Bounds hull = car->GetComponent<engine::BoxCollider>()->bounds();
    // Hull and drawn mesh are compared in world space, so a look baked without the car's place
    // would be about 30 m off.
    EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(drawn.center - hull.center), glm::vec3(0.3f))));
    EXPECT_NEAR(drawn.size().x, hull.size().x, 0.3f) << "turned a quarter, the car's length lies along X";
}

// One row for the drive test: crashes is the exact crash count expected after four seconds of gas.
struct OverCase {
    const char* name;
    const char* kind;
    int crashes;
};

class DrivingOver : public LevelPropsTest, public ::testing::WithParamInterface<OverCase> {};

// A prop across the lane 7 m ahead: the car drives at it for four seconds.
TEST_P(DrivingOver, ABumpIsRiddenOverWhileABarrierFailsTheLevel) {
    const OverCase& c = GetParam();
    // The kind is spliced into an otherwise identical level, so both runs differ in nothing else.
    // With a yaw of 90 the 5 m side lies across the lane and the 0.6 m side along it.
    const std::string definition = std::string(R"({"ground": {"halfSize": [30, 40]},
        "spawnPoint": {"position": [0, 0, 0], "yaw": 0},
        "spots": [{"name": "ParkSpot1", "position": [0, 0, 30], "size": [3.2, 2.0, 6.4]}],
        "props": [{"kind": ")") + c.kind + R"(", "position": [0, 0, 7], "yaw": 90, "size": [0.6, 0.9, 5]}]})";
    Build(1, Entry(60.0f, 40.0f, 20.0f), definition);
    // Lets the countdown pass, so that the four seconds of gas are all spent driving.
    Run(3.5f);
    level->gas();
    Run(4.0f);
    level->gasKes();
    // The barrier row expects exactly 1 although the gas stays down after the hit: pushing on
    // against the same barrier adds no further crash.
    EXPECT_EQ(level->crashCount, c.crashes);
    if (c.crashes == 0) {
        // The bump covers z from 6.7 to 7.3, so a car past 9 has crossed it and has not stopped on
        // top.
        EXPECT_GT(level->wheelDrive->transform().position().z, 9.0f) << "the car did not get over the bump";
        EXPECT_FALSE(level->continuePanel->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(LevelProps, DrivingOver,
                         ::testing::Values(OverCase{"Bump", "bump", 0}, OverCase{"Barrier", "barrier", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPropsTest, AStripedWallKeepsItsColliderNameTagAndLayer) {
    const std::string definition = R"({"spawnPoint": {"position": [0, 0, 0]},
        "spots": [{"name": "ParkSpot1", "position": [0, 0, 15]}],
        "obstacles": [{"name": "Wall", "look": "barrier", "tag": "Untagged", "layer": "Level",
                       "position": [5, 0, 8], "yaw": 90, "size": [6, 1.5, 0.5]}]})";
    std::string error;
    ASSERT_TRUE(LevelScene::BuildFromText(*scene, 1, definition, error)) << error;
    engine::GameObject* wall = engine::GameObject::Find("Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->layer, engine::LayerMask::NameToLayer("Level"));
    // The collider keeps the size from the file in its own axes; the quarter turn sits in the
    // transform. The drawn bounds below are in world axes, where the 6 m length appears along Z.
    EXPECT_EQ(wall->GetComponent<engine::BoxCollider>()->size, glm::vec3(6.0f, 1.5f, 0.5f));
    // Turned a quarter, the wall runs along Z; so does its drawn barrier.
    engine::GameObject* look = engine::GameObject::Find("PropsLook");
    ASSERT_NE(look, nullptr);
    const engine::Bounds drawn = look->GetComponent<engine::MeshRenderer>()->bounds();
    EXPECT_NEAR(drawn.size().z, 6.0f, 0.05f);
    EXPECT_NEAR(drawn.size().x, 0.5f, 0.05f);
    EXPECT_NEAR(drawn.size().y, 1.5f, 0.05f);
}

// Each definition is a valid level with one bad entry added, first a prop kind and then an
// obstacle look, so the refusal can come from that entry alone.
TEST_F(LevelPropsTest, ALevelFileWithAnUnknownPropOrLookIsRefusedWithTheReason) {
    for (const char* bad : {R"("props": [{"kind": "statue", "position": [0, 0, 30]}])",
                            R"("obstacles": [{"name": "Wall", "look": "glass", "position": [0, 0, 30]}])"}) {
        const std::string definition = std::string(R"({"spawnPoint": {"position": [0, 0, 0]},
            "spots": [{"name": "ParkSpot1", "position": [0, 0, 15]}], )") + bad + "}";
        std::string error;
        EXPECT_FALSE(LevelScene::BuildFromText(*scene, 1, definition, error)) << bad;
        EXPECT_TRUE(error.find("statue") != std::string::npos || error.find("glass") != std::string::npos) << error;
        // The refusal must come before anything is placed in the scene; otherwise a caller that
        // gets false would be left with part of a level to clear away.
        EXPECT_EQ(engine::GameObject::Find("GameManagement"), nullptr) << "nothing half-built";
    }
}

// Every authored level keeps its props clear of the course: nothing solid within 8 m of a spot,
// the spawn point, a cone or a wall of the course (where the proof drives pass).
TEST_F(LevelPropsTest, AuthoredPropsStayClearOfSpotsSpawnAndCourse) {
    constexpr float kClearance = 8.0f;  // m
    // Props are recognised by the object names the builder gives them. A new kind has to be added
    // here, or its distance goes unchecked.
    const std::set<std::string> propNames{"Barrier", "Fence", "Container", "Planks", "Lamp", "Bump", "ParkedCar"};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        // Each level starts from an empty runtime with default physics, a new preference store and
        // an empty log. The physics system goes in before the level is built, and the scene is
        // fetched again because the reset comes before it.
        engine::Runtime::Reset();
        engine::PhysicsSettings::RestoreDefaults();
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        engine::Log::Clear();
        scene = engine::SceneManager::GetActiveScene();
        LevelScene::Build(*scene, n);
        // The log was cleared for this level, so an error found here belongs to it.
        for (const engine::Log::Entry& line : engine::Log::Entries())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

        std::vector<engine::Bounds> course;
        for (ParkOnay* s : engine::Object::FindObjectsOfType<ParkOnay>(true))
            course.push_back(s->GetComponent<engine::BoxCollider>()->bounds());
        // A box 5 m wide and 6 m long around the origin, from -2.5 to 2.5 in X and -3 to 3 in Z.
        // It stands for the car, which has no entry of its own in the list.
        course.emplace_back(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(5.0f, 2.0f, 6.0f));  // the car at its spawn
        int props = 0;
        std::vector<engine::Bounds> solid;
        for (engine::BoxCollider* box : engine::Object::FindObjectsOfType<engine::BoxCollider>()) {
            if (box->isTrigger) continue;
            const std::string& name = box->gameObject().name;
            // Solids are sorted by object name: "Duba" and "Wall" belong to the course, the listed
            // names are props, and other colliders are passed over.
            if (name == "Duba" || name == "Wall") course.push_back(box->bounds());
            if (propNames.count(name)) solid.push_back(box->bounds());
            if (name == "ParkedCar") ++props;
        }
        // Also keeps the distance check below from passing on an empty list.
        EXPECT_GE(solid.size(), 10u) << "every level has its props";
        EXPECT_GE(props, 2) << "parked cars";
        for (const engine::Bounds& prop : solid) {
            // Bounds takes a full size, so 16 m are added to get 8 m on each side. The grown box
            // has square corners: a prop 7 m away in both X and Z, about 9.9 m in a straight line,
            // still counts as too near.
            const engine::Bounds grown(prop.center, prop.size() + glm::vec3(2.0f * kClearance));
            for (const engine::Bounds& c : course)
                EXPECT_FALSE(grown.Intersects(c)) << "a prop at " << prop.center.x << ", " << prop.center.z;
        }
    }
}

TEST_F(LevelPropsTest, TheLotIsDressedInTwoBatchesOfAFewMaterialsAroundTheGround) {
    // The two numbers are half sizes: the lot runs from -20 to 20 in X and from -30 to 30 in Z.
    engine::GameObject* dressing = LotDressing::Add(*scene, {20.0f, 30.0f});
    ASSERT_NE(dressing, nullptr);
    EXPECT_EQ(dressing->name, "LotDressing");
    engine::Transform* standingObject = dressing->transform().Find("LotDressingStanding");
    ASSERT_NE(standingObject, nullptr) << "what stands on the surface is its child";
    // Spread to the horizon, each batch is baked in regions the camera's culling can leave out.
    const std::vector<engine::MeshRenderer*> surface = StaticBatch::Regions(*dressing);
    const std::vector<engine::MeshRenderer*> standing = StaticBatch::Regions(standingObject->gameObject());
    ASSERT_GT(surface.size(), 1u);
    ASSERT_GT(standing.size(), 1u);
    // The regions of the two batches must add up to all renderers under the dressing, so a stray
    // part drawn on its own would show as a difference.
    EXPECT_EQ(dressing->GetComponentsInChildren<engine::MeshRenderer>(true).size(), surface.size() + standing.size())
        << "the flat surface and what stands on it, nothing else";
    std::set<std::string> materials;
    engine::Bounds drawn = surface[0]->bounds();
    for (const std::vector<engine::MeshRenderer*>* batch : {&surface, &standing})
        for (engine::MeshRenderer* r : *batch) {
            std::set<std::string> own;
            for (const auto& m : r->sharedMaterials()) own.insert(m->name);
            // The set drops repeated names, so it is smaller than the list as soon as a region
            // holds one material twice.
            EXPECT_EQ(own.size(), r->sharedMaterials().size()) << "one draw per material in a region, not per patch";
            materials.insert(own.begin(), own.end());
        }
    EXPECT_LE(materials.size(), 12u);
    EXPECT_TRUE(dressing->GetComponentsInChildren<engine::BoxCollider>(true).empty()) << "looks only";
    for (engine::MeshRenderer* r : surface) drawn.Encapsulate(r->bounds());
    // The grass must start from the lot's edge and cover at least nine tenths of its reach. One
    // side is checked along X and the opposite side along Z.
    EXPECT_GT(drawn.max().x, 20.0f + LotDressing::kGrassReach * 0.9f) << "grass to the horizon";
    EXPECT_LT(drawn.min().z, -30.0f - LotDressing::kGrassReach * 0.9f);
    // The surface lies within millimetres of the ground: its shadow could not be seen, and it would
    // cover most of the sun's map. What stands up casts, and is closed, so its back faces are culled.
    auto meshOf = [](const engine::MeshRenderer* r) -> const engine::Mesh& {
        return *r->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh;
    };
    for (engine::MeshRenderer* r : surface) {
        EXPECT_FALSE(r->castShadows);
        for (const glm::vec3& p : meshOf(r).positions()) EXPECT_LE(p.y, 0.03f) << "flat surface at " << p.x << ", " << p.z;
    }
    for (engine::MeshRenderer* r : standing) {
        EXPECT_TRUE(r->castShadows);
        EXPECT_TRUE(meshOf(r).closed);
    }
    // Nothing stands on the lot itself: above the paint, inside the kerb, it is empty.
    for (const std::vector<engine::MeshRenderer*>* batch : {&surface, &standing})
        for (engine::MeshRenderer* r : *batch)
            for (const glm::vec3& p : meshOf(r).positions()) {
                // The bounds stop 0.1 m short of the lot's edge, so corners that sit on the border
                // itself are not judged.
                if (std::abs(p.x) < 19.9f && std::abs(p.z) < 29.9f) {
                    // Twice the patch lift leaves room for markings laid on patches, while a post
                    // or kerb inside the lot would stand higher.
                    EXPECT_LE(p.y, LotDressing::kPatchLift * 2.0f) << p.x << ", " << p.z;
                }
            }
    // The same lot looks the same on every run.
    engine::GameObject* again = LotDressing::Add(*scene, {20.0f, 30.0f});
    const std::vector<engine::MeshRenderer*> surfaceAgain = StaticBatch::Regions(*again);
    // The regions are compared by index, so the counts must agree first. The vertex positions must
    // then match exactly, which rules out a layout that is drawn anew on each call.
    ASSERT_EQ(surfaceAgain.size(), surface.size());
    for (std::size_t i = 0; i < surface.size(); ++i)
        EXPECT_EQ(meshOf(surfaceAgain[i]).positions(), meshOf(surface[i]).positions());
}

TEST_F(LevelPropsTest, ABatchKeepsOneSubMeshPerUsedMaterialWithPartsWhereTheyWerePlaced) {
    StaticBatch batch;
    // AddMaterial returns the slot that parts refer to. The unused material between red and blue
    // makes slots and baked sub-meshes differ, so a bake that kept the slot numbers would be
    // caught.
    const int red = batch.AddMaterial(engine::Material::Create("Red", glm::vec4(1, 0, 0, 1)));
    batch.AddMaterial(engine::Material::Create("Unused", glm::vec4(1)));
    const int blue = batch.AddMaterial(engine::Material::Create("Blue", glm::vec4(0, 0, 1, 1)));
    // Materials alone bake to nothing. The batch stays usable afterwards, as the parts added next
    // are baked from the same object.
    EXPECT_EQ(batch.Bake(*scene, "Empty"), nullptr);
    batch.Add(engine::PrimitiveType::Cube, glm::vec3(10.0f, 0.5f, 0.0f), glm::vec3(2.0f, 1.0f, 4.0f), 90.0f, red);
    batch.Add(engine::PrimitiveType::Cube, glm::vec3(-3.0f, 0.5f, 0.0f), glm::vec3(1.0f), 0.0f, blue);
    // A part with a slot that does not exist is dropped: the counts below stay at two sub-meshes
    // and two materials.
    batch.Add(engine::PrimitiveType::Cube, glm::vec3(0.0f), glm::vec3(1.0f), 0.0f, 7);  // no such slot
    engine::GameObject* baked = batch.Bake(*scene, "Baked");
    ASSERT_NE(baked, nullptr);
    const engine::Mesh& mesh = *baked->GetComponent<engine::MeshFilter>()->sharedMesh;
    ASSERT_EQ(mesh.subMeshes().size(), 2u);
    const auto& materials = baked->GetComponent<engine::MeshRenderer>()->sharedMaterials();
    // Materials and sub-meshes run in parallel, so the two lists must be the same length and in
    // the same order for each part to get its colour.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->name, "Red");
    EXPECT_EQ(materials[1]->name, "Blue");
    // The turned red box spans 4 m along X (its length) around x = 10.
    EXPECT_NEAR(mesh.bounds().max().x, 12.0f, 1e-4f);
    // The blue cube is 1 m wide around x = -3, so its left face is at -3.5.
    EXPECT_NEAR(mesh.bounds().min().x, -3.5f, 1e-4f);
    // The red box is stretched unevenly (2, 1, 4). Normals scaled along with it would lose their
    // unit length and spoil the lighting.
    for (const glm::vec3& normal : mesh.normals()) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
}

TEST(ControlIcons, EveryIconIsAWhiteShapeOnAClearGround) {
    Icons::Register();
    std::set<std::pair<int, int>> places;
    for (std::string_view name : Icons::kAll) {
        SCOPED_TRACE(std::string(name));
        const engine::Sprite* sprite = engine::SpriteAtlas::shared().Find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->size, glm::ivec2(Icons::kSize));
        const engine::Bitmap& page = engine::SpriteAtlas::shared().page(static_cast<std::size_t>(sprite->page));
        // Pixels with an alpha between 0.01 and 0.99 fall into neither count, so softened edges do
        // not upset the test.
        int solid = 0, clear = 0;
        for (int y = 0; y < sprite->size.y; ++y)
            for (int x = 0; x < sprite->size.x; ++x) {
                const glm::vec4 c = page.Pixel(sprite->texel.x + x, sprite->texel.y + y);
                if (c.a > 0.99f) {
                    ++solid;
                    EXPECT_GT(c.r, 0.99f);
                }
                if (c.a < 0.01f) ++clear;
            }
        const int area = Icons::kSize * Icons::kSize;
        EXPECT_GT(solid, area / 20) << "the shape shows";
        // At least a twentieth of the icon must be solid and a quarter clear, which rules out both
        // an empty picture and a filled square.
        EXPECT_GT(clear, area / 4) << "the ground is clear";
        // The insert reports false when the corner is already in the set, so two icons drawn over
        // each other are found here.
        EXPECT_TRUE(places.insert({sprite->texel.x, sprite->texel.y}).second) << "each icon its own place";
    }
    // The two arrows are mirror images of each other, not the same picture.
    const engine::Sprite* left = engine::SpriteAtlas::shared().Find(Icons::kArrowLeft);
    const engine::Sprite* right = engine::SpriteAtlas::shared().Find(Icons::kArrowRight);
    const engine::Bitmap& page = engine::SpriteAtlas::shared().page(static_cast<std::size_t>(left->page));
    const int mid = Icons::kSize / 2;
    // One pixel tells the arrows apart: 30 from the left edge at half height, the left arrow is
    // filled and the right one is clear. Two copies of the same picture could not pass both
    // checks.
    EXPECT_GT(page.Pixel(left->texel.x + 30, left->texel.y + mid).a, 0.5f);
    EXPECT_LT(page.Pixel(right->texel.x + 30, right->texel.y + mid).a, 0.5f);
}

}  // namespace
