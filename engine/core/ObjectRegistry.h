#pragma once

#include "engine/core/ObjectHandle.h"

#include <cstddef>
#include <vector>

namespace engine {

class Object;

/// The slot table behind Ref<T>: every Object takes a slot when constructed and gives it back
/// (moving the slot's generation on) when destroyed. Lookups are an index and a compare.
class ObjectRegistry {
public:
    static ObjectHandle Add(Object* object);
    /// The handle of a live object (lets Ref.h stay free of Object.h).
    static ObjectHandle HandleOf(const Object& object);
    static void Remove(ObjectHandle handle);

    static Object* Resolve(ObjectHandle handle) {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

    /// Objects currently alive (tests use it to prove teardown left nothing behind).
    static std::size_t liveCount() { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };

    static inline std::vector<Slot> slots_;  // slot 0 stays empty
    static inline std::vector<uint32_t> free_;
    static inline std::size_t live_ = 0;
};

}  // namespace engine
