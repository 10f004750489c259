#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <string_view>

namespace engine {

/// Test-only report of the store's writes to a file descriptor, for the crash-loop harness.
///
/// When the environment variable PARKLINE_ACK_FD holds the number of an open descriptor (a pipe
/// the harness reads), every write of a SqlitePreferenceStore reports itself as one line:
///
///     "w KIND KEY VALUE"  before the write is tried (it may or may not reach the disk)
///     "a KIND KEY VALUE"  after it was committed and synced: the store promises it survives
///     "f KIND KEY VALUE"  after it failed (the old value stays)
///
/// KIND is int, float, string or delete (VALUE "-"); floats are written with their shortest
/// digits. KEY and VALUE escape bytes up to 0x20, 0x7f and '%' as %XX, so a line is always four
/// words. Unset (the normal case), nothing is written and the cost is one branch per write.
class WriteAcknowledger {
public:
    /// Reads PARKLINE_ACK_FD; a value that is not a descriptor number turns the report off.
    static WriteAcknowledger FromEnvironment();

    bool enabled() const { return fd_ >= 0; }

    void Trying(std::string_view key, const PrefValue* value) const { Report('w', key, value); }
    void Committed(std::string_view key, const PrefValue* value) const { Report('a', key, value); }
    void Failed(std::string_view key, const PrefValue* value) const { Report('f', key, value); }

    /// The line Report writes for a phase, key and value (null: a delete), without the newline.
    static std::string Line(char phase, std::string_view key, const PrefValue* value);
    static std::string Escape(std::string_view text);

private:
    explicit WriteAcknowledger(int fd)
        : fd_(fd)
    {
    }
    void Report(char phase, std::string_view key, const PrefValue* value) const;

    int fd_ = -1;
};

} // namespace engine
