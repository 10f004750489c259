/*
 * Checks how deployment settings are merged from a defaults file, a user file and environment
 * variables, with the later source winning, and what is logged when a source is unusable. The
 * fixture gives each test a temporary directory, an empty log and a cleared set of variables. Most
 * tests write JSON files there and pass their paths to Load, which returns a fresh result. Get
 * instead keeps one loaded copy for the process, so TearDown has to reset it before the next test.
 * Complaints are recognised by fragments of their log lines, which is why the log is cleared
 * wherever an older line could satisfy a check.
 */
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/device/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DeploymentSettings;
using engine::Log;

class DeploymentSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override
    {
        // Get's loaded copy and the overrides outlive a test, so without this the next one would
        // see values from a directory that belonged to this one.
        DeploymentSettings::ResetForTest();
        Log::SetEcho(true);
    }

    // Looks for the text within single lines, so a fragment that spans two log lines is not found.
    bool LogMentions(const std::string& text) const
    {
        for (const auto& line : Log::Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    TempDir dir;
    // The machine running the tests may export its own values; every test starts without them.
    ScopedEnv noEndpoint{"PARKLINE_CONSENT_ENDPOINT", nullptr};
    ScopedEnv noKey{"PARKLINE_CONSENT_API_KEY", nullptr};
    ScopedEnv noStore{"PARKLINE_STORE_PAGE_URL", nullptr};
    ScopedEnv noAdUnit{"PARKLINE_AD_UNIT_ID", nullptr};
};

TEST_F(DeploymentSettingsTest, EnvironmentNamesAreUpperSnakeCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"AdUnitId", "PARKLINE_AD_UNIT_ID"},
        {"StorePageUrl", "PARKLINE_STORE_PAGE_URL"},
        {"PrivacyPolicyUrl", "PARKLINE_PRIVACY_POLICY_URL"},
        {"TermsOfUseUrl", "PARKLINE_TERMS_OF_USE_URL"},
        {"ConsentEndpoint", "PARKLINE_CONSENT_ENDPOINT"},
        {"ConsentApiKey", "PARKLINE_CONSENT_API_KEY"},
        {"ConsentCaFile", "PARKLINE_CONSENT_CA_FILE"},
    };
    for (const auto& [name, env] : cases)
        EXPECT_EQ(DeploymentSettings::EnvironmentName(name), env);
    // Ties the table to the real list: a setting added without a row here makes the sizes differ
    // and fails the test.
    EXPECT_EQ(DeploymentSettings::Names().size(), std::size(cases));
}

// Each of the three addresses has a different highest source. StorePageUrl is only in the
// defaults, PrivacyPolicyUrl is also in the user file, and TermsOfUseUrl is in both files and the
// environment, so the values d, u and e show which layer won.
TEST_F(DeploymentSettingsTest, UserFileOverridesDefaultsAndEnvironmentOverridesBoth)
{
    WriteFile(dir / "defaults.json", R"({"StorePageUrl": "https://d/store", "PrivacyPolicyUrl": "https://d/privacy",
                                         "TermsOfUseUrl": "https://d/terms"})");
    WriteFile(dir / "user.json", R"({"PrivacyPolicyUrl": "https://u/privacy", "TermsOfUseUrl": "https://u/terms"})");
    ScopedEnv terms("PARKLINE_TERMS_OF_USE_URL", "https://e/terms");

    const auto settings = DeploymentSettings::Load(dir / "defaults.json", dir / "user.json");
    EXPECT_EQ(settings.value("StorePageUrl"), "https://d/store");
    EXPECT_EQ(settings.value("PrivacyPolicyUrl"), "https://u/privacy");
    EXPECT_EQ(settings.value("TermsOfUseUrl"), "https://e/terms");
    // A setting that no source names reads as an empty string and is not worth a log line.
    EXPECT_EQ(settings.value("ConsentEndpoint"), "");
    EXPECT_FALSE(LogMentions("Settings:")) << "a clean load has nothing to report";
}

TEST_F(DeploymentSettingsTest, AnEmptyVariableStillOverridesAFile)
{
    // Lets a deployer switch a value off without editing the user's file.
    WriteFile(dir / "user.json", R"({"ConsentEndpoint": "https://u/consent/"})");
    // Set but empty is different from unset: the fixture's nullptr removes the variable and lets
    // the file count, while "" is a value and wins.
    ScopedEnv endpoint("PARKLINE_CONSENT_ENDPOINT", "");
    EXPECT_EQ(DeploymentSettings::Load(dir / "none.json", dir / "user.json").value("ConsentEndpoint"), "");
}

TEST_F(DeploymentSettingsTest, TheKeyIsReadFromTheUserOrEnvironmentButNeverFromShippedDefaults)
{
    // The three keys differ so that the value returned tells which source it came from, and so
    // that a leak can be traced to its source.
    const std::string shipped = "SHIPPEDKEY0123456789abcdefghijkl";
    const std::string user = "USERKEY00123456789abcdefghijklmn";
    const std::string env = "ENVKEY000123456789abcdefghijklmn";
    WriteFile(dir / "defaults.json", R"({"ConsentApiKey": ")" + shipped + R"("})");
    WriteFile(dir / "user.json", R"({"ConsentApiKey": ")" + user + R"("})");

    EXPECT_EQ(DeploymentSettings::Load(dir / "defaults.json", dir / "none.json").value("ConsentApiKey"), "");
    EXPECT_TRUE(LogMentions("\"ConsentApiKey\" is a secret")) << "whoever shipped it must be told";
    EXPECT_EQ(DeploymentSettings::Load(dir / "defaults.json", dir / "user.json").value("ConsentApiKey"), user);
    {
        // The inner scope limits the variable to this one load.
        ScopedEnv key("PARKLINE_CONSENT_API_KEY", env.c_str());
        EXPECT_EQ(DeploymentSettings::Load(dir / "defaults.json", dir / "user.json").value("ConsentApiKey"), env);
    }
    // The log has not been cleared since the test began, so this covers the messages of all the
    // loads above, including the one that refuses the shipped key.
    for (const auto& secret : {shipped, user, env})
        EXPECT_FALSE(LogMentions(secret)) << "a log line shows the key";
}

TEST_F(DeploymentSettingsTest, ABrokenFileIsReportedAndTheOtherSourcesStillCount)
{
    struct Case {
        const char* what;
        std::string userFile;
        const char* logged;
    };
    // The first five files are rejected as a whole, while the last two are objects with one
    // unusable entry, and their message names that entry. The 100000 nested brackets check that
    // depth alone cannot bring the loader down: it has to come back with an ordinary message.
    const Case cases[] = {
        {"not JSON", R"({"ConsentApiKey": "SECRETKEYINABROKENFILE0123456789", )", "is not valid JSON (at byte"},
        {"not UTF-8", "{\"ConsentApiKey\": \"SECRETKEYINABROKENFILE\xff\"}", "is not valid JSON (at byte"},
        {"nested", R"({"StorePageUrl": {"url": "https://u/store"}})", "is not a JSON object"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), "is not a JSON object"},
        {"not an object", R"(["https://u/store"])", "is not a JSON object"},
        {"a number", R"({"StorePageUrl": 7})", "\"StorePageUrl\" is not a string"},
        {"a misspelt name", R"({"StorePageURL": "https://u/store"})", "unknown setting \"StorePageURL\""},
    };
    WriteFile(dir / "defaults.json", R"({"StorePageUrl": "https://d/store"})");
    for (const auto& c : cases) {
        // Several cases expect the same message, so a line left from the case before would hide a
        // missing one.
        Log::Clear();
        WriteFile(dir / "user.json", c.userFile);
        ScopedEnv ad("PARKLINE_AD_UNIT_ID", "unit-7");
        const auto settings = DeploymentSettings::Load(dir / "defaults.json", dir / "user.json");
        // The user file would have replaced this value had it been usable; falling back to the
        // defaults shows that a bad file does not take the other sources with it.
        EXPECT_EQ(settings.value("StorePageUrl"), "https://d/store") << c.what;
        EXPECT_EQ(settings.value("AdUnitId"), "unit-7") << c.what;
        EXPECT_TRUE(LogMentions(c.logged)) << c.what;
        EXPECT_TRUE(LogMentions((dir / "user.json").string())) << c.what << ": the message names the file";
        // This is the common start of the keys in the first two files. A JSON parser's own error
        // text may quote what it last read, so passing it on to the log could reveal a key.
        EXPECT_FALSE(LogMentions("SECRETKEYINABROKENFILE")) << c.what;
    }
}

TEST_F(DeploymentSettingsTest, TheUserFileFollowsTheXdgRules)
{
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(DeploymentSettings::UserFile(), "/somewhere/config/parkline/settings.json");
    }
    ScopedEnv home("HOME", "/home/player");
    // The XDG rules accept only absolute paths. A relative or empty XDG_CONFIG_HOME therefore
    // counts as unset, and the path is built from HOME and .config.
    for (const char* invalid : {"relative/config", ""}) {
        ScopedEnv config("XDG_CONFIG_HOME", invalid);
        EXPECT_EQ(DeploymentSettings::UserFile(), "/home/player/.config/parkline/settings.json") << invalid;
    }
}

TEST_F(DeploymentSettingsTest, GetLoadsTheGamesOwnFilesOnceAndOverridesLastUntilReset)
{
    // Get takes no paths, so the user file is placed where the XDG lookup will find it. This has
    // to be in force before the first Get, which loads the files.
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str());
    std::filesystem::create_directories(dir / "parkline");
    WriteFile(dir / "parkline" / "settings.json", R"({"ConsentEndpoint": "https://u/consent/"})");

    const auto& settings = DeploymentSettings::Get();
    EXPECT_EQ(settings.value("ConsentEndpoint"), "https://u/consent/");
    EXPECT_EQ(settings.value("StorePageUrl"), "https://parkline.example/store") << "the shipped defaults";
    // Changing the file after the first Get tells a kept copy from a fresh read: the old address
    // must still come back.
    WriteFile(dir / "parkline" / "settings.json", R"({"ConsentEndpoint": "https://changed/consent/"})");
    EXPECT_EQ(DeploymentSettings::Get().value("ConsentEndpoint"), "https://u/consent/") << "loaded once";

    DeploymentSettings::OverrideForTest("ConsentEndpoint", "https://test/consent/");
    EXPECT_EQ(DeploymentSettings::Get().value("ConsentEndpoint"), "https://test/consent/");
    DeploymentSettings::ResetForTest();
    EXPECT_EQ(DeploymentSettings::Get().value("ConsentEndpoint"), "https://changed/consent/");
}

TEST_F(DeploymentSettingsTest, TheShippedDefaultsNameEverySettingAndCarryNoServiceOrKey)
{
    // The file ships with every copy of the game; a filled-in endpoint or key there would send
    // every developer build's consent reports to the real service.
    const std::string text = ReadFile(engine::Resources::contentRoot() / "settings.json");
    // An empty text would pass the ConsentCaFile search below without proving anything.
    ASSERT_FALSE(text.empty());
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str());
    const auto settings = DeploymentSettings::Load(engine::Resources::contentRoot() / "settings.json", dir / "none");
    // The message is built only when the check fails, and then the log holds at least the line
    // that was found, so back() is valid.
    EXPECT_FALSE(LogMentions("Settings:")) << Log::Lines().back();
    EXPECT_EQ(settings.value("ConsentEndpoint"), "");
    EXPECT_EQ(settings.value("ConsentApiKey"), "");
    EXPECT_EQ(text.find("ConsentCaFile"), std::string::npos) << "a test setting";
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_NE(settings.value("PrivacyPolicyUrl").rfind("https://", 0), std::string::npos);
}

} // namespace
