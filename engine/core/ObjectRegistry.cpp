#include "engine/core/ObjectRegistry.h"

#include "engine/core/Object.h"

#include <cassert>

namespace engine {

ObjectHandle ObjectRegistry::Add(Object* object) {
    if (slots_.empty()) slots_.emplace_back();  // index 0 means "no object"
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({nullptr, 1});
    }
    slots_[index].object = object;
    ++live_;
    return {index, slots_[index].generation};
}

ObjectHandle ObjectRegistry::HandleOf(const Object& object) { return object.handle(); }

void ObjectRegistry::Remove(ObjectHandle handle) {
    assert(Resolve(handle) != nullptr && "ObjectRegistry: slot released twice");
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    // Generation 0 would be taken for "never valid"; skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
    --live_;
}

}  // namespace engine
