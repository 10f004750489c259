#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Where the camera rigs read their named input axes ("Mouse X", "Mouse Y"). By default the
/// platform's own axes (Input::GetAxis); a game may put another source in its place (touch
/// drags on a phone) and take it out again. Main thread only, like the frame loop.
class AxisInput {
public:
    using Source = std::function<float(std::string_view axisName)>;

    static float Get(std::string_view axisName);
    /// An empty source puts the platform's axes back.
    static void SetSource(Source source);
    static void ResetSource() { SetSource(nullptr); }
    static bool hasCustomSource();

    /// The platform's value of an axis, whatever source is installed (a replacement that has no
    /// touch to report falls back on it).
    static float Platform(std::string_view axisName);
};

}  // namespace engine
