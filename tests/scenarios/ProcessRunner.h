#pragma once

#include <string>
#include <vector>

// Runs the parkline program as a player's shell would and keeps what it printed.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProcessResult RunParkline(const std::vector<std::string>& args);
