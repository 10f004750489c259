// What a player sees of a level: a lit lot seen from behind the car, and an interface whose
// controls say what they are without getting in the way of a finger.
#include "LevelTestContext.h"

#include "game/cameras/DriftCamera.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiScreen.h"

#include <glm/glm.hpp>

#include <vector>

namespace {

class LevelLook : public LevelTestContext {
protected:
    // The spawn faces +X, so a camera left where the scene put it, or one that ignores the car's
    // heading, is not behind the car once it has driven.
    static std::string SidewaysLevel() {
        return R"({"ground": {"halfSize": [40, 40]},
                   "spawnPoint": {"position": [-10, 0, 4], "yaw": 90},
                   "spots": [{"name": "ParkSpot1", "position": [20, 0, 4], "yaw": 90, "size": [3.2, 2.0, 6.4]}]})";
    }

    static std::vector<std::string> CaptionsUnder(engine::GameObject& object) {
        std::vector<std::string> words;
        for (auto* text : object.GetComponentsInChildren<engine::Text>(true)) words.push_back(text->text);
        return words;
    }
};

TEST_F(LevelLook, TheLotIsLitAndTheMainCameraFollowsBehindTheCar) {
    Prefs::Set(Keys::CameraIndex, 1);  // the chase view from behind, as the menu's first start stores
    Build(1, Entry(60.0f, 40.0f, 20.0f), SidewaysLevel());
    engine::Light* sun = engine::Light::sun();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->gameObject().name, "Sun");
    EXPECT_NE(sun->shadows, engine::Light::Shadows::None);
    EXPECT_NE(engine::Object::FindObjectOfType<engine::RenderSettings>(), nullptr);
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
    ASSERT_NE(camera->GetComponent<DriftCamera>(), nullptr) << "the level is not seen through the chase camera";

    ASSERT_TRUE(level->wheelDrive);
    engine::GameObject& car = level->wheelDrive->gameObject();
    const glm::vec3 start = car.transform().position();
    Run(3.6f);  // the countdown
    level->gas();
    Run(2.0f);
    level->gasKes();
    level->sag();  // turn while rolling, so the heading the camera must follow changes
    Run(1.0f);
    level->duz();
    Frame();

    const engine::Transform& t = car.transform();
    ASSERT_GT(glm::distance(t.position(), start), 2.0f) << "the car did not drive; nothing to follow";
    glm::vec3 ahead = t.forward();
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead);
    ASSERT_GT(glm::abs(ahead.z), 0.05f) << "the car did not turn";
    // Behind the car along its new heading, above it, and looking at it.
    const glm::vec3 offset = camera->transform().position() - t.position();
    EXPECT_LT(glm::dot(glm::vec2(offset.x, offset.z), glm::vec2(ahead.x, ahead.z)), -3.0f);
    EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z) -
                          glm::dot(glm::vec2(offset.x, offset.z), glm::vec2(ahead.x, ahead.z)) *
                              glm::vec2(ahead.x, ahead.z)),
              1.0f)
        << "the camera is off to the side of the car";
    EXPECT_GT(offset.y, 1.0f);
    const glm::vec3 toCar = glm::normalize(t.position() - camera->transform().position());
    EXPECT_GT(glm::dot(camera->transform().forward(), toCar), 0.95f);
}

TEST_F(LevelLook, ControlsAreCaptionedAndTheCaptionsLeaveTouchesToTheControls) {
    Build(1, Entry(60.0f, 40.0f, 20.0f));
    // Top to bottom, as the lever's value grows downwards from D.
    std::vector<std::string> lever;
    for (const char* gear : {"D", "N", "R", "P"}) {
        engine::Transform* mark = level->gearSlider->transform().Find(std::string("gearCaption") + gear);
        ASSERT_NE(mark, nullptr) << gear;
        lever.push_back(mark->gameObject().GetComponent<engine::Text>()->text);
        if (lever.size() > 1) {
            const auto* above = level->gearSlider->transform().Find(std::string("gearCaption") + lever[lever.size() - 2]);
            EXPECT_LT(engine::RectTransform::Of(mark->gameObject()).screenBounds().center().y,
                      engine::RectTransform::Of(above->gameObject()).screenBounds().center().y)
                << gear << " is not below " << lever[lever.size() - 2];
        }
    }
    EXPECT_EQ(CaptionsUnder(level->gearSlider->gameObject()), (std::vector<std::string>{"D", "N", "R", "P"}));

    struct Control {
        const char* name;
        const char* says;
    };
    for (const Control c : {Control{"gas", "GAS"}, Control{"fren", "BRAKE"}, Control{"sol", "<"}, Control{"sag", ">"}}) {
        engine::GameObject* control = engine::GameObject::Find(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(CaptionsUnder(*control), std::vector<std::string>{c.says}) << c.name;
        // A finger on the caption in the middle of the control still lands on the control.
        const glm::vec2 middle = engine::RectTransform::Of(*control).screenBounds().center();
        EXPECT_EQ(engine::UiRaycaster::Raycast(middle), control) << c.name;
    }
}

}  // namespace
