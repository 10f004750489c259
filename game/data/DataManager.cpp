#include "game/data/DataManager.h"

#include <algorithm>

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/json/JsonRecord.h"

namespace {

constexpr const char* CarDataPath = "DataJsons/CARDATA";
constexpr const char* LevelDataPath = "DataJsons/LEVELDATA";
constexpr const char* PlayerLevelDataPath = "DataJsons/PLAYERLEVELDATA";

// Parses `text` into a fresh record and hands it over only when the whole text was read, so a
// broken asset never leaves a half-filled catalogue behind.
template <class Record>
bool ParseInto(const std::string& text, Record& target, const std::string& source, const std::string& what)
{
    Record parsed;
    const engine::json::LoadResult result = engine::json::Parse(text, parsed);
    if (!result.ok) {
        engine::Log::Error(source + " does not parse (" + result.error + "); the " + what + " is unchanged");
        return false;
    }
    target = std::move(parsed);
    return true;
}

void LogMissingAsset(const std::string& path, const std::string& what)
{
    engine::Log::Error("Text asset " + path + " not found; the " + what + " is unchanged");
}

} // namespace

engine::Ref<DataManager> DataManager::instance;

void DataManager::Awake()
{
    if (instance) {
        // The first owner stays the shared one; this one would only repeat its loading.
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<DataManager>(this);
    engine::Object::DontDestroyOnLoad(gameObject());

    LoadCarData();
    LoadLevelData();
    LoadPlayerLevelData();
    LoadPlayerData();
    BindCarSprites();
}

void DataManager::LoadCarData()
{
    const std::optional<std::string> text = engine::Resources::LoadText(CarDataPath);
    if (!text) {
        carDataAsset.clear();
        currentDataFromTXT.clear();
        LogMissingAsset(CarDataPath, "car catalogue");
        return;
    }
    carDataAsset = CarDataPath;
    currentDataFromTXT = *text;
    if (text->empty()) {
        engine::Log::Error("There is an error while loading CARDATA.");
        return;
    }
    if (ParseInto(*text, carData, CarDataPath, "car catalogue")) {
        for (Car& car : carData.cars)
            car.TakeNewIdentity();
    }
}

void DataManager::LoadLevelData()
{
    const std::optional<std::string> text = engine::Resources::LoadText(LevelDataPath);
    if (!text) {
        LogMissingAsset(LevelDataPath, "level catalogue");
        return;
    }
    if (text->empty())
        engine::Log::Error("There is an error while loading LEVELDATA.");
    else if (!ParseInto(*text, levelData, LevelDataPath, "level catalogue"))
        return;
    // An empty text keeps the current catalogue and still splits it; entries already split carry
    // no flag into levelList, so splitting twice changes nothing.
    levelData.SplitFlaggedLevels();
}

void DataManager::LoadPlayerLevelData()
{
    const std::optional<std::string> text = engine::Resources::LoadText(PlayerLevelDataPath);
    if (!text) {
        LogMissingAsset(PlayerLevelDataPath, "player-level record");
        return;
    }
    if (text->empty()) {
        engine::Log::Error("There is an error while loading PLAYERLEVELDATA.");
        return;
    }
    ParseInto(*text, playerLevelData, PlayerLevelDataPath, "player-level record");
}

void DataManager::LoadPlayerData()
{
    const std::string text = Prefs::Get(Keys::PlayerData);
    if (text.empty()) {
        playerData = PlayerData{};
        playerData.InitiateCarUpgradeList();
        return;
    }
    PlayerData parsed;
    const engine::json::LoadResult result = engine::json::Parse(text, parsed);
    if (!result.ok) {
        // The game goes on with the profile it has; the unreadable text is kept aside because the
        // next cosmetic purchase writes a new "PlayerData" over it.
        Prefs::Set(Keys::PlayerDataUnreadable, text);
        engine::Log::Error("The stored profile \"PlayerData\" does not parse (" + result.error
                           + "); playing with a fresh profile, the old text is kept under \""
                           + Keys::PlayerDataUnreadable.name() + "\"");
        return;
    }
    parsed.TakeNewCarIdentities();
    playerData = std::move(parsed);
}

void DataManager::SavePlayerData()
{
    Prefs::Set(Keys::PlayerData, engine::json::Dump(playerData));
}

void DataManager::BindCarSprites()
{
    // Pictures are matched by position; extra pictures have no car to go to.
    const std::size_t bound = std::min(carSprites.size(), carData.cars.size());
    for (std::size_t i = 0; i < bound; ++i)
        carData.cars[i].carSprite = carSprites[i];
    if (carSprites.size() > bound) {
        engine::Log::Warning(std::to_string(carSprites.size()) + " car pictures for " + std::to_string(bound)
                             + " cars; the last " + std::to_string(carSprites.size() - bound) + " are not used");
    }
}
