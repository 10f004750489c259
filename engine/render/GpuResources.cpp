/*
 * Hands out ids and queues the released ones while at least one backend runs; when the last
 * backend stops, ids still waiting are dropped.
 */
#include "engine/render/GpuResources.h"

#include <utility>

namespace engine {

uint64_t GpuResources::NextId() { return next_++; }

void GpuResources::Released(uint64_t id) {
    if (backends_ > 0) released_.push_back(id);
}

// The exchange empties the queue, so a released id is handed over once.
std::vector<uint64_t> GpuResources::TakeReleased() { return std::exchange(released_, {}); }

void GpuResources::BackendStarted() { ++backends_; }

void GpuResources::BackendStopped() {
    if (--backends_ <= 0) {
        backends_ = 0;
        released_.clear();
    }
}

}  // namespace engine
