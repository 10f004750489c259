// The --script language: any text is either refused with a line number or read into commands
// whose numbers the runner can use as they are.
#include "FuzzChecks.h"

#include "app/Script.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Script::Result result = Script::Parse(std::string(fuzz::Text(data, size)));
    if (!result.ok) {
        fuzz::Check(result.error.rfind("line ", 0) == 0, "a refusal does not name its line");
        fuzz::Check(result.commands.empty(), "a refused script kept commands");
        return 0;
    }
    for (const ScriptCommand& c : result.commands) {
        fuzz::Check(!c.verb.empty() && c.line > 0, "a command without verb or line");
        if (c.verb == "wait" || c.verb == "frames") {
            const auto n = Script::Number(c.words.at(0));
            const float most = c.verb == "wait" ? Script::kMaxWait : Script::kMaxFrames;
            fuzz::Check(n && std::isfinite(*n) && *n >= 0 && *n <= most, "an unusable count");
        }
        if (c.verb == "set" && c.words.at(2) == "int")
            fuzz::Check(Script::WholeNumber(c.words.at(3)).has_value(), "an int pref that is not an int");
    }
    return 0;
}
