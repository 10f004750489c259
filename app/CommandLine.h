#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options of the parkline command. Parse() never exits: it reports what was wrong so main() can
// print the usage and leave with status 2.
struct CommandLine {
    bool headless = false;
    bool dumpPrefs = false;
    bool help = false;
    bool dev = false;
    std::string prefsPath;           ///< empty: the default store path
    std::string scene = "MainMenu";
    std::optional<int> frames;       ///< headless: frames to run before quitting
    std::optional<uint32_t> seed;
    std::string lang;                ///< "", "Tr", "Eng", "Ru" or "Pt"
    std::string script;              ///< a --script file to play, headless
    std::string recordAudio;         ///< --record-audio: a WAV file of everything the run plays
    bool fullscreen = false;
    std::optional<int> width, height;  ///< --size WxH, px
    std::optional<int> quality;        ///< --quality 0..2
    /// Hand-off of a level started directly with --scene: Season=0, HellSeason=1, Rush=2.
    std::optional<int> gameMode;
    bool bonus = false;              ///< the level started directly is a bonus level
    bool autopilot = false;          ///< the autopilot drives every level that starts
    /// --check-levels: the levels to prove solvable, headless; empty means every level.
    std::optional<std::vector<std::string>> checkLevels;

    struct Result {
        bool ok = true;
        std::string error;
    };

    static Result Parse(const std::vector<std::string>& args, CommandLine& out);
    static std::string Usage();
};
