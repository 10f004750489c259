#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// The pointer dragging this object moved.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
