#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

CommandLine::Result Parse(std::vector<std::string> args, CommandLine& out) {
    return CommandLine::Parse(args, out);
}

TEST(CommandLine, AcceptsTheDocumentedOptions) {
    CommandLine c;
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

TEST(CommandLine, DefaultsWithoutArguments) {
    CommandLine c;
    ASSERT_TRUE(Parse({}, c).ok);
    EXPECT_FALSE(c.headless);
    EXPECT_EQ(c.scene, "MainMenu");
    EXPECT_FALSE(c.frames.has_value());
    EXPECT_TRUE(c.prefsPath.empty());
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},           {"--frames", "ten"},   {"--frames", "-1"},    {"--frames", "5x"},
        {"--seed", "-3"},       {"--seed", "99999999999"}, {"--lang", "De"},  {"--lang"},
        {"--prefs"},            {"--prefs", ""},       {"--scene"},           {"--fly"},
        {"headless"},           {"--size", "800"},     {"--size", "0x600"},   {"--quality", "3"},
        {"--quality"},          {"--game-mode", "4"},  {"--game-mode", "-1"}, {"--game-mode", "rush"},
    };
    for (const auto& args : bad) {
        CommandLine c;
        auto r = Parse(args, c);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

}  // namespace
