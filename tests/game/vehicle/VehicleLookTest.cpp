/*
 * Builds the authored vehicles, the caravan, pieces of the driving lot and the test scene, and
 * checks what is drawn: meshes and materials, tyres against the ground, paint, glass, and the
 * camera's place. The fixture loads the catalogue and registers the templates first, so a car can
 * then be instantiated by name. Tests turn a car into lists of renderers and compare those. Paint
 * is recognised by material identity: a part counts as painted when it draws with the same
 * material object that the Body's bodyMaterial keeps, whatever its colour.
 */
#include "VehicleTestContext.h"
#include "content/vehicles/LotFollowCamera.h"
#include "content/vehicles/VehicleLook.h"
#include "content/vehicles/VehicleTestScene.h"
#include "game/vehicle/bodyMaterial.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class VehicleLooks : public VehicleTestContext {
protected:
    void SetUp() override {
        VehicleTestContext::SetUp();
        // A failed load ends SetUp here and the test body is skipped, so a catalogue that did not
        // load cannot let the loops over its cars pass unchecked.
        ASSERT_TRUE(VehicleTemplates::LoadCatalogue(authored));
        VehicleTemplates::Register();
    }

    engine::GameObject* Build(const Car& car, const glm::vec3& at = glm::vec3(0.0f)) {
        return engine::Resources::Instantiate("CarPrefabs/" + car.carName, at, glm::quat(1, 0, 0, 0));
    }

    // Renderers under `path` (inactive ones too: lights and spare rims are hidden until used).
    static std::vector<engine::MeshRenderer*> Drawn(engine::GameObject& root, const std::string& path) {
        // An empty path means the whole object. A path that is not found gives an empty list,
        // which the size and empty() checks report as a failed test.
        engine::Transform* t = path.empty() ? &root.transform() : root.transform().Find(path);
        if (!t) return {};
        return t->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    }

    // Paintable parts: those drawing with the material the body's holder keeps.
    static std::vector<engine::MeshRenderer*> Painted(engine::GameObject& root) {
        // Needs a Body child that carries a bodyMaterial. While that holder has no material the
        // result is empty, so parts without a material are not taken for paint.
        auto* holder = root.transform().Find("Body")->gameObject().GetComponent<bodyMaterial>();
        std::vector<engine::MeshRenderer*> out;
        for (engine::MeshRenderer* r : Drawn(root, ""))
            if (holder->body_Material && r->sharedMaterial() == holder->body_Material) out.push_back(r);
        return out;
    }

    CarData authored;
};

TEST_F(VehicleLooks, EveryTemplateDrawsBodyWheelsAndLightsWithMeshes) {
    for (const Car& car : authored.cars) {
        engine::GameObject* root = Build(car);
        ASSERT_NE(root, nullptr) << car.carName;
        EXPECT_GE(Drawn(*root, "Body").size(), 3u) << car.carName << ": shell, cabin and more";
        for (const char* wheel : {"FrontLeft", "FrontRight", "RearLeft", "RearRight"}) {
            EXPECT_FALSE(Drawn(*root, std::string(wheel) + "/Rims").empty()) << car.carName << "/" << wheel;
            EXPECT_FALSE(Drawn(*root, std::string(wheel) + "/Calipers").empty()) << car.carName << "/" << wheel;
        }
        for (const char* light : {"StopLight", "BackLight", "FrontLight"}) {
            const auto lamps = Drawn(*root, light);
            // Exactly two lamps per light, counted even while hidden. The glow is the length of
            // the emission's RGB, alpha left out: (0.6, 0, 0) passes, (0.4, 0, 0) does not.
            ASSERT_EQ(lamps.size(), 2u) << car.carName << "/" << light;
            for (engine::MeshRenderer* lamp : lamps)
                EXPECT_GT(glm::length(glm::vec3(lamp->sharedMaterial()->emissionColor())), 0.5f)
                    << car.carName << "/" << light << " does not glow";
        }
        for (engine::MeshRenderer* r : Drawn(*root, "")) {
            ASSERT_NE(r->filter(), nullptr);
            EXPECT_NE(r->filter()->sharedMesh, nullptr) << car.carName << "/" << r->gameObject().name;
            EXPECT_NE(r->sharedMaterial(), nullptr) << car.carName << "/" << r->gameObject().name;
        }
        engine::Object::Destroy(root);
        // The cars are all built at the origin, so each one is destroyed and a frame run before
        // the next takes its place.
        Frame();
    }
    engine::GameObject* caravan = engine::Resources::Instantiate(CaravanTemplate::kPath);
    ASSERT_NE(caravan, nullptr);
    EXPECT_GE(Drawn(*caravan, "").size(), 4u) << "shell, stripe, drawbar, tyres";
    EXPECT_FALSE(Drawn(*caravan, "WheelLeft").empty());
}

TEST_F(VehicleLooks, DrawnTyresStandOnTheGroundAndTheBodyClearsIt) {
    // After settling on its springs: the bottom of each shown tyre on the ground (not sunk in it,
    // not floating), and nothing of the body below the ground.
    AddLevel();
    std::vector<engine::GameObject*> roots;
    for (std::size_t i = 0; i < authored.cars.size(); ++i) {
        // One row along X, 16 apart starting at -90 (-90, -74, -58 and so on), so that no car
        // settles against its neighbour.
        roots.push_back(Build(authored.cars[i], glm::vec3(static_cast<float>(i) * 16.0f - 90.0f, 0.0f, 0.0f)));
        // Gravity and springs move only a body that is not kinematic; a kinematic one would stay
        // at the height it was placed.
        roots.back()->GetComponent<engine::Rigidbody>()->SetKinematic(false);
    }
    Run(2.0f);
    for (engine::GameObject* root : roots) {
        for (const char* wheel : {"FrontLeft", "FrontRight", "RearLeft", "RearRight"}) {
            engine::Transform* tyre = root->transform().Find(std::string(wheel) + "/Rims/Rim0Steel/Tyre");
            ASSERT_NE(tyre, nullptr) << root->name << "/" << wheel;
            const engine::Bounds b = tyre->gameObject().GetComponent<engine::MeshRenderer>()->bounds();
            EXPECT_NEAR(b.min().y, 0.0f, 0.03f) << root->name << "/" << wheel;
        }
        // The body's lowest point must stay above 0.05, more than the 0.03 a tyre may be off.
        for (engine::MeshRenderer* part : Drawn(*root, "Body"))
            EXPECT_GT(part->bounds().min().y, 0.05f) << root->name << "/" << part->gameObject().name;
    }
}

TEST_F(VehicleLooks, PaintableBodyPartsShareOneMaterialPerCarAndPaintReachesThemAll) {
    engine::GameObject* first = Build(authored.cars.front());
    // The twin comes from the same template, so it shows whether paint on one car reaches another
    // through a shared material.
    engine::GameObject* twin = Build(authored.cars.front(), glm::vec3(10.0f, 0.0f, 0.0f));
    auto* holder = first->transform().Find("Body")->gameObject().GetComponent<bodyMaterial>();
    ASSERT_TRUE(holder->body_Material) << "made by dressing the first paintable part";
    const auto painted = Painted(*first);
    ASSERT_GE(painted.size(), 2u) << "shell and roof";
    const glm::vec4 unpainted = holder->body_Material->color();

    // Everything else keeps its own colour: glass, tyres, lights are not body paint.
    std::vector<std::pair<engine::MeshRenderer*, glm::vec4>> others;
    for (engine::MeshRenderer* r : Drawn(*first, ""))
        if (r->sharedMaterial() != holder->body_Material) others.emplace_back(r, r->sharedMaterial()->color());

    const glm::vec4 green(0.1f, 0.8f, 0.2f, 1.0f);
    // Only the holder's material is changed. The parts turn green because they draw with that same
    // object; a part with a copy would keep the old colour.
    holder->body_Material->SetColor(engine::Material::kColor, green);
    for (engine::MeshRenderer* r : painted) EXPECT_EQ(r->sharedMaterial()->color(), green) << r->gameObject().name;
    for (const auto& [r, color] : others) EXPECT_EQ(r->sharedMaterial()->color(), color) << r->gameObject().name;
    for (engine::MeshRenderer* r : Painted(*twin))
        EXPECT_EQ(r->sharedMaterial()->color(), unpainted) << "another car of the same template was painted";
}

TEST_F(VehicleLooks, DressUsesTheNearestHolderAndFallsBackToAnOwnMaterial) {
    const PartLook paint{engine::PrimitiveType::Cube, glm::vec4(0.9f, 0.1f, 0.1f, 1.0f), {0, 0, 0, 1}, true};
    // Two holders stand above the part, one at its parent and one further up. The search has to
    // stop at the first, so only the inner one gets a material.
    engine::GameObject* outer = engine::GameObject::Create("Outer", scene);
    auto* outerHolder = outer->AddComponent<bodyMaterial>();
    engine::GameObject* inner = outer->AddChild("Inner");
    auto* innerHolder = inner->AddComponent<bodyMaterial>();
    engine::GameObject* part = inner->AddChild("Part");
    VehicleLook::Dress(*part, paint);
    EXPECT_TRUE(innerHolder->body_Material);
    EXPECT_FALSE(outerHolder->body_Material) << "the nearest holder owns the paint";
    EXPECT_EQ(part->GetComponent<engine::MeshRenderer>()->sharedMaterial(), innerHolder->body_Material);
    EXPECT_EQ(innerHolder->body_Material->color(), paint.color);

    // No holder stands above this object, so the part gets a material of its own in the wanted
    // colour, and the log names the object so that the template mistake can be found.
    engine::GameObject* stray = engine::GameObject::Create("Stray", scene);
    VehicleLook::Dress(*stray, paint);
    auto* r = stray->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr) << "a template mistake still shows the part";
    ASSERT_NE(r->sharedMaterial(), nullptr);
    EXPECT_EQ(r->sharedMaterial()->color(), paint.color);
    EXPECT_TRUE(engine::Log::Contains("Stray"));

    // Dressing twice re-dresses; it does not stack components.
    VehicleLook::Dress(*stray, {engine::PrimitiveType::Cylinder, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)});
    // The first dressing was a cube, so finding the cylinder's mesh on the filter shows that the
    // old look was replaced.
    EXPECT_EQ(stray->GetComponents<engine::MeshRenderer>().size(), 1u);
    EXPECT_EQ(stray->GetComponent<engine::MeshFilter>()->sharedMesh,
              engine::PrimitiveMeshes::Get(engine::PrimitiveType::Cylinder));
}

TEST_F(VehicleLooks, LotPiecesDrawWhereTheyCollide) {
    std::vector<engine::GameObject*> pieces{
        DrivingLot::AddSlope(*scene, 10.0f, glm::vec3(20.0f, 0.0f, 0.0f), 8.0f, 30.0f, 12.0f),
        DrivingLot::AddRamp(*scene, 10.0f, glm::vec3(-20.0f, 0.0f, 5.0f), 5.0f, 1.0f, 8.0f),
        DrivingLot::AddWall(*scene, glm::vec3(0.0f, 1.0f, 30.0f), glm::vec3(6.0f, 2.0f, 0.5f)),
    };
    for (engine::GameObject* piece : pieces) {
        for (engine::BoxCollider* box : piece->GetComponentsInChildren<engine::BoxCollider>()) {
            // A trigger stops nothing, so it needs no drawn surface.
            if (box->isTrigger) continue;
            engine::Transform* surface = box->transform().Find("Surface");
            ASSERT_NE(surface, nullptr) << piece->name << "/" << box->gameObject().name << " is not drawn";
            const engine::Bounds drawn = surface->gameObject().GetComponent<engine::MeshRenderer>()->bounds();
            const engine::Bounds solid = box->bounds();
            // Centre and extents are compared separately: the first catches a surface that is
            // shifted, the second one with another size or tilt.
            EXPECT_LT(glm::length(drawn.center - solid.center), 0.01f) << piece->name << "/" << box->gameObject().name;
            EXPECT_LT(glm::length(drawn.extents - solid.extents), 0.01f) << piece->name << "/" << box->gameObject().name;
        }
    }
}

TEST_F(VehicleLooks, TheTestLotHasSunSkyAndACameraBehindTheCar) {
    engine::SceneManager::RegisterScene(VehicleTestScene::kName, VehicleTestScene::Build);
    engine::SceneManager::LoadScene(VehicleTestScene::kName);
    Run(0.3f);
    ASSERT_NE(engine::Light::sun(), nullptr);
    EXPECT_EQ(engine::Light::sun()->shadows, engine::Light::Shadows::Soft);
    // For a unit direction, y below -0.5 means the light falls at more than 30 degrees below the
    // horizontal.
    EXPECT_LT(engine::Light::sun()->direction().y, -0.5f) << "the sun shines down";
    EXPECT_FALSE(engine::Object::FindObjectsOfType<engine::RenderSettings>().empty());
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);

    vehicle = engine::GameObject::Find(authored.cars.front().carName);
    ASSERT_NE(vehicle, nullptr);
    // Turn the car a quarter left; the camera must swing behind it, not stay behind the old heading.
    vehicle->GetComponent<engine::Rigidbody>()->SetKinematic(true);
    // Turning -90 degrees about Y takes the heading from +Z to -X, so behind is now +X: with the
    // car at (5, 0, 3) the camera belongs near (12, 3, 3). It gets a single frame to arrive, so it
    // may not ease slowly into place.
    vehicle->transform().SetPositionAndRotation(glm::vec3(5.0f, 0.0f, 3.0f), engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
    Frame();
    const glm::vec3 car = vehicle->transform().position();
    const glm::vec3 offset = camera->transform().position() - car;
    EXPECT_NEAR(offset.x, 7.0f, 0.05f) << "behind a car heading -X";
    EXPECT_NEAR(offset.y, 3.0f, 0.05f);
    EXPECT_NEAR(offset.z, 0.0f, 0.05f);
    // The viewport's middle is (0.5, 0.5), so the camera must aim 1 above the car's origin. Depth
    // is checked too, because a point behind the camera can project to the middle as well.
    const glm::vec3 seen = camera->WorldToViewportPoint(car + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(seen.x, 0.5f, 0.01f);
    EXPECT_NEAR(seen.y, 0.5f, 0.01f);
    EXPECT_GT(seen.z, 0.0f) << "the car is in front of the camera";
}

}  // namespace

namespace {

// Weighs the channels as the eye does, green most and blue least, and ignores alpha. The weights
// add up to 1, so white gives 1; (0.9, 0.1, 0.1) gives about 0.27.
float Brightness(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Glass reads as glass only beside the paint: darker than the body and with a sharper highlight
// than the matt tyres; for every authored vehicle.
TEST_F(VehicleLooks, GlassIsDarkAndGlossyBesideThePaintAndTyresStayMatt) {
    for (const Car& car : authored.cars) {
        SCOPED_TRACE(car.carName);
        engine::GameObject* root = Build(car);
        ASSERT_NE(root, nullptr);
        engine::Transform* glass = root->transform().Find("Body/Cabin");
        // On a truck the glass is the Windscreen part, not the Cabin. The null check comes after
        // this choice, so it covers both.
        if (car.carType == CarType::Truck) glass = root->transform().Find("Body/Windscreen");
        ASSERT_NE(glass, nullptr);
        const auto& glassLook = *glass->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial();
        const auto* holder = root->transform().Find("Body")->gameObject().GetComponent<bodyMaterial>();
        ASSERT_TRUE(holder->body_Material);
        EXPECT_LT(Brightness(glassLook.color()), Brightness(holder->body_Material->color()));
        EXPECT_GE(glassLook.glossiness(), 0.9f);
        engine::Transform* tyre = root->transform().Find("FrontLeft/Rims/Rim0Steel/Tyre");
        ASSERT_NE(tyre, nullptr);
        // The limit follows the glass: at a glossiness of 0.9 the tyre must stay below 0.18.
        EXPECT_LT(tyre->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->glossiness(),
                  glassLook.glossiness() * 0.2f);
    }
}

}  // namespace
