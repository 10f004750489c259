#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = int;

/// A list of listeners that a widget calls (a button's onClick, a slider's onValueChanged).
/// Listeners are added and removed at run time; AddListener returns an id for RemoveListener.
///
/// During Invoke: a listener added is first called by the next Invoke; a listener removed (or all
/// of them, RemoveAllListeners) is not called any more, also later in the same Invoke — a handler
/// that takes another handler off the button means it. Invoke may nest (a handler that changes
/// the value that raised it).
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), false}));
        return id;
    }

    /// False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->id == id && !entries_[i]->removed) {
                Drop(i);
                return true;
            }
        return false;
    }

    void RemoveAllListeners() {
        for (std::size_t i = entries_.size(); i-- > 0;) Drop(i);
    }

    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += !e->removed;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        // Entries are shared: a listener may add listeners (reallocating the list) while it runs.
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
            const std::shared_ptr<Entry> entry = entries_[i];
            if (!entry->removed) entry->fn(args...);
        }
        if (--depth_ == 0) Sweep();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool removed;
    };

    void Drop(std::size_t i) {
        entries_[i]->removed = true;
        // While invoking, indices must hold; the removed entries go once the outermost call ends.
        if (depth_ == 0) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    void Sweep() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
