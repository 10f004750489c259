/*
 * Rebuilds, from the report lines of killed runs, the values each key may hold, and compares a
 * reopened store with them. Feed cuts the bytes into lines, and Line moves each write from under
 * way to settled. EndRun must follow each killed run, before the next run's bytes or Check,
 * because it turns unresolved writes into allowed values.
 */
#include "AckLog.h"

#include "engine/prefs/WriteAcknowledger.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decodes %XX as a hex byte, so "a%20b" becomes "a b". A '%' with fewer than two
        // characters after it is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string AckLog::Describe(std::string_view key, const std::optional<engine::PrefValue>& value)
{
    if (!value)
        return {};
    // The report's own line without its phase letter.
    return engine::WriteAcknowledger::Line('a', key, &*value).substr(2);
}

void AckLog::Feed(std::string_view bytes)
{
    partial_ += bytes;
    std::size_t end;
    // Whatever follows the last newline stays in partial_ and is completed by the next Feed.
    while ((end = partial_.find('\n')) != std::string::npos) {
        Line(partial_.substr(0, end));
        partial_.erase(0, end + 1);
    }
}

void AckLog::Line(const std::string& line)
{
    // "P KIND KEY VALUE"
    const std::size_t k1 = line.find(' '), k2 = line.find(' ', k1 + 1), k3 = line.find(' ', k2 + 1);
    if (line.size() < 2 || k1 != 1 || k2 == std::string::npos || k3 == std::string::npos)
        throw std::runtime_error("not a report line: \"" + line + "\"");
    // In "w int Key 5" the spaces are at 1, 5 and 9, which gives the kind "int" and the key "Key".
    const std::string key = Unescape(line.substr(k2 + 1, k3 - k2 - 1));
    const std::string kind = line.substr(k1 + 1, k2 - k1 - 1);
    // Kept in the form Describe returns, so Check can compare strings; a delete becomes "", the
    // same as an absent key.
    const std::string value = kind == "delete" ? std::string() : line.substr(2);
    if (!allowed_.count(key))
        allowed_[key] = {std::string()};  // before any report the key may be absent
    switch (line[0]) {
    case 'w':
        underWay_[key] = value;
        break;
    case 'a':
        ++acknowledged_;
        // A committed write replaces all earlier possibilities, including those left by previous
        // runs.
        allowed_[key] = {value};
        underWay_.erase(key);
        break;
    case 'f':
        // The write is dropped and the allowed values stay as they were.
        underWay_.erase(key);
        break;
    default:
        throw std::runtime_error("unknown phase in \"" + line + "\"");
    }
}

void AckLog::EndRun()
{
    partial_.clear();
    for (const auto& [key, value] : underWay_) {
        // With "int Key 5" allowed and "int Key 6" under way, both are allowed from now on.
        auto& values = allowed_[key];
        if (std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    }
    underWay_.clear();
}

std::string AckLog::Check(const engine::PreferenceStore& store) const
{
    for (const auto& [key, values] : allowed_) {
        const std::string found = Describe(key, store.Read(key));
        if (std::find(values.begin(), values.end(), found) != values.end())
            continue;
        std::string text = "\"" + key + "\": found \"" + found + "\", allowed:";
        for (const std::string& v : values)
            text += " \"" + v + "\"";
        return text;
    }
    return {};
}
