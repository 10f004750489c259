#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class DriftCamera;

// A class-wide notification of the chase camera ("the interior view is on / off"). Listeners
// (the side mirrors) plug in with an owner and leave with the same owner, so one listener going
// away never unplugs another. Raising with nobody listening does nothing.
class DriftCameraEvent {
public:
    using Handler = std::function<void(DriftCamera& sender)>;

    void Subscribe(const void* owner, Handler handler);
    /// Removes every handler `owner` added.
    void Unsubscribe(const void* owner);
    /// Calls the handlers in the order they were added. A handler may subscribe or unsubscribe
    /// while this runs; the change applies from the next raise.
    void Raise(DriftCamera& sender) const;
    std::size_t handlerCount() const { return handlers_.size(); }
    /// Drops every handler (tests, between runs).
    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        const void* owner = nullptr;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};
