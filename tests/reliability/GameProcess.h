#pragma once

#include <functional>
#include <string>
#include <vector>

// The parkline program run as a player's shell runs it, with what it printed.
struct GameResult {
    int exitCode = -1;  ///< 128 + signal when it was killed
    std::string out, err;
};

/// `inChild` runs in the child just before the program starts (limits, signals).
GameResult RunGame(const std::vector<std::string>& args, const std::function<void()>& inChild = {});
