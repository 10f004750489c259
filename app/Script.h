#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A --script file: one command a line, words separated by spaces, '#' starts a comment line.
// Parsing checks only the shape of each line (known verb, number of words, numbers where numbers
// belong); what a command finds in the game is checked when it runs.
struct ScriptCommand {
    int line = 0;                    ///< 1-based line in the file, for messages
    std::string verb;                ///< "wait", "key", "expect", ...
    std::vector<std::string> words;  ///< the words after the verb; a trailing text stays one word
};

class Script {
public:
    struct Result {
        bool ok = true;
        std::string error;  ///< "line 3: ..." when not ok
        std::vector<ScriptCommand> commands;
    };

    static Result Parse(const std::string& text);
    static Result Load(const std::string& path);

    /// A finite number written in full ("1.5", "-2", "1e3"); nothing for "nan", "inf", "1e400",
    /// trailing text. The runner reads every number through this, as Parse checked it.
    static std::optional<float> Number(const std::string& word);
    /// A whole number that fits an int ("12", "-3"); nothing for "1.5" or "3000000000".
    static std::optional<std::int32_t> WholeNumber(const std::string& word);

    // Longer runs are typing slips ("wait 1e9"): a day of game time and its frames at 60 a second.
    static constexpr float kMaxWait = 86400.0f;      ///< s
    static constexpr float kMaxFrames = 5184000.0f;  ///< frames
};
