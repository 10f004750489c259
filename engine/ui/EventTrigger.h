#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiEvent.h"

#include <type_traits>

namespace engine {

/// Pointer events of its object as listener lists, so a component elsewhere can bind to them: a
/// pedal's press and release, the steering wheel's press, drag and release on its picture, a drag
/// area of the camera. Only the lists that have listeners claim the event, so a trigger that
/// listens to presses alone does not take drags from the list it sits in.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    UiEvent<PointerEventData&> onPointerDown;
    UiEvent<PointerEventData&> onPointerUp;
    UiEvent<PointerEventData&> onPointerClick;
    UiEvent<PointerEventData&> onBeginDrag;
    UiEvent<PointerEventData&> onDrag;
    UiEvent<PointerEventData&> onEndDrag;
    UiEvent<PointerEventData&> onPointerEnter;
    UiEvent<PointerEventData&> onPointerExit;

    /// Whether the event of handler interface I has listeners (the event system asks before it
    /// routes an event here).
    template <class I>
    bool Claims() const {
        if constexpr (std::is_same_v<I, IPointerDownHandler>) return onPointerDown.listenerCount() > 0;
        else if constexpr (std::is_same_v<I, IPointerUpHandler>) return onPointerUp.listenerCount() > 0;
        else if constexpr (std::is_same_v<I, IPointerClickHandler>) return onPointerClick.listenerCount() > 0;
        else if constexpr (std::is_same_v<I, IBeginDragHandler>) return onBeginDrag.listenerCount() > 0;
        else if constexpr (std::is_same_v<I, IDragHandler>) return onDrag.listenerCount() > 0;
        else if constexpr (std::is_same_v<I, IEndDragHandler>) return onEndDrag.listenerCount() > 0;
        else if constexpr (std::is_same_v<I, IPointerEnterHandler>) return onPointerEnter.listenerCount() > 0;
        else if constexpr (std::is_same_v<I, IPointerExitHandler>) return onPointerExit.listenerCount() > 0;
        else return false;
    }

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
};

}  // namespace engine
