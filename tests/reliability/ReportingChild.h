#pragma once

#include <functional>
#include <string>

// A forked copy of the test whose preference store reports its writes (PARKLINE_ACK_FD) into a
// pipe the test reads: the way to watch a store die without dying with it.
struct ChildRun {
    int status = 0;      ///< as waitpid reports it
    std::string report;  ///< every byte the store reported
};

/// Runs `body` in a child process and ends it with `body`'s result; waits for it.
ChildRun RunReportingChild(const std::function<int()>& body);
