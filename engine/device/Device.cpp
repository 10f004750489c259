#include "engine/device/Device.h"

#include "engine/device/DeviceIdentity.h"
#include "engine/device/LocalClock.h"
#include "engine/device/LocaleLanguage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

struct DeviceState {
    std::optional<std::string> language;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::string> deviceId;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

// The same rule as the preference store's default path (XDG base directories).
std::filesystem::path DefaultDataDirectory()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::filesystem::path(data) / "parkline";
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    return home / ".local" / "share" / "parkline";
}

} // namespace

std::string Device::SystemLanguage()
{
    const auto& language = State().language;
    return language ? *language : LocaleLanguage::FromEnvironment();
}

void Device::SetLanguageOverride(std::optional<std::string> language)
{
    State().language = std::move(language);
}

std::string Device::DeviceId()
{
    auto& state = State();
    if (!state.deviceId) {
        auto identity = DeviceIdentity::ForThisMachine(state.dataDirectory ? *state.dataDirectory
                                                                            : DefaultDataDirectory());
        state.deviceId = identity.Id();
    }
    return *state.deviceId;
}

void Device::SetDataDirectory(std::filesystem::path directory)
{
    State().dataDirectory = std::move(directory);
    State().deviceId.reset();
}

LocalDateTime Device::Now()
{
    return LocalClock::Now();
}

} // namespace engine
