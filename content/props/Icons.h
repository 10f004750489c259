#pragma once

#include <array>
#include <string_view>

// The level controls' pictures, drawn procedurally into the shared sprite atlas: white shapes on
// a clear ground, so an Image's colour tints them like the captions they stand for.
class Icons {
public:
    static constexpr std::string_view kCamera = "icon/camera";
    static constexpr std::string_view kSteeringWheel = "icon/steeringWheel";
    static constexpr std::string_view kPause = "icon/pause";
    static constexpr std::string_view kArrowLeft = "icon/arrowLeft";
    static constexpr std::string_view kArrowRight = "icon/arrowRight";
    static constexpr std::string_view kGasPedal = "icon/gasPedal";
    static constexpr std::string_view kBrakePedal = "icon/brakePedal";
    static constexpr std::array<std::string_view, 7> kAll{kCamera,    kSteeringWheel, kPause,    kArrowLeft,
                                                          kArrowRight, kGasPedal,     kBrakePedal};

    static constexpr int kSize = 128;  ///< px per side; drawn at up to 200 units on a 1080-line screen

    /// Registers every icon of kAll (again: a second call redraws them in place).
    static void Register();
};
