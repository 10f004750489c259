/*
 * Keeps the preferences in a sorted map, handing out copies.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

std::optional<PrefValue> MemoryPreferenceStore::Read(std::string_view key) const
{
    // The map's `std::less<>` lets a string_view be looked up without building a string.
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::Write(std::string_view key, const PrefValue& value)
{
    const auto it = values_.find(key);
    // The key is copied only when it is new; assigning replaces the old kind along with the value.
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    const auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
    return true;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The map iterates in key order, which gives the sorting Keys() promises.
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    return keys;
}

} // namespace engine
