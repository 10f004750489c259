#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/WriteAcknowledger.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

using engine::SqlitePreferenceStore;

std::string Drain(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// The crash-loop harness learns from these lines what the store promised; each write is announced
// before it is tried and confirmed or refused after, one line each whatever the bytes.
TEST(WriteAcknowledger, ReportsEachWriteBeforeAndAfterWithEscapedWords)
{
    TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
    ScopedEnv env("PARKLINE_ACK_FD", std::to_string(fds[1]).c_str());
    auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite").store;
    ASSERT_TRUE(store);

    ASSERT_TRUE(store->SetInt("LastLevel", 12));
    ASSERT_TRUE(store->SetFloat("PlayerCoin", 0.1f));
    ASSERT_TRUE(store->SetString("User Name", "Ali Veli\n100%"));
    ASSERT_TRUE(store->DeleteKey("User Name"));
    EXPECT_FALSE(store->SetFloat("Fuel", 1.0f / 0.0f));  // refused before it is tried: no line

    // Another program's lock: the write is announced and then reported failed.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::Log::SetEcho(false);
    EXPECT_FALSE(store->SetInt("LastLevel", 13));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    close(fds[1]);
    EXPECT_EQ(Drain(fds[0]),
              "w int LastLevel 12\na int LastLevel 12\n"
              "w float PlayerCoin 0.1\na float PlayerCoin 0.1\n"
              "w string User%20Name Ali%20Veli%0A100%25\na string User%20Name Ali%20Veli%0A100%25\n"
              "w delete User%20Name -\na delete User%20Name -\n"
              "w int LastLevel 13\nf int LastLevel 13\n");
    close(fds[0]);
}

TEST(WriteAcknowledger, StaysSilentWithoutAUsableDescriptor)
{
    for (const char* value : {"", "x", "-1", "3x", "987654"}) {
        ScopedEnv env("PARKLINE_ACK_FD", value);
        EXPECT_FALSE(engine::WriteAcknowledger::FromEnvironment().enabled()) << "\"" << value << "\"";
    }
}

}  // namespace
