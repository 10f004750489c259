#include "game/services/FPSDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

void FPSDisplay::Start() { fps(); }

void FPSDisplay::fps() {
    deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * kSmoothing;
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = Format(deltaTime);
    Invoke([this] { fps(); }, kInterval);
}

std::string FPSDisplay::Format(float frameSeconds) {
    // Before the first real frame time there is no rate to show; 0 rather than a division by zero.
    const double rate = frameSeconds > 0.0f ? 1.0 / frameSeconds : 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", std::round(frameSeconds * 10000.0) / 10.0,
                  std::round(rate));
    return buffer;
}
