/*
 * Answers questions about language, device id and local time by passing them to the classes that
 * work them out, with one shared state for the overrides and the cached id.
 */
#include "engine/device/Device.h"

#include "engine/device/DeviceIdentity.h"
#include "engine/device/LocalClock.h"
#include "engine/device/LocaleLanguage.h"

#include "engine/core/GameDataDirectory.h"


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

} // namespace

std::string Device::SystemLanguage()
{
    const auto& language = State().language;
    // Without an override the environment is read again at each call.
    return language ? *language : LocaleLanguage::FromEnvironment();
}

void Device::SetLanguageOverride(std::optional<std::string> language)
{
    State().language = std::move(language);
}

std::string Device::DeviceId()
{
    auto& state = State();
    // The directory matters only at this first computation; later calls return the cached id.
    if (!state.deviceId) {
        auto identity = DeviceIdentity::ForThisMachine(state.dataDirectory ? *state.dataDirectory
                                                                            : GameDataDirectory());
        state.deviceId = identity.Id();
    }
    return *state.deviceId;
}

void Device::SetDataDirectory(std::filesystem::path directory)
{
    State().dataDirectory = std::move(directory);
    // The cached id may come from the old directory's file, so it has to be worked out again.
    State().deviceId.reset();
}

LocalDateTime Device::Now()
{
    return LocalClock::Now();
}

} // namespace engine
