#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// Pressed and released over the same object, with no drag taken by another object in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
