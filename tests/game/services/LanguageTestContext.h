/*
 * Starts each language test from a reset runtime, an in-memory preference store and an empty
 * content directory of its own. A test writes JSON assets into that directory, creates a
 * controller or labels, then steps frames or calls the code under test. SetUp points Resources at
 * the same directory WriteAsset uses, so what a test writes is what a loader finds. TearDown also
 * clears language settings held in static state, which would otherwise carry over into the next
 * test.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

// A fresh runtime and in-memory store per test, and a content root of the test's own.
class LanguageTestContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        // The instance is static and outlives the fixture object, so it is dropped by hand before
        // this test wakes a controller.
        languageManager::_instance.reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together give each test its own directory. A parameterised test has
        // slashes in both names, so its root is several directories deep.
        contentRoot_ = std::filesystem::temp_directory_path()
            / ("parkline-lang-" + std::string(info->test_suite_name()) + "-" + info->name());
        // An interrupted run may have left files here, and a stale asset would make a "not found"
        // case pass or fail wrongly.
        std::filesystem::remove_all(contentRoot_);
        std::filesystem::create_directories(contentRoot_);
        engine::Resources::SetContentRoot(contentRoot_);
    }

    void TearDown() override
    {
        SetDeviceLanguage(std::nullopt);
        languageManager::forcedLanguage.clear();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
        std::filesystem::remove_all(contentRoot_);
    }

    static void SetDeviceLanguage(std::optional<std::string> language)
    {
        engine::Device::SetLanguageOverride(std::move(language));
    }

    // A controller as a scene author wires one: lists filled before it wakes.
    languageManager* CreateController(std::vector<Word> words, std::vector<textData> labels = {})
    {
        engine::GameObject* object = engine::GameObject::Create("languageManager");
        object->SetActive(false);
        auto* controller = object->AddComponent<languageManager>();
        controller->wordList = std::move(words);
        controller->textList = std::move(labels);
        object->SetActive(true);
        return controller;
    }

    static engine::Text* CreateLabel(const std::string& name, const std::string& authored)
    {
        auto* label = engine::GameObject::Create(name)->AddComponent<engine::Text>();
        label->text = authored;
        return label;
    }

    void WriteAsset(const std::string& path, const std::string& text)
    {
        // The path is given without its extension, as the loaders name it: "lang/words" becomes
        // lang/words.json under the content root.
        const std::filesystem::path file = contentRoot_ / (path + ".json");
        // An output stream does not create missing directories, so the parent must exist first.
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of
        // the statement, so the asset is complete before anything loads it.
        std::ofstream(file, std::ios::binary) << text;
    }

    static void Frame() { engine::Runtime::RunFrame(1.0f / 60.0f); }

    // The third row repeats the key "Buy" with other texts and the fourth differs only in case, so
    // a translation shows which row was chosen: "later Eng" would mean a later duplicate won,
    // "lower Eng" that case was ignored.
    static std::vector<Word> SampleWords()
    {
        return {
            {"Buy", "SATIN AL", "BUY", "КУПИТЬ", "COMPRAR"},
            {"Go", "BAŞLA", "GO", "ВПЕРЁД", "VAI"},
            {"Buy", "later Tr", "later Eng", "later Ru", "later Pt"},
            {"buy", "lower Tr", "lower Eng", "lower Ru", "lower Pt"},
        };
    }

    std::filesystem::path contentRoot_;
};
