#include "game/cameras/DriftCamera.h"
#include "game/vehicle/SideMirrors.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The mirror controls with their buttons and frames, a vehicle with two mirror cameras, and a
// chase camera (not started) to raise the view events with.
class SideMirrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::GameObject* car = engine::GameObject::Create("Car");
        drive = car->AddComponent<WheelDrive>();
        drive->SetEnabled(false);
        drive->leftSideMirror = engine::Ref<engine::GameObject>(Make("LeftSideMirror"));
        drive->rightSideMirror = engine::Ref<engine::GameObject>(Make("RightSideMirror"));
        engine::GameObject* holder = engine::GameObject::Create("Chase");
        holder->SetActive(false);
        drift = holder->AddComponent<DriftCamera>();

        mirrors = engine::GameObject::Create("SideMirrors")->AddComponent<SideMirrors>();
        mirrors->carObject = engine::Ref<engine::GameObject>(car);
        for (auto* button : {&mirrors->onLeftSideMirrorButton, &mirrors->offLeftSideMirrorButton,
                             &mirrors->onRightSideMirrorButton, &mirrors->offRightSideMirrorButton}) {
            engine::GameObject* b = Make("button");
            b->AddComponent<engine::Button>();
            *button = engine::Ref<engine::GameObject>(b);
        }
        for (auto* frame : {&mirrors->leftMirror, &mirrors->leftBack, &mirrors->rightMirror, &mirrors->rightBack})
            *frame = engine::Ref<engine::GameObject>(Make("frame"));
        engine::Runtime::RunFrame(0.02f);  // starts it: the buttons are wired
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static engine::GameObject* Make(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(true);  // "as the scene leaves them": shown, until the first view event
        return o;
    }
    static bool On(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
    static void Click(const engine::Ref<engine::GameObject>& button) {
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // left: open button, close button, camera, picture, backing — then the same for the right.
    std::string State() const {
        std::string s;
        for (const auto* o : {&mirrors->onLeftSideMirrorButton, &mirrors->offLeftSideMirrorButton,
                              &drive->leftSideMirror, &mirrors->leftMirror, &mirrors->leftBack,
                              &mirrors->onRightSideMirrorButton, &mirrors->offRightSideMirrorButton,
                              &drive->rightSideMirror, &mirrors->rightMirror, &mirrors->rightBack})
            s += On(*o) ? '1' : '0';
        return s;
    }

    WheelDrive* drive = nullptr;
    DriftCamera* drift = nullptr;
    SideMirrors* mirrors = nullptr;
};

TEST_F(SideMirrorsTest, MirrorsOpenAndCloseWithTheInteriorView) {
    DriftCamera::NotInteriorCam.Raise(*drift);
    EXPECT_EQ(State(), "0000000000");

    DriftCamera::InteriorCam.Raise(*drift);
    EXPECT_EQ(State(), "1000010000");  // both open buttons offered, mirrors still closed

    Click(mirrors->onLeftSideMirrorButton);
    EXPECT_EQ(State(), "0111110000");
    Click(mirrors->onRightSideMirrorButton);
    EXPECT_EQ(State(), "0111101111");
    Click(mirrors->offRightSideMirrorButton);
    EXPECT_EQ(State(), "0111110000");
    Click(mirrors->onRightSideMirrorButton);

    // Leaving the view with both open closes both and hides every button.
    DriftCamera::NotInteriorCam.Raise(*drift);
    EXPECT_EQ(State(), "0000000000");
    // Back in: the buttons again, the mirrors closed until opened.
    DriftCamera::InteriorCam.Raise(*drift);
    EXPECT_EQ(State(), "1000010000");
}

TEST_F(SideMirrorsTest, DestroyedControlsNoLongerListen) {
    engine::Object::Destroy(&mirrors->gameObject());
    mirrors = nullptr;
    engine::Runtime::RunFrame(0.02f);
    // Would reach the destroyed component if it had stayed subscribed.
    DriftCamera::InteriorCam.Raise(*drift);
    DriftCamera::NotInteriorCam.Raise(*drift);
    EXPECT_TRUE(drive->leftSideMirror->activeSelf());
}

}  // namespace
