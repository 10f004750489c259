// The stored profile ("PlayerData"), read by the catalogue owner when it wakes at start-up.
#include "FuzzChecks.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One owner for the whole run, made as a scene makes it (it wakes and reads the authored
    // catalogues); each input is then a start-up's profile read on a store of its own.
    static DataManager* const owner = [] {
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        return engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    }();
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    const std::string text(fuzz::Text(data, size));
    engine::PlayerPrefs::SetString(Keys::PlayerData.name(), text);
    owner->playerData = PlayerData{};
    owner->LoadPlayerData();

    PlayerData parsed;
    if (!text.empty() && !engine::json::Parse(text, parsed).ok)
        fuzz::Check(engine::PlayerPrefs::GetString(Keys::PlayerDataUnreadable.name()) == text,
                    "an unreadable profile was not kept aside");
    // The profile works on whatever it read, and what the game saves after a purchase loads again.
    owner->playerData.GetUserOwnedCars();
    owner->playerData.PurchaseRim(1, "Pipit");
    owner->SavePlayerData();
    PlayerData saved;
    fuzz::Check(engine::json::Parse(engine::PlayerPrefs::GetString(Keys::PlayerData.name()), saved).ok,
                "the saved profile does not load");
    return 0;
}
