#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The store's write report (PARKLINE_ACK_FD lines) read back across runs of a program that was
// killed: which values a reopened store may hold for each key. A write reported committed must be
// there until a later one replaces it; a write that was under way at the kill may or may not be.
class AckLog {
public:
    /// Bytes as read from the pipe of one run; lines may arrive in pieces.
    void Feed(std::string_view bytes);
    /// The run was killed: an unfinished last line is dropped, writes still under way become
    /// "may be there".
    void EndRun();

    /// "" when `store` holds an allowed value for every key reported; otherwise the first
    /// mismatch, naming the key, what was found and what was allowed.
    std::string Check(const engine::PreferenceStore& store) const;

    int acknowledged() const { return acknowledged_; }  ///< committed writes reported, all runs

    /// A value as the report writes it ("int Key 5"); "" for an absent key.
    static std::string Describe(std::string_view key, const std::optional<engine::PrefValue>& value);

private:
    void Line(const std::string& line);

    std::string partial_;
    std::map<std::string, std::vector<std::string>> allowed_;  ///< key -> values it may hold
    std::map<std::string, std::string> underWay_;              ///< this run's unresolved writes
    int acknowledged_ = 0;
};
