/*
 * Turns a script's text into a list of commands, or into one message about the first line that
 * does not fit. Load reads the file and hands its text to Parse, which looks up each line's verb
 * in a fixed table, splits the rest as that entry says, checks the word count and then lets
 * CheckWords look at the words themselves. Number and WholeNumber are shared with the runner, so a
 * word accepted here reads to the same value when the command is played.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// How many words follow each verb; the last word of a verb with `restIsText` takes the rest of
// the line (a pref's string value, a text to type).
struct VerbShape {
    int minWords;
    int maxWords;
    bool restIsText;
};

// The parser's only list of verbs: a new one needs an entry here and a branch in
// ScriptRunner::Execute. Built once and kept, so the iterator Parse takes from it stays good.
const std::map<std::string, VerbShape>& Shapes() {
    static const std::map<std::string, VerbShape> shapes = {
        {"wait", {1, 1, false}},     {"frames", {1, 1, false}},   {"key", {2, 2, false}},
        {"click", {1, 1, false}},    {"press", {1, 1, false}},    {"release", {1, 1, false}},
        {"drag", {3, 3, false}},     {"slider", {2, 2, false}},   {"type", {2, 2, true}},
        {"autopilot", {1, 1, false}}, {"screenshot", {1, 1, false}}, {"trace", {1, 1, false}},
        {"expect", {2, 3, true}},    {"set", {4, 4, true}},       {"quit", {0, 0, false}},
    };
    return shapes;
}

bool IsNumber(const std::string& word) { return Script::Number(word).has_value(); }

// Splits off up to `count` words; with `restIsText` the last one is the rest of the line.
std::vector<std::string> Split(const std::string& text, int count, bool restIsText) {
    std::vector<std::string> words;
    size_t i = 0;
    // Without restIsText, count sets no limit: surplus words are split off too, so that Parse can
    // report them.
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        // For `type`, count is 2: "Menu/Name  hello  world " gives "Menu/Name" and "hello  world".
        // Spaces inside the text stay, those around it go.
        if (restIsText && static_cast<int>(words.size()) == count - 1) {
            size_t end = text.find_last_not_of(' ');
            words.push_back(text.substr(i, end - i + 1));
            break;
        }
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

// Returns an empty string when the words fit. It indexes them unchecked, so Parse must have
// compared their number with the table first.
std::string CheckWords(const ScriptCommand& c) {
    const auto& w = c.words;
    if ((c.verb == "wait" || c.verb == "frames") && !IsNumber(w[0])) return c.verb + " needs a number";
    if (c.verb == "wait" && !(*Script::Number(w[0]) >= 0 && *Script::Number(w[0]) <= Script::kMaxWait))
        return "wait needs 0 or more seconds (at most 86400)";
    // Fractions pass: "frames 2.5" is accepted and the runner rounds it to 3.
    if (c.verb == "frames" && !(*Script::Number(w[0]) >= 0 && *Script::Number(w[0]) <= Script::kMaxFrames))
        return "frames needs 0 or more frames (at most 5184000)";
    if (c.verb == "key" && w[0] != "down" && w[0] != "up" && w[0] != "tap")
        return "key needs down, up or tap, then a key name";
    if (c.verb == "drag" && (!IsNumber(w[1]) || !IsNumber(w[2]))) return "drag needs PATH DX DY";
    if (c.verb == "slider" && !IsNumber(w[1])) return "slider needs PATH VALUE";
    if (c.verb == "autopilot" && w[0] != "on" && w[0] != "off") return "autopilot needs on or off";
    if (c.verb == "set") {
        if (w[0] != "pref") return "set knows only: set pref KEY int|float|string VALUE";
        if (w[2] != "int" && w[2] != "float" && w[2] != "string")
            return "set pref needs a kind: int, float or string";
        if (w[2] != "string" && !IsNumber(w[3])) return "set pref " + w[2] + " needs a number";
        // The test above takes any finite float, so "1.5" and "3000000000" get this far; neither
        // fits a 32-bit integer.
        if (w[2] == "int" && !Script::WholeNumber(w[3]))
            return "set pref int needs a whole number from -2147483648 to 2147483647";
    }
    if (c.verb == "expect") {
        const std::string& what = w[0];
        if (what == "scene") {
            if (w.size() != 2) return "expect scene needs one scene name";
        } else if (what == "pref" || what == "active" || what == "text") {
            // The table lets two words through for the sake of `scene`; "expect pref KEY" is
            // caught here.
            if (w.size() != 3) return "expect " + what + " needs two more words";
            if (what == "active" && w[2] != "true" && w[2] != "false")
                return "expect active needs PATH true|false";
        } else {
            return "expect knows: pref, active, text, scene";
        }
    }
    return {};
}

}  // namespace

Script::Result Script::Parse(const std::string& text) {
    Result result;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    // One bad line voids the script: the commands gathered so far are dropped, so none of them can
    // be played.
    auto fail = [&](const std::string& message) {
        result.ok = false;
        result.error = "line " + std::to_string(lineNumber) + ": " + message;
        result.commands.clear();
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        // Turning '\r' into a space lets Windows line ends fall away with the trailing spaces.
        for (char& ch : raw)
            if (ch == '\t' || ch == '\r') ch = ' ';
        const size_t first = raw.find_first_not_of(' ');
        if (first == std::string::npos || raw[first] == '#') continue;
        const std::string line = raw.substr(first);
        const std::string verb = line.substr(0, line.find(' '));
        auto shape = Shapes().find(verb);
        if (shape == Shapes().end()) return fail("unknown command \"" + verb + "\"");
        ScriptCommand command{lineNumber, verb, {}};
        const std::string rest = verb.size() < line.size() ? line.substr(verb.size()) : std::string();
        // "expect pref KEY VALUE" and "expect text PATH TEXT" end in a text; "expect scene NAME" too.
        int count = shape->second.maxWords;
        if (verb == "expect") {
            // The first word sets the split: "expect scene Level 2" must give "scene" and "Level
            // 2", not three words.
            const auto head = Split(rest, 1, false);
            count = !head.empty() && head[0] == "scene" ? 2 : 3;
        }
        command.words = Split(rest, count, shape->second.restIsText);
        const int n = static_cast<int>(command.words.size());
        if (n < shape->second.minWords || n > shape->second.maxWords)
            return fail(verb + " takes " + std::to_string(shape->second.minWords) +
                        (shape->second.maxWords != shape->second.minWords
                             ? " to " + std::to_string(shape->second.maxWords)
                             : std::string()) +
                        " word(s), found " + std::to_string(n));
        if (std::string problem = CheckWords(command); !problem.empty()) return fail(problem);
        result.commands.push_back(std::move(command));
    }
    return result;
}

// The whole word must be used up, so "1.5s" and an empty word give nothing. "inf" and "nan" do
// parse and are turned away by isfinite.
std::optional<float> Script::Number(const std::string& word) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    // from_chars, unlike stof, neither throws on "1e-50" nor reads a locale's comma.
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> Script::WholeNumber(const std::string& word) {
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A file that cannot be opened gives an error without a line number. An empty one is a valid
// script with no commands.
Script::Result Script::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Result result;
        result.ok = false;
        result.error = "cannot read the script " + path;
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}
