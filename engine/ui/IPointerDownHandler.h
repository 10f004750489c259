#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// A pointer went down on the object (or on a child without a handler of its own).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
