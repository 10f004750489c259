/*
 * Checks how far CanvasHelper moves the left edges of three UI panels when the safe area is
 * narrower than the screen. The parameterised test sets the static UiScreen, builds identical
 * panels, wires them into the helper and runs frames so that its Start does the work; offsets read
 * before and after give the shift. Screen size and safe area are shared statics, so the tests
 * reset them when they finish.
 */
#include "game/services/CanvasHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* screen;
    engine::Rect safeArea;  ///< empty: the whole screen
    // Expected change of offsetMin().x. With 90 cut off at the left, the garage panel moves by 40
    // and the other two by 30.
    float garageShift, licenceShift, tutorialShift;
};

class CanvasHelperTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::UiScreen::Reset();
    }
    static engine::RectTransform* Panel(const char* name) {
        auto* rect = engine::GameObject::Create(name)->AddComponent<engine::RectTransform>();
        // The panels share one pin, size and offset, which lets the test measure all three against
        // the starting offset of the garage panel.
        rect->Pin({0.0f, 0.5f}, {400.0f, 300.0f}, {10.0f, 0.0f});
        return rect;
    }
};

TEST_P(CanvasHelperTest, LeftEdgesMoveOnlyWhenTheSafeAreaIsNarrowerThanTheScreen) {
    const Case& c = GetParam();
    engine::UiScreen::size = {2400.0f, 1080.0f};
    engine::UiScreen::safeArea = c.safeArea;
    engine::RectTransform* garage = Panel("GarageCarPropertiesPanel");
    engine::RectTransform* licence = Panel("DriverLicensePanel");
    engine::RectTransform* tutorial = Panel("TutorialPanel");
    const glm::vec2 startMin = garage->offsetMin(), startMax = garage->offsetMax();

    auto* helper = engine::GameObject::Create("CanvasHelper")->AddComponent<CanvasHelper>();
    helper->GarageCarPropertiesPanel = engine::Ref<engine::RectTransform>(garage);
    helper->DriverLicensePanel = engine::Ref<engine::RectTransform>(licence);
    helper->TutorialPanel = engine::Ref<engine::RectTransform>(tutorial);
    // The panel references have to be set before this frame, because Start runs with it.
    engine::Runtime::RunFrame(1.0f / 60.0f);
    engine::Runtime::RunFrame(1.0f / 60.0f);  // Start runs once, not again

    EXPECT_FLOAT_EQ(garage->offsetMin().x - startMin.x, c.garageShift) << c.screen;
    EXPECT_FLOAT_EQ(licence->offsetMin().x - startMin.x, c.licenceShift) << c.screen;
    EXPECT_FLOAT_EQ(tutorial->offsetMin().x - startMin.x, c.tutorialShift) << c.screen;
    // The right edge stays where it was: the panel narrows, it does not slide off the screen.
    EXPECT_EQ(garage->offsetMax(), startMax) << c.screen;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasHelperTest,
    ::testing::Values(Case{"full width", {}, 0.0f, 0.0f, 0.0f},
                      Case{"cut-out at the top only", {0.0f, 0.0f, 2400.0f, 1000.0f}, 0.0f, 0.0f, 0.0f},
                      Case{"cut-out at the left", {90.0f, 0.0f, 2310.0f, 1080.0f}, 40.0f, 30.0f, 30.0f}));

TEST(CanvasHelperPanels, MissingPanelsAreSkipped) {
    engine::Runtime::Reset();
    engine::UiScreen::size = {2400.0f, 1080.0f};
    engine::UiScreen::safeArea = {90.0f, 0.0f, 2310.0f, 1080.0f};
    // Only TutorialPanel is wired below. The garage and licence references stay empty, and Start
    // has to pass over them and still move the one that is set.
    auto* helper = engine::GameObject::Create("CanvasHelper")->AddComponent<CanvasHelper>();
    auto* tutorial = engine::GameObject::Create("TutorialPanel")->AddComponent<engine::RectTransform>();
    const float before = tutorial->offsetMin().x;
    helper->TutorialPanel = engine::Ref<engine::RectTransform>(tutorial);
    engine::Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(tutorial->offsetMin().x - before, 30.0f);
    engine::Runtime::Reset();
    engine::UiScreen::Reset();
}

}  // namespace
