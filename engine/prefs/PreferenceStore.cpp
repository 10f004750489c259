/*
 * Builds the typed getters and setters on the virtual Read and Write of a concrete store. A getter
 * takes the value only when its kind matches and otherwise gives the default; a setter wraps the
 * value in the variant, and only floats are checked first.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

PrefKind KindOf(const PrefValue& value)
{
    // The indexes follow the order of the alternatives in PrefValue; reordering them means
    // changing these cases and the `in_place_index` numbers below.
    switch (value.index()) {
    case 0: return PrefKind::Int;
    case 1: return PrefKind::Float;
    default: return PrefKind::String;
    }
}

std::string_view KindName(PrefKind kind)
{
    switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
    case PrefKind::None: break;
    }
    return "none";
}

int PreferenceStore::GetInt(std::string_view key) const
{
    const auto value = Read(key);
    // `get_if` gives null for another kind, so an absent key and a mismatch both end in 0.
    const auto* i = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return i ? *i : 0;
}

float PreferenceStore::GetFloat(std::string_view key) const
{
    const auto value = Read(key);
    const auto* f = value ? std::get_if<float>(&*value) : nullptr;
    return f ? *f : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const
{
    auto value = Read(key);
    auto* s = value ? std::get_if<std::string>(&*value) : nullptr;
    // `value` is this call's own copy and not const, so its string can be moved out.
    return s ? std::move(*s) : std::string();
}

bool PreferenceStore::SetInt(std::string_view key, int value)
{
    return Write(key, PrefValue(std::in_place_index<0>, value));
}

bool PreferenceStore::SetFloat(std::string_view key, float value)
{
    // Refused before Write is reached, so the stored value stays untouched.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: refused to store a non-finite float under \"" + std::string(key) +
                   "\"; the previous value is kept");
        return false;
    }
    return Write(key, PrefValue(std::in_place_index<1>, value));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    return Write(key, PrefValue(std::in_place_index<2>, std::string(value)));
}

PrefKind PreferenceStore::Kind(std::string_view key) const
{
    const auto value = Read(key);
    return value ? KindOf(*value) : PrefKind::None;
}

} // namespace engine
