/*
 * Sends reads of named axes to an installed callback when there is one, and to the platform's axes
 * otherwise.
 */
#include "engine/rig/AxisInput.h"

#include "engine/input/Input.h"

#include <utility>

namespace engine {

namespace {

AxisInput::Source& Installed() {
    // Constructed on first use, so it is ready even for calls made during static initialisation.
    static AxisInput::Source source;
    return source;
}

}  // namespace

float AxisInput::Get(std::string_view axisName) {
    const Source& source = Installed();
    return source ? source(axisName) : Platform(axisName);
}

void AxisInput::SetSource(Source source) { Installed() = std::move(source); }

bool AxisInput::hasCustomSource() { return static_cast<bool>(Installed()); }

float AxisInput::Platform(std::string_view axisName) { return Input::GetAxis(axisName); }

}  // namespace engine
