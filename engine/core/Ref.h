#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/core/ObjectRegistry.h"

#include <cassert>
#include <cstddef>
#include <type_traits>

namespace engine {

class Object;

/// A weak handle to an Object (a GameObject or a component). It tests false once its target is
/// destroyed — at the end of the frame in which Destroy was called, not at the call — and a Ref to
/// a component goes false with the component's GameObject. Anything kept across frames is a Ref,
/// looked up at use; static `instance` fields of game classes are Refs.
///
/// Comparison follows the targets: two Refs whose targets are gone compare equal, and equal to an
/// empty Ref ("an object that no longer exists compares as empty").
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = ObjectRegistry::HandleOf(*target);
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        // The handle was taken from a T; a matching generation means it is still that T.
        return static_cast<T*>(ObjectRegistry::Resolve(handle_));
    }
    T* operator->() const {
        T* target = get();
        assert(target && "Ref: the object was destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { handle_ = {}; }
    ObjectHandle handle() const { return handle_; }

    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* target) const { return get() == target; }

private:
    ObjectHandle handle_;
};

}  // namespace engine
