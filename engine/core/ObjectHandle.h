#pragma once

#include <cstdint>

namespace engine {

/// Slot index + generation of a live Object. Index 0 is "no object"; a slot's generation moves on
/// when its object is destroyed, so an old handle can never reach the slot's next tenant.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

}  // namespace engine
