#include "AckLog.h"
#include "ReliabilityFigures.h"
#include "tests/support/TempDir.h"

#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::SqlitePreferenceStore;
using Status = SqlitePreferenceStore::OpenStatus;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// A session that writes all the time: the store set up past the first start, a car bought and
// upgraded, a paint bought (the profile's JSON), the first level driven to its finish (fuel burnt and saved, the level's keys), then
// a burst of plain writes. Every restart plays it again on the same store. A sanitized game runs
// the drive ten times slower, so there the session stays in the menu.
std::string Session(int restart)
{
    std::string script =
        "set pref MainTut int 1\n"
        // A profile without car records: the paint bought below is never owned, so every
        // restart buys it again and the game writes the profile's JSON again.
        "set pref PlayerData string {}\n"
        "set pref IsInGameTutorial int 1\n"
        "set pref FirstOpen int 1\n"
        "set pref EULA int 1\n"
        "set pref Consent int 1\n"
        "set pref CarDormo int 0\n"
        "set pref EngineUpgradeIndexDormo int 0\n"
        "set pref PlayerOpenCount int 0\n"  // no rating prompt over the menu
        "set pref OpenGarage int 0\n"
        "set pref SelectedCar int 0\n"
        "set pref SelectedCarIndex int 0\n"
        "set pref PlayerCoin float 1000000\n"
        "set pref UserName string restart " + std::to_string(restart) + "\n"
        "wait 1.2\n"
        "click rightArrowButton\n"
        "wait 0.5\n"
        "click garageButton\n"
        "wait 0.5\n"
        "click CarUpgradesAndPurchase/buyButton\n"
        "click engineUpgradeButton\n"
        "click buyEngineUpgradeButton\n"
        "click looksButton\n"
        "wait 0.2\n"
        "click ColorUpgrades/colorButtons3\n"
        "wait 0.2\n"
        "click ColorUpgrades/buyButton\n"
        "wait 0.2\n"
        "click looksButton\n"
        "click CarUpgradesAndPurchase/buyButton\n"
        "wait 0.5\n"
        "click playButton\n"
        "click carrierButton\n"
        "wait 1.5\n"
        "click levelButtons0\n"
        "wait 3\n";
    std::ifstream drive(fs::path(PARKLINE_SOURCE_DIR) / "tests/scenarios/drives/Level1.txt");
    for (std::string line; !kSanitized && std::getline(drive, line);)
        if (line.rfind("expect", 0) != 0)
            script += line + "\n";
    for (int i = 0; i < 150; ++i) {
        script += "set pref CrashLoop" + std::to_string(i % 9) + " int " + std::to_string(restart * 1000 + i) + "\n";
        script += "set pref CrashLoopText string " + std::string(static_cast<std::size_t>(1 + i * 7 % 300), 'k') + "\n";
    }
    return script;
}

struct GameRun {
    bool killed = false;
    int status = 0;
    std::string report;
};

// Starts the game on the script with its store reporting to a pipe; kills it with SIGKILL once
// `killAfter` has passed (never, when negative), then reads the report to its end.
GameRun Play(const fs::path& store, const fs::path& script, std::chrono::microseconds killAfter)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!std::getenv("PARKLINE_CRASH_VERBOSE"))
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env = {"PARKLINE_ACK_FD=3", "ALSOFT_DRIVERS=null"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PARKLINE_ACK_FD=", 0) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp, argv;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {PARKLINE_BINARY, "--headless", "--prefs", store.string(), "--script", script.string()};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int rc = posix_spawn(&child, PARKLINE_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0)
        throw std::runtime_error("cannot start " + std::string(PARKLINE_BINARY));

    GameRun run;
    const auto deadline = Clock::now() + killAfter;
    char buffer[8192];
    for (;;) {
        int timeout = -1;
        if (killAfter.count() >= 0 && !run.killed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                kill(child, SIGKILL);
                run.killed = true;
                continue;
            }
            timeout = static_cast<int>(left);
        }
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0)
            continue;
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.report.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    waitpid(child, &run.status, 0);
    // Killed only if the signal found it still running.
    run.killed = WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
    return run;
}

int Kills()
{
    if (const char* text = std::getenv("PARKLINE_CRASH_KILLS"))
        return std::max(1, std::atoi(text));
    // A sanitized game runs several times slower; fewer kills keep the run in its budget.
    return kSanitized ? 10 : 200;
}

// The game is killed at seeded moments of the session and started again on the same store,
// over and over. After each kill the store must open as it is (not recovered), hold every write
// it acknowledged, and its profile text must still be JSON.
TEST(CrashLoop, EveryAcknowledgedWriteSurvivesEachKill)
{
    TempDir dir;
    const fs::path store = dir / "prefs.sqlite";
    const fs::path script = dir / "session.txt";

    // One session unkilled, to learn how long it runs on this machine: the kills fall inside it.
    WriteFile(script, Session(0));
    const auto started = Clock::now();
    const GameRun whole = Play(store, script, std::chrono::microseconds(-1));
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0)
        << "the session does not play through (status " << whole.status << ")";
    AckLog log;
    log.Feed(whole.report);
    log.EndRun();
    ASSERT_GT(log.acknowledged(), 300) << "the session writes too little to test anything";

    std::mt19937 random(4242);
    const int wanted = Kills();
    int kills = 0, restarts = 0;
    std::chrono::microseconds window = length;
    for (; kills < wanted && restarts < wanted * 4; ++restarts) {
        SCOPED_TRACE("restart " + std::to_string(restarts));
        WriteFile(script, Session(restarts + 1));
        const auto at = std::chrono::microseconds(random() % static_cast<unsigned>(std::max<long long>(1, window.count())));
        const auto began = Clock::now();
        const GameRun run = Play(store, script, at);
        // A session that ended before its kill ran faster than the first one (the machine was
        // busier then): later kills fall inside what a session takes now.
        if (!run.killed)
            window = std::min(window, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began) * 9 / 10);
        log.Feed(run.report);
        log.EndRun();
        kills += run.killed;
        ASSERT_TRUE(run.killed || (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)) << run.status;

        auto opened = SqlitePreferenceStore::Open(store);
        ASSERT_TRUE(opened.store) << opened.message;
        ASSERT_EQ(opened.status, Status::Opened) << opened.message;
        const std::string mismatch = log.Check(*opened.store);
        ASSERT_EQ(mismatch, "") << "after a kill at " << at.count() << " us";
        const std::string profile = opened.store->GetString("PlayerData");
        if (!profile.empty()) {
            EXPECT_TRUE(nlohmann::json::accept(profile)) << profile.substr(0, 200);
        }
    }
    EXPECT_EQ(kills, wanted);
    ReliabilityFigures::Record("crash-loop-kills-survived", kills);
    ReliabilityFigures::Record("crash-loop-writes-checked", log.acknowledged());
}

}  // namespace
