#pragma once

#include <string>
#include <vector>

#include "game/data/Car.h"
#include "game/data/CarData.h"
#include "game/data/LevelData.h"
#include "game/data/Levels.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerLevel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The one shared owner of the catalogues and the player profile. Created with the first scene,
// kept across scene loads; a later duplicate removes its own object. Every other component reads
// the catalogues through `instance` and keeps no copy. After start-up the catalogues are read-only.
class DataManager : public engine::Behaviour {
public:
    using Car = ::Car;
    using CarData = ::CarData;
    using Levels = ::Levels;
    using LevelData = ::LevelData;
    using PlayerLevel = ::PlayerLevel;
    using PlayerData = ::PlayerData;

    CarData carData;
    LevelData levelData;
    PlayerData playerData;
    PlayerLevel playerLevelData;
    static engine::Ref<DataManager> instance;
    std::vector<std::string> carSprites; ///< showroom picture names, matched to cars by position
    std::string carDataAsset;            ///< resource path of the last car-catalogue asset read
    std::string currentDataFromTXT;      ///< text of the last car-catalogue asset read

    // Registers (or removes a duplicate), keeps the object across scene loads, loads the three
    // catalogues and the profile, then binds the pictures.
    void Awake() override;

    void LoadCarData();
    void LoadLevelData();
    void LoadPlayerLevelData();
    void LoadPlayerData();
    void SavePlayerData();

private:
    void BindCarSprites();
};
