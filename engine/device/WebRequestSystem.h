#pragma once

#include "engine/core/RuntimeSystem.h"

namespace engine {

/// Hands the outcomes of finished web requests to the main thread at the start of every frame.
class WebRequestSystem : public RuntimeSystem {
public:
    void BeginFrame() override;
};

} // namespace engine
