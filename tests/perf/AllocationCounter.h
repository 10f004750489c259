#pragma once

namespace perftest {

/// Counts the calls of operator new (every form) made between Start and Stop, on any thread. The
/// program's operator new goes through the counter (AllocationCounter.cpp replaces it), so a test
/// sees every allocation of the code it runs, the standard library's included.
///
/// PARKLINE_TRACE_ALLOCATIONS=N prints the call stack of the first N allocations counted to
/// stderr, as raw addresses (`addr2line -f -C -e test_perf ADDRESS` names them): it finds what a
/// new allocation in a frame is without a debugger.
class AllocationCounter {
public:
    static void Start();
    /// The allocations since Start.
    static long Stop();
};

}  // namespace perftest
