#include "content/levels/SensorPanel.h"

#include "content/levels/LevelKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Image.h"

#include <array>
#include <string>

namespace {

using engine::Palette;
using LevelKit::Box;

// Canvas units at the 1920×1080 reference: left of the screen, between the fuel gauge above and
// the steering buttons below, where the driver's eye passes between the lot and the controls.
constexpr glm::vec2 kPanelSize{200.0f, 356.0f};
constexpr glm::vec2 kCarSize{96.0f, 120.0f};
constexpr glm::vec2 kSegmentSize{36.0f, 18.0f};
constexpr float kSegmentGap = 6.0f;     // between two segments of a column
constexpr float kBumperGap = 10.0f;     // from the car's bumper to the nearest segment
// Column centres from the panel's middle, in the order of the sensor positions: left outer, left
// inner, right outer, right inner.
constexpr std::array<float, SensorPanel::kColumns> kColumnX{-66.0f, -22.0f, 66.0f, 22.0f};
// Far to near; the nearest is the colour of a warning the driver cannot miss.
const std::array<glm::vec4, SensorPanel::kSegments> kSegmentColours{
    Palette::positive, engine::Color::Rgb(0xC8D43A), Palette::accent, Palette::negative};

engine::Image& Paint(engine::GameObject& object, const glm::vec4& colour, float corner) {
    auto* image = object.AddComponent<engine::Image>();
    image->colour = colour;
    image->cornerRadius = corner;
    image->raycastTarget = false;  // the panel only shows; touches go to the lot's camera swipe
    return *image;
}

void Group(engine::GameObject& panel, const char* name, float direction) {
    // A group is as tall as its four segments and sits against its bumper: above the car for the
    // front, below it for the rear.
    const float height = SensorPanel::kSegments * (kSegmentSize.y + kSegmentGap);
    const float offset = direction * (kCarSize.y * 0.5f + kBumperGap + height * 0.5f);
    engine::GameObject& group = Box(panel, name, {0.5f, 0.5f}, {kPanelSize.x, height}, {0.0f, offset}).gameObject();
    for (int c = 0; c < SensorPanel::kColumns; ++c) {
        engine::GameObject& column =
            Box(group, std::string(name) + "Column" + std::to_string(c), {0.5f, 0.5f}, {kSegmentSize.x, height},
                {kColumnX[static_cast<std::size_t>(c)], 0.0f})
                .gameObject();
        // A dim track behind the column keeps the fan readable while nothing is near.
        Paint(column, engine::Color::WithAlpha(Palette::panelBorder, 0.45f), 8.0f);
        for (int s = 0; s < SensorPanel::kSegments; ++s) {
            // Segment 3 is the nearest zone, next to the bumper; segment 0 the outermost.
            const float fromBumper = static_cast<float>(SensorPanel::kSegments - 1 - s);
            const float y = -direction * (height * 0.5f - kSegmentSize.y * 0.5f - kSegmentGap * 0.5f) +
                            direction * fromBumper * (kSegmentSize.y + kSegmentGap);
            engine::GameObject& segment =
                Box(column, "Segment" + std::to_string(s), {0.5f, 0.5f}, kSegmentSize, {0.0f, y}).gameObject();
            Paint(segment, kSegmentColours[static_cast<std::size_t>(s)], 6.0f);
            segment.SetActive(false);
        }
    }
}

}  // namespace

engine::GameObject& SensorPanel::Build(engine::GameObject& gameScreen) {
    engine::GameObject& panel = Box(gameScreen, "SensorPanel", {0.07f, 0.465f}, kPanelSize).gameObject();
    Paint(panel, LevelKit::kPanel, LevelKit::kCorner);
    Group(panel, "frontSensor", 1.0f);
    Group(panel, "rearSensor", -1.0f);
    // The car between the two fans, nose up, after the groups so the groups stay children 0 and 1.
    engine::GameObject& car = Box(panel, "SensorCar", {0.5f, 0.5f}, kCarSize).gameObject();
    Paint(car, Palette::panelLight, 22.0f);
    Paint(Box(car, "SensorCarGlass", {0.5f, 0.6f}, {kCarSize.x - 24.0f, kCarSize.y * 0.3f}).gameObject(),
          Palette::glass, 10.0f);
    return panel;
}
