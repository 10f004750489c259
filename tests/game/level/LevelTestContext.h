#pragma once

#include "content/levels/LevelScene.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/level/ParkOnay.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The real runtime, physics and an in-memory store; a level scene built from a small definition
// in the test (the authored cars, the authored interface), with the level catalogue replaced by
// entries the test chooses. Frames are physics steps (0.02 s).
class LevelTestContext : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    // One spot 3.2 × 6.4 m straight ahead of the spawn point, or around it with `spawnInSpot`.
    static std::string OneSpotLevel(bool spawnInSpot = false) {
        return std::string(R"({"ground": {"halfSize": [30, 30]},
                 "spawnPoint": {"position": [0, 0, 0], "yaw": 0},
                 "spots": [{"name": "ParkSpot1", "position": [0, 0, )") +
               (spawnInSpot ? "0" : "15") + R"(], "size": [3.2, 2.0, 6.4]}]})";
    }

    void SetUp() override {
        engine::Runtime::Reset();
        engine::PhysicsSettings::RestoreDefaults();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Time::timeScale = 1.0f;
        engine::Resources::SetContentRoot(PARKLINE_SOURCE_DIR "/content");
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        VehicleTemplates::Register();
        GameManagement::currentGameMode = 0;
        // The level's words in English whatever this machine's language is.
        languageManager::forcedLanguage = "Eng";
        scene = engine::SceneManager::GetActiveScene();
    }

    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
        languageManager::forcedLanguage.clear();
    }

    // Campaign level `number` from `definition`; its catalogue entries (star times at
    // number − 1, mode and coins at number) are `entry`. The level starts on the first frame.
    void Build(int number, const Levels& entry, const std::string& definition = OneSpotLevel()) {
        std::string error;
        ASSERT_TRUE(LevelScene::BuildFromText(*scene, number, definition, error)) << error;
        data = engine::Object::FindObjectOfType<DataManager>();
        ASSERT_NE(data, nullptr);
        data->levelData.levelList.assign(static_cast<std::size_t>(number) + 1, entry);
        level = engine::Object::FindObjectOfType<GameManagement>();
        ASSERT_NE(level, nullptr);
        Frame();
        spot = level->parkSpots.empty() ? nullptr : level->parkSpots.front().get();
    }

    static Levels Entry(float one, float two, float three, float firstWin = 100.0f, float secondWin = 40.0f) {
        Levels e;
        e.timeForOneStar = one;
        e.timeForTwoStar = two;
        e.timeForThreeStar = three;
        e.timeForThreeStarHell = three;
        e.firstWinCoin = firstWin;
        e.secondWinCoin = secondWin;
        return e;
    }

    void Frame() { engine::Runtime::RunFrame(kFrame); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Frame();
    }

    static int Int(const IntKey& key) { return Prefs::Get(key); }

    engine::Scene* scene = nullptr;
    DataManager* data = nullptr;
    GameManagement* level = nullptr;
    ParkOnay* spot = nullptr;
};
