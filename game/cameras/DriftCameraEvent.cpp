#include "game/cameras/DriftCameraEvent.h"

#include <algorithm>

void DriftCameraEvent::Subscribe(const void* owner, Handler handler) {
    if (handler) handlers_.push_back({owner, std::move(handler)});
}

void DriftCameraEvent::Unsubscribe(const void* owner) {
    std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
}

void DriftCameraEvent::Raise(DriftCamera& sender) const {
    // A copy: a handler that unsubscribes would otherwise pull the list from under this loop.
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) e.handler(sender);
}
