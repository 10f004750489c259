#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

/// dynamic_cast<T*> of components, remembered per exact type.
///
/// The interface asks every object for its Graphics every frame, the contact events ask for
/// Behaviours, and libstdc++'s dynamic_cast compares type names with strcmp at each step of the
/// hierarchy: a few hundred instructions a call, tens of thousands of calls a second. What the
/// cast gives depends only on the object's exact type (no component class uses virtual
/// inheritance, so the T part sits at the same offset in every object of one type), so the
/// answer is looked up by the address of its type_info; the first object of each type pays
/// for the real cast. A type seen in two type_info objects (one per shared library) just gets
/// two entries. One table per thread, so no locking: the audio and web request threads never
/// cast components, but a test may.
template <class T>
class ComponentCast {
public:
    static T* Cast(Component* component) {
        if (component == nullptr) return nullptr;
        const std::type_info* type = &typeid(*component);
        Table& table = table_;
        std::size_t slot = SlotOf(type);
        for (std::size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
            Entry& e = table.entries[slot];
            if (e.type == type) {
                return e.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + e.offset) : nullptr;
            }
            if (e.type == nullptr) {
                T* cast = dynamic_cast<T*>(component);
                // Full tables keep working, uncached: there are far fewer component types.
                if (table.used + 1 < kSlots) {
                    e.type = type;
                    e.isT = cast != nullptr;
                    e.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0;
                    ++table.used;
                }
                return cast;
            }
        }
        return dynamic_cast<T*>(component);
    }

private:
    static constexpr std::size_t kSlots = 64;  // a power of two

    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool isT = false;
    };
    struct Table {
        Entry entries[kSlots];
        std::size_t used = 0;
    };

    static std::size_t SlotOf(const std::type_info* type) {
        // type_info objects are at least 8-byte aligned; mix the bits above that.
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 3) ^ (bits >> 9)) & (kSlots - 1);
    }

    static inline thread_local Table table_{};
};

}  // namespace engine
