/*
 * Parses the arguments and runs the session, whose result becomes the exit code; bad arguments
 * print the error and usage to stderr and give 2, help gives 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    auto parsed = CommandLine::Parse(args, options);
    if (!parsed.ok) {
        std::fprintf(stderr, "parkline: %s\n\n%s", parsed.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return GameSession::Run(options);
}
