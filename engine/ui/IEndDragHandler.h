#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// The pointer dragging this object was lifted.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
