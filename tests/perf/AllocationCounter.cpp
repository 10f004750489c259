/*
 * Replaces the program's operator new and delete so that allocations can be counted between Start
 * and Stop. The operator new forms lead to Allocate or AllocateAligned, which call Count before
 * taking memory from the C heap. Count does nothing until Start sets the shared `counting` flag,
 * and it can also print call stacks while the trace budget lasts.
 */
#include "tests/perf/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
long traceBudget = 0;           // stacks still to print
// Set while this thread prints a stack: an allocation made by the tracing itself is still counted
// but does not start another trace.
thread_local bool tracing = false;

void Count() {
    if (!counting.load(std::memory_order_relaxed)) return;
    const long n = allocations.fetch_add(1, std::memory_order_relaxed);
    // `n` is the count before this allocation, so a budget of 2 prints for n = 0 and 1, and a
    // budget of 0 prints nothing.
    if (n >= traceBudget || tracing) return;
    tracing = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static constexpr char kHeader[] = "--- allocation while counting\n";
    (void)!write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);  // writes without allocating
    tracing = false;
}

void* Allocate(std::size_t size) {
    Count();
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count();
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16
    // become 35 / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace perftest {

void AllocationCounter::Start() {
    traceBudget = 0;
    if (const char* trace = std::getenv("PARKLINE_TRACE_ALLOCATIONS")) {
        traceBudget = std::atol(trace);
        // The first backtrace loads the unwinder, which allocates: not while counting.
        void* frame[1];
        (void)backtrace(frame, 1);
    }
    // Reset after the warm-up backtrace and before counting is switched on, so each Start begins
    // from zero.
    allocations = 0;
    counting = true;
}

long AllocationCounter::Stop() {
    counting = false;
    return allocations.load();
}

}  // namespace perftest

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// free accepts blocks from both malloc and aligned_alloc, so the delete forms need neither size
// nor alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
