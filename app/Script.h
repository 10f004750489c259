#pragma once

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
};
