#pragma once

namespace engine {
class GameObject;
}

// The parking-sensor panel of the level screen, "SensorPanel", as the vehicle's ParkSensorManager
// reads it: child 0 the front group, child 1 the rear group; each group four columns in the order
// left outer, left inner, right outer, right inner; each column four segments, children 0 (the
// farthest zone) to 3 (the nearest). Drawn as a car seen from above with the segments fanning out
// from its bumpers, green far to red near; the segments are hidden until a zone lights them.
class SensorPanel {
public:
    static engine::GameObject& Build(engine::GameObject& gameScreen);

    static constexpr int kColumns = 4;
    static constexpr int kSegments = 4;
};
