#pragma once

#include <algorithm>

#include <vector>

namespace engine {

/// The objects of one class that exist now, in creation order, for code that visits all of them
/// every frame (the renderer's cameras, lights and renderers) without walking the scenes. The
/// class holds an `InstanceList<T>::Entry` member made with `this`: the entry lists the object
/// for exactly as long as it exists. Main thread only, like the scenes.
template <class T>
class InstanceList {
public:
    class Entry {
    public:
        explicit Entry(T* object) : object_(object) { Items().push_back(object); }
        ~Entry() {
            auto& items = Items();
            items.erase(std::remove(items.begin(), items.end(), object_), items.end());
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        T* object_;
    };

    static const std::vector<T*>& all() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
