#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// The mouse wheel turned over the object; the notches are in eventData.delta.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
