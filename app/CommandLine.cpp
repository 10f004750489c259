/*
 * Turns the argument list into CommandLine fields in one pass from left to right and supplies the
 * help text that goes with it. An option that takes a value consumes the next argument through a
 * small local helper, and numbers must also pass ParseNumber and a range check. The first argument
 * that does not fit ends the pass with a message. Fields set before that point stay set in the
 * caller's object, so the result's ok flag has to be read first. When an option is repeated, the
 * later one wins.
 */
#include "app/CommandLine.h"

#include "engine/app/ApplicationSettings.h"

#include <charconv>

namespace {

// Succeeds only when the whole text is one number that fits T: "12x" stops at the x, so ptr is not
// end, and an empty text or an overflow sets ec. from_chars skips no spaces and takes no plus
// sign, so " 5" and "+5" fail too.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Expects the arguments without the program name, since index 0 is already read as an option.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
    auto fail = [](std::string message) { return Result{false, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Captures i by reference, so taking a value also moves the loop past it. On false neither
        // i nor the target changes.
        auto value = [&](std::string& into) {
            // "--prefs --headless" is a forgotten path, not a store file named "--headless".
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
            into = args[++i];
            return true;
        };
        // Holds text that must be checked or converted before it may reach out.
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--dump-prefs") {
            out.dumpPrefs = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--dev") {
            out.dev = true;
        } else if (arg == "--prefs") {
            if (!value(out.prefsPath)) return fail("--prefs needs a file path");
        } else if (arg == "--script") {
            if (!value(out.script)) return fail("--script needs a file path");
        } else if (arg == "--record-audio") {
            if (!value(out.recordAudio)) return fail("--record-audio needs a WAV file path");
        } else if (arg == "--scene") {
            if (!value(out.scene)) return fail("--scene needs a scene name");
        } else if (arg == "--frames") {
            int n = 0;
            // A single dash is not refused as a value, so "-5" arrives here as -5 and needs the
            // range check. 0 is accepted.
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames (0 or more)");
            out.frames = n;
        } else if (arg == "--seed") {
            uint32_t n = 0;
            // The unsigned type does the range check: from_chars rejects "-1" as well as
            // 4294967296.
            if (!value(v) || !ParseNumber(v, n)) return fail("--seed needs a whole number from 0 to 4294967295");
            out.seed = n;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--bonus") {
            out.bonus = true;
        } else if (arg == "--autopilot") {
            out.autopilot = true;
        } else if (arg == "--check-levels") {
            // The names that follow, up to the next option; none means all levels.
            std::vector<std::string> names;
            // For "--check-levels Level3 Level7 --dev" this takes two names and leaves i on
            // Level7, so the outer loop goes on with --dev.
            while (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0)
                names.push_back(args[++i]);
            // Assigned even when no name followed: a present but empty list means all levels, an
            // absent one means no check was asked for.
            out.checkLevels = std::move(names);
        } else if (arg == "--size") {
            int w = 0, h = 0;
            if (!value(v) || !engine::ApplicationSettings::ParseSize(v, w, h))
                return fail("--size needs WIDTHxHEIGHT in pixels, e.g. 1280x720");
            out.width = w;
            out.height = h;
        } else if (arg == "--quality") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n > 2) return fail("--quality needs 0, 1 or 2");
            out.quality = n;
        } else if (arg == "--game-mode") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n > 2)
                return fail("--game-mode needs 0 (season), 1 (hell season) or 2 (rush)");
            out.gameMode = n;
        } else if (arg == "--lang") {
            // The comparison is exact, so "eng" is refused.
            if (!value(v) || (v != "Tr" && v != "Eng" && v != "Ru" && v != "Pt"))
                return fail("--lang needs one of Tr, Eng, Ru, Pt");
            out.lang = v;
        } else {
            return fail("unknown argument: " + arg);
        }
    }
    // A default Result has ok set to true and no error text.
    return {};
}

std::string CommandLine::Usage() {
    // The defaults shown here are plain text. A changed default, such as the MainMenu scene in the
    // struct, has to be changed here as well.
    return "usage: parkline [options]\n"
           "  --headless          no window, silent audio; simulated time at 1/60 s a frame\n"
           "  --prefs PATH        the preference store file\n"
           "                      (default $XDG_DATA_HOME/parkline/prefs.sqlite)\n"
           "  --scene NAME        the scene to start in (default MainMenu)\n"
           "  --frames N          run N frames, then quit\n"
           "  --script FILE       play a script of player actions and checks (see the README)\n"
           "  --record-audio FILE record everything the run plays into a 44.1 kHz WAV file (written\n"
           "                      at exit); with --headless or --script it follows simulated time\n"
           "  --seed N            seed of the game's random source\n"
           "  --lang Tr|Eng|Ru|Pt the interface language, instead of the system language\n"
           "  --fullscreen        the window covers the screen\n"
           "  --size WxH          the window size in pixels (default 1280x720)\n"
           "  --quality 0|1|2     the picture quality level (shadows, detail)\n"
           "  --game-mode 0|1|2   a level started with --scene plays as season (0), hell season (1)\n"
           "                      or rush (2)\n"
           "  --bonus             a level started with --scene is a bonus level\n"
           "  --autopilot         the autopilot drives every level that is started (a demo)\n"
           "  --check-levels [NAME...]\n"
           "                      drive each level (default: all) headless with the autopilot and\n"
           "                      report solved or not, time, crashes and stars; exit 1 if any is\n"
           "                      unsolved\n"
           "  --dev               turn on the developer keys\n"
           "  --dump-prefs        print the preference store as JSON and exit\n"
           "  --help              this list\n";
}
