#pragma once

#include "engine/json/JsonRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every loader target checks besides "does not crash": a fault here aborts, which
// libFuzzer reports with the input that caused it.
namespace fuzz {

/// Aborts with `what` when `ok` is false.
void Check(bool ok, const char* what);

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// A record the loader accepted is written as text that the loader reads back to the same
/// record: what the game saves, it can load again.
template <class R>
void CheckRoundTrip(const R& accepted)
{
    const std::string once = engine::json::Dump(accepted);
    R again;
    Check(engine::json::Parse(once, again).ok, "the loader refused its own output");
    Check(engine::json::Dump(again) == once, "the output read back as a different record");
}

}  // namespace fuzz
