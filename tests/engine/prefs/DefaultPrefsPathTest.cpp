/*
 * Runs a table of XDG_DATA_HOME values with HOME held fixed: an absolute value becomes the base
 * folder, while an unset, empty or relative one falls back to .local/share under HOME.
 */
#include "engine/prefs/DefaultPrefsPath.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(DefaultPrefsPath, FollowsTheDataHomeRules)
{
    struct Case {
        const char* dataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/parkline/prefs.sqlite"},
        {nullptr, "/home/player/.local/share/parkline/prefs.sqlite"},
        {"", "/home/player/.local/share/parkline/prefs.sqlite"},
        {"relative/dir", "/home/player/.local/share/parkline/prefs.sqlite"}, // invalid: ignored
    };
    ScopedEnv home("HOME", "/home/player");
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so it is destroyed before the next row builds its own.
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(engine::DefaultPrefsPath(), std::filesystem::path(c.expected))
            << (c.dataHome ? c.dataHome : "(unset)");
    }
}

} // namespace
