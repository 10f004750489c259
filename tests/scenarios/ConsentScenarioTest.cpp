/*
 * Plays the consent dialog of the real program against loopback ports and checks what the log, the
 * output and the store hold afterwards. The service's address and key and the settings folder
 * reach the program through the environment, so each ScopedEnv has to stand before PlayScript
 * starts the run. A port that refuses connections makes a report fail at once, and one that
 * accepts but stays silent keeps it under way until the game exits. Starting the program again
 * with --dump-prefs on the same store shows what was kept.
 */
#include "ScenarioTest.h"
#include "tests/support/ScopedEnv.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A loopback port that nothing listens on: the report is really sent, and fails at once.
int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The braces zero the address, so sin_port is 0 and bind lets the kernel pick a free port,
    // which getsockname then reads back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    // The port is stored in network byte order: 8080 (0x1F90) would read as 36895 (0x901F) on a
    // little-endian machine without ntohs.
    return ntohs(addr.sin_port);
}

struct KeySource {
    const char* name;
    bool fromEnvironment;  ///< else from the player's own settings file
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const KeySource& source, std::ostream* out) { *out << source.name; }

class ConsentSecretScenario : public ScenarioFixture<::testing::TestWithParam<KeySource>> {};

// The consent flow of a real run, with the service's key configured, leaves the key nowhere a
// player or a bug report could see it: not in the output, not in the store, not in its dump.
TEST_P(ConsentSecretScenario, TheApiKeyNeverLeavesTheRequest)
{
    const std::string key = "S3cr3tK3y0fTheConsentSvc4Tests9Z";
    // Kept apart from the path because the failure lines counted below name the origin alone.
    const std::string origin = "https://127.0.0.1:" + std::to_string(ClosedPort());
    const fs::path config = dir / "config";
    fs::create_directories(config / "parkline");
    ScopedEnv configHome("XDG_CONFIG_HOME", config.c_str());
    ScopedEnv endpoint("PARKLINE_CONSENT_ENDPOINT", (origin + "/consent/").c_str());
    ScopedEnv caFile("PARKLINE_CONSENT_CA_FILE", nullptr);
    // Each case supplies the key through one source only, so the other cannot stand in for it.
    ScopedEnv envKey("PARKLINE_CONSENT_API_KEY", GetParam().fromEnvironment ? key.c_str() : nullptr);
    if (!GetParam().fromEnvironment)
        WriteFile(config / "parkline" / "settings.json", R"({"ConsentApiKey": ")" + key + R"("})");

    const auto run = PlayScript("click DisagreeEula\n"
                                "wait 1\n"
                                "click AcceptEULA\n"
                                "wait 1\n"
                                "expect pref Consent 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both decisions went out with the key and came back as failures, which the log reports.
    std::size_t failures = 0;
    // Stepping one character past each match keeps find from returning the same one again; npos
    // ends the loop.
    for (std::size_t at = 0; (at = run.err.find("POST to " + origin + " failed", at)) != std::string::npos; ++at)
        ++failures;
    EXPECT_EQ(failures, 2u) << run.err;
    EXPECT_EQ(run.err.find("not reported"), std::string::npos) << run.err;

    EXPECT_EQ(run.out.find(key), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(key), std::string::npos) << run.err;
    // SQLite may keep recent pages in these side files, which exist only in some journal modes,
    // hence the check for existence.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path file = store() + suffix;
        if (fs::exists(file)) {
            EXPECT_EQ(ReadFile(file).find(key), std::string::npos) << file;
        }
    }
    const auto dump = RunParkline({"--prefs", store(), "--dump-prefs"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // Shows that the dump really lists the store; an empty one would pass the key checks below
    // without proving anything.
    EXPECT_NE(dump.out.find("\"Consent\""), std::string::npos) << dump.out;
    EXPECT_EQ(dump.out.find(key), std::string::npos) << dump.out;
    EXPECT_EQ(dump.err.find(key), std::string::npos) << dump.err;
}

INSTANTIATE_TEST_SUITE_P(KeySources, ConsentSecretScenario,
                         ::testing::Values(KeySource{"FromTheEnvironment", true}, KeySource{"FromTheUsersFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioTest, WithoutAConsentEndpointTheDecisionIsKeptAndOneLineSaysNothingWasSent)
{
    const fs::path config = dir / "config";
    ScopedEnv configHome("XDG_CONFIG_HOME", config.c_str());
    ScopedEnv endpoint("PARKLINE_CONSENT_ENDPOINT", nullptr);
    const auto run = PlayScript("click AcceptEULA\nwait 0.5\nexpect pref Consent 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Consent (accepted) not reported: no consent service is configured."), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("WebRequest"), std::string::npos) << run.err;
}

TEST_F(ScenarioTest, AReportStillUnderWayAtExitIsAbandonedAndTheGameEndsCleanly)
{
    // A port that takes the connection (the kernel does, from the backlog) and never answers.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(holder, 4), 0);
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&addr), &length);
    // Over https the client speaks first and waits for the TLS reply, so the request cannot
    // complete on this port.
    const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/consent/";

    const fs::path config = dir / "config";
    ScopedEnv configHome("XDG_CONFIG_HOME", config.c_str());
    ScopedEnv endpoint("PARKLINE_CONSENT_ENDPOINT", url.c_str());
    // No wait follows the click, so the script ends with the request open. The holder is closed
    // only after the run, since closing it earlier would turn the wait into a failed request.
    const auto run = PlayScript("click AcceptEULA\n");
    ::close(holder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("1 request(s) still under way at exit were abandoned"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("did not stop"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("parkline: ran"), std::string::npos) << "the run did not reach its end: " << run.out;
    const auto dump = RunParkline({"--prefs", store(), "--dump-prefs"});
    EXPECT_NE(dump.out.find("\"Consent\": 1"), std::string::npos) << dump.out;
}

} // namespace
