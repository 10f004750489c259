/*
 * Drains finished requests once per frame, so their completions run here.
 */
#include "engine/device/WebRequestSystem.h"

#include "engine/device/WebRequest.h"

namespace engine {

void WebRequestSystem::BeginFrame() { WebRequest::DeliverFinished(); }

} // namespace engine
