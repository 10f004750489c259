#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Ids of CPU-side objects that a GL backend mirrors on the GPU (meshes, render textures, atlas
/// pages). Such an object can die anywhere — a scene teardown, a template dropped mid-frame — while
/// GL objects may only be deleted with the context current; so the object reports its id here and
/// the backend deletes the GPU copy at the start of its next frame.
class GpuResources {
public:
    static uint64_t NextId();
    /// Called from destructors. Only queued while a backend mirrors resources, so a headless run
    /// does not collect ids nobody will read.
    static void Released(uint64_t id);
    static std::vector<uint64_t> TakeReleased();

    /// A GL backend announces itself for its lifetime (nesting counts).
    static void BackendStarted();
    static void BackendStopped();

private:
    static inline uint64_t next_ = 1;
    static inline int backends_ = 0;
    static inline std::vector<uint64_t> released_;
};

}  // namespace engine
