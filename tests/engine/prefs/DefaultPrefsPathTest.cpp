#include "engine/prefs/DefaultPrefsPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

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
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(engine::DefaultPrefsPath(), std::filesystem::path(c.expected))
            << (c.dataHome ? c.dataHome : "(unset)");
    }
}

} // namespace
