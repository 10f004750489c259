#include "app/GameSession.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "content/GameContent.h"
#include "game/services/languageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/prefs/DefaultPrefsPath.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsDump.h"
#include "engine/prefs/SqlitePreferenceStore.h"

int GameSession::Run(const CommandLine& options) {
    const auto path = options.prefsPath.empty() ? engine::DefaultPrefsPath()
                                                : std::filesystem::path(options.prefsPath);
    auto opened = engine::SqlitePreferenceStore::Open(path);
    if (!opened.store) {
        std::fprintf(stderr, "parkline: %s\n", opened.message.c_str());
        return 1;
    }
    if (opened.status == engine::SqlitePreferenceStore::OpenStatus::Recovered) {
        std::fprintf(stderr, "parkline: %s\n", opened.message.c_str());
    }
    if (options.dumpPrefs) {
        std::printf("%s\n", engine::PrefsDump::Dump(*opened.store).c_str());
        return 0;
    }
    engine::PlayerPrefs::Install(std::move(opened.store));
    // A device without a machine id keeps its own id beside the store the player chose.
    engine::Device::SetDataDirectory(std::filesystem::absolute(path).parent_path());

    if (options.seed) engine::Random::Seed(*options.seed);
    languageManager::forcedLanguage = options.lang;

    GameContent::Register();
    if (!engine::SceneManager::HasScene(options.scene)) {
        std::fprintf(stderr, "parkline: there is no scene named \"%s\"\n", options.scene.c_str());
        engine::PlayerPrefs::Install(nullptr);
        return 2;
    }
    if (!options.headless) {
        std::fprintf(stderr, "parkline: the windowed game is not built yet; running headless.\n");
    }
    engine::SceneManager::LoadScene(options.scene);

    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    int ran = 0;
    while (ran < frames && !engine::Runtime::quitRequested()) {
        engine::Runtime::RunFrame(kHeadlessFrameTime);
        ++ran;
    }
    engine::Runtime::SendApplicationQuit();
    engine::Runtime::Reset();
    engine::PlayerPrefs::Install(nullptr);
    std::printf("parkline: ran %d frame%s of %s headless; store: %s\n", ran, ran == 1 ? "" : "s",
                options.scene.c_str(), path.c_str());
    return 0;
}
