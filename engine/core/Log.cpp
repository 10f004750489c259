/*
 * Keeps the latest log lines in one mutex-guarded ring and echoes them to stderr. Log::Write
 * prints and stores under a single lock, so the echo and the ring have the same order. Readers
 * take that lock too and return copies, which stay valid after later writes or a Clear.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct Ring {
    std::mutex mutex;
    std::vector<Log::Entry> entries;  // grows to kCapacity, then wraps at `next`
    std::size_t next = 0;
    bool echo = true;
};

// Built on first use, so logging works even from another file's static initialiser; C++ makes that
// first construction thread-safe.
Ring& TheRing() {
    static Ring ring;
    return ring;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

// Visits the kept entries oldest first; the caller holds the lock.
template <class F>
void ForEachOldestFirst(const Ring& ring, F&& fn) {
    // Until the ring is full, index 0 is the oldest; after that `next`, the slot about to be
    // overwritten, is. With 1000 entries and next = 3 the visit runs 3..999, then 0..2. With no
    // entries the loop body, and so the modulo by zero, is not reached.
    const std::size_t n = ring.entries.size();
    const std::size_t start = n < Log::kCapacity ? 0 : ring.next;
    for (std::size_t i = 0; i < n; ++i) fn(ring.entries[(start + i) % n]);
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    // The explicit length is needed because a string_view need not end in NUL.
    if (ring.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (ring.entries.size() < kCapacity) {
        ring.entries.push_back({level, std::string(text)});
        // The 1000th push gives 1000 % 1000 = 0, so the first overwrite hits the oldest entry.
        ring.next = ring.entries.size() % kCapacity;
    } else {
        ring.entries[ring.next] = {level, std::string(text)};
        ring.next = (ring.next + 1) % kCapacity;
    }
}

void Log::SetEcho(bool echo) {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    ring.echo = echo;
}

bool Log::echo() {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    return ring.echo;
}

std::vector<std::string> Log::Lines() {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    std::vector<std::string> lines;
    lines.reserve(ring.entries.size());
    ForEachOldestFirst(ring, [&](const Entry& e) { lines.push_back(e.text); });
    return lines;
}

std::vector<Log::Entry> Log::Entries() {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    std::vector<Entry> entries;
    entries.reserve(ring.entries.size());
    ForEachOldestFirst(ring, [&](const Entry& e) { entries.push_back(e); });
    return entries;
}

bool Log::Contains(std::string_view text) {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    for (const Entry& e : ring.entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    ring.entries.clear();
    ring.next = 0;
}

}  // namespace engine
