/*
 * Checks how script text becomes a list of commands, each with its source line, verb and remaining
 * words. One test reads a well-formed script and looks at the exact split; another feeds in bad
 * scripts and looks for the line or the reason in the error. The last asks for a file that does
 * not exist and expects its path in the message.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

TEST(Script, ReadsCommandsSkippingBlankAndCommentLines) {
    // The input mixes a comment, a blank line, leading spaces and a CRLF ending, none of which may
    // leak into the words.
    auto r = Script::Parse(
        "# a first level\n"
        "\n"
        "  wait 1.5\n"
        "key down Up\r\n"
        "set pref UserName string Ali  Veli \n"
        "type Canvas/NameInput  Ayşe Nur\n"
        "expect pref PlayerCoin 5000\n"
        "expect scene Level1\n"
        "drag SteeringWheel 120 -4\n"
        "quit\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.commands.size(), 8u);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[0].verb, "wait");
    EXPECT_EQ(r.commands[1].words, (std::vector<std::string>{"down", "Up"}));
    // The final text argument is kept as one word: the double space inside "Ali  Veli" survives,
    // while the trailing space is dropped.
    EXPECT_EQ(r.commands[2].words, (std::vector<std::string>{"pref", "UserName", "string", "Ali  Veli"}));
    // Both spaces before the text are separators, yet the one inside the name stays.
    EXPECT_EQ(r.commands[3].words, (std::vector<std::string>{"Canvas/NameInput", "Ayşe Nur"}));
    EXPECT_EQ(r.commands[4].words, (std::vector<std::string>{"pref", "PlayerCoin", "5000"}));
    EXPECT_EQ(r.commands[5].words, (std::vector<std::string>{"scene", "Level1"}));
    EXPECT_EQ(r.commands[6].words, (std::vector<std::string>{"SteeringWheel", "120", "-4"}));
    EXPECT_TRUE(r.commands[7].words.empty());
}

TEST(Script, NamesTheLineAndTheProblemOfABadCommand) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Size is refused in two ways: 1e400 overflows a double and is no number at all, while 1e30 is
    // a valid double and fails on the upper limit. Likewise 3000000000 is whole but above
    // 2147483647.
    const Case cases[] = {
        {"jump 3", "line 1: unknown command \"jump\""},
        {"wait\n", "line 1: wait takes 1 word(s), found 0"},
        {"wait soon", "wait needs a number"},
        {"wait -1", "0 or more seconds"},
        {"frames 3 4", "frames takes 1 word(s), found 2"},
        {"key press Up", "key needs down, up or tap"},
        {"drag Wheel left 3", "drag needs PATH DX DY"},
        {"set pref Coins double 3", "kind: int, float or string"},
        {"set pref Coins int many", "set pref int needs a number"},
        {"set flag X int 1", "set knows only"},
        {"expect active Panel maybe", "PATH true|false"},
        {"expect colour Panel red", "expect knows"},
        {"autopilot maybe", "on or off"},
        {"wait 1\n\nquit now", "line 3: quit takes 0 word(s), found 1"},
        // Numbers the runner could not use: endless waits, values that overflow or do not fit.
        {"wait inf", "wait needs a number"},
        {"wait nan", "wait needs a number"},
        {"wait 1e400", "wait needs a number"},
        {"wait 1e30", "at most 86400"},
        {"frames 1e12", "at most 5184000"},
        {"slider Volume nan", "slider needs PATH VALUE"},
        {"drag Wheel 1 -inf", "drag needs PATH DX DY"},
        {"set pref Coins float inf", "set pref float needs a number"},
        {"set pref Coins int 3000000000", "whole number from -2147483648"},
        {"set pref Coins int 1.5", "whole number"},
    };
    for (const Case& c : cases) {
        auto r = Script::Parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.text << " -> " << r.error;
        // One bad line empties the whole result. In the "quit now" row the valid `wait 1` is
        // dropped too, so a faulty script cannot run halfway.
        EXPECT_TRUE(r.commands.empty()) << c.text;
    }
}

TEST(Script, AMissingFileIsAClearError) {
    auto r = Script::Load("/nonexistent/dir/script.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

}  // namespace
