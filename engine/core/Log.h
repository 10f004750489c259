#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine log: every line goes to stderr (unless echo is off) and into an in-memory ring of the
/// last `kCapacity` lines, which tests and the script runner read back. Safe to call from any
/// thread (web requests finish off the main thread); everything else in engine/core is main-thread.
class Log {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    static constexpr std::size_t kCapacity = 1000;  ///< lines kept in the ring

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Echo to stderr on or off (tests switch it off to keep their output readable).
    static void SetEcho(bool echo);
    static bool echo();

    /// Oldest first.
    static std::vector<std::string> Lines();
    static std::vector<Entry> Entries();
    /// True when a kept line contains `text`.
    static bool Contains(std::string_view text);
    static void Clear();
};

}  // namespace engine
