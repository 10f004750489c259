#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// The press moved past the drag threshold; drags of this press come here from now on.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
