#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

/// The preference store contract held in memory: for unit tests, and the fallback when no file
/// store could be opened (nothing then survives the run).
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<PrefValue> Read(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() const override;

protected:
    bool Write(std::string_view key, const PrefValue& value) override;

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

} // namespace engine
