/*
 * Feeds argument lists to the command line parser and reads back both the verdict and the options
 * it filled in. Each case starts from a fresh option object, so nothing carries over from an
 * earlier list. Where a list should be accepted, success is asserted before the fields are read,
 * so a refusal ends the test there instead of raising misleading field errors.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// A braced list of literals becomes the vector here; the parsed options land in `out`, which the
// caller owns.
CommandLine::Result Parse(std::vector<std::string> args, CommandLine& out) {
    return CommandLine::Parse(args, out);
}

TEST(CommandLine, AcceptsTheDocumentedOptions) {
    CommandLine c;
    // The single word 800x600 has to fill two fields, width 800 and height 600.
    auto r = Parse({"--headless", "--prefs", "/tmp/p.sqlite", "--scene", "Level3", "--frames", "5",
                    "--seed", "42", "--lang", "Ru", "--dump-prefs", "--dev", "--fullscreen", "--size",
                    "800x600", "--quality", "2", "--game-mode", "1", "--bonus"},
                   c);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(c.headless);
    EXPECT_TRUE(c.dumpPrefs);
    EXPECT_TRUE(c.dev);
    EXPECT_EQ(c.prefsPath, "/tmp/p.sqlite");
    EXPECT_EQ(c.scene, "Level3");
    EXPECT_EQ(c.frames, 5);
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.lang, "Ru");
    EXPECT_TRUE(c.fullscreen);
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_EQ(c.quality, 2);
    EXPECT_EQ(c.gameMode, 1);
    EXPECT_TRUE(c.bonus);
}

TEST(CommandLine, CheckLevelsTakesTheNamesUpToTheNextOption) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> levels;
        bool autopilot;
    };
    // The bare option gives a list that is present but empty. In the last row `--lang` ends the
    // list at once, so "Eng" is not taken for a level.
    for (const Case& c : {Case{{"--check-levels"}, {}, false},
                          Case{{"--check-levels", "Level1", "Level2"}, {"Level1", "Level2"}, false},
                          Case{{"--check-levels", "Level3", "--autopilot"}, {"Level3"}, true},
                          Case{{"--autopilot", "--check-levels", "--lang", "Eng"}, {}, true}}) {
        CommandLine line;
        auto r = Parse(c.args, line);
        ASSERT_TRUE(r.ok) << r.error;
        // Must stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(line.checkLevels.has_value());
        EXPECT_EQ(*line.checkLevels, c.levels);
        EXPECT_EQ(line.autopilot, c.autopilot);
    }
    // Without the option there is no list at all, which differs from the empty one above.
    CommandLine plain;
    ASSERT_TRUE(Parse({"--autopilot"}, plain).ok);
    EXPECT_FALSE(plain.checkLevels.has_value());
    EXPECT_NE(CommandLine::Usage().find("--check-levels"), std::string::npos);
    EXPECT_NE(CommandLine::Usage().find("--autopilot"), std::string::npos);
}

TEST(CommandLine, DefaultsWithoutArguments) {
    CommandLine c;
    ASSERT_TRUE(Parse({}, c).ok);
    EXPECT_FALSE(c.headless);
    EXPECT_EQ(c.scene, "MainMenu");
    EXPECT_FALSE(c.frames.has_value());
    EXPECT_TRUE(c.prefsPath.empty());
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
    // Near misses matter here: "5x" starts with a valid number, 99999999999 is beyond 32 bits
    // (4294967295), "0x600" has a zero width, and quality 3 is one above the 2 accepted earlier.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},           {"--frames", "ten"},   {"--frames", "-1"},    {"--frames", "5x"},
        {"--seed", "-3"},       {"--seed", "99999999999"}, {"--lang", "De"},  {"--lang"},
        {"--prefs"},            {"--prefs", ""},       {"--scene"},           {"--fly"},
        {"headless"},           {"--size", "800"},     {"--size", "0x600"},   {"--quality", "3"},
        {"--quality"},          {"--game-mode", "4"},  {"--game-mode", "-1"}, {"--game-mode", "rush"},
        // An option where its value should be: the value was forgotten.
        {"--prefs", "--headless"}, {"--script", "--dev"}, {"--scene", "--frames"},
    };
    for (const auto& args : bad) {
        CommandLine c;
        auto r = Parse(args, c);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

}  // namespace
