#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/CoinFeedback.h"
#include "game/data/DataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

// A fresh runtime, a fresh in-memory store and an empty content root of its own for every test;
// catalogue texts are written into that root by the test itself.
class DataTestContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        CoinFeedback::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        contentRoot_ = std::filesystem::temp_directory_path()
            / ("parkline-data-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(contentRoot_);
        std::filesystem::create_directories(contentRoot_);
        engine::Resources::SetContentRoot(contentRoot_);
    }

    void TearDown() override
    {
        CoinFeedback::Reset();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
        std::filesystem::remove_all(contentRoot_);
    }

    // Writes the text asset `path` (as Resources names it, without ".json").
    void WriteAsset(const std::string& path, const std::string& text)
    {
        const std::filesystem::path file = contentRoot_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void RemoveAsset(const std::string& path) { std::filesystem::remove(contentRoot_ / (path + ".json")); }

    // The three catalogues every owner reads at creation.
    void WriteCatalogues(const std::string& cars, const std::string& levels = R"({"levelList":[]})",
                         const std::string& playerLevel = R"({"levelIndex":1,"targetXP":100})")
    {
        WriteAsset("DataJsons/CARDATA", cars);
        WriteAsset("DataJsons/LEVELDATA", levels);
        WriteAsset("DataJsons/PLAYERLEVELDATA", playerLevel);
    }

    // An owner as a scene author makes one: fields wired before it wakes.
    DataManager* CreateOwner(const std::vector<std::string>& sprites = {}, const std::string& name = "DataManager")
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* owner = object->AddComponent<DataManager>();
        owner->carSprites = sprites;
        object->SetActive(true);
        return owner;
    }

    static void Frame() { engine::Runtime::RunFrame(1.0f / 60.0f); }

    // Five cars, classes E, D, C, B, A; "Cab" is a substring of "Cab0" on purpose.
    static constexpr const char* FiveCars = R"({"cars":[
        {"carName":"Ant","carClass":4,"neededCoinForUnlock":0},
        {"carName":"Bee","carClass":3,"neededCoinForUnlock":1000},
        {"carName":"Cab0","carClass":2},
        {"carName":"Cab","carClass":1},
        {"carName":"Eel","carClass":0,"carType":1}]})";

    std::filesystem::path contentRoot_;
};

inline std::vector<std::string> LevelNames(const std::vector<Levels>& levels)
{
    std::vector<std::string> names;
    for (const Levels& level : levels)
        names.push_back(level.levelName);
    return names;
}

inline std::vector<std::string> CarNames(const std::vector<Car>& cars)
{
    std::vector<std::string> names;
    for (const Car& car : cars)
        names.push_back(car.carName);
    return names;
}
