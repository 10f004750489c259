#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// The pointer left the object and its children (or was lifted, for a finger).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
