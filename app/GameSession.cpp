#include "app/GameSession.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSystems.h"
#include "app/LevelChecker.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "autopilot/AutopilotSwitch.h"
#include "content/GameContent.h"
#include "game/level/GameManagement.h"
#include "game/level/MenuReturnFlags.h"
#include "game/menu/MenuManagement.h"
#include "game/services/GameSettings.h"
#include "game/services/languageManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/prefs/DefaultPrefsPath.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsDump.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/UiDriver.h"

int GameSession::Run(const CommandLine& options) {
    if (options.checkLevels) return LevelChecker::Run(options);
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
    MenuManagement::developerKeys = options.dev;
    GameManagement::developerKeys = options.dev;
    // A quality asked for on the command line wins over the stored choice for this run.
    GameSettings::keepEngineQuality = options.quality.has_value();

    Script::Result script;
    if (!options.script.empty()) {
        script = Script::Load(options.script);
        if (!script.ok) {
            std::fprintf(stderr, "parkline: %s: %s\n", options.script.c_str(), script.error.c_str());
            engine::PlayerPrefs::Install(nullptr);
            return 2;
        }
    }

    auto& scripted = GameSystems::Install();
    if (options.autopilot) engine::Runtime::GetSystem<AutopilotSwitch>()->on = true;
    GameContent::Register();
    if (!engine::SceneManager::HasScene(options.scene)) {
        std::fprintf(stderr, "parkline: there is no scene named \"%s\"\n", options.scene.c_str());
        engine::PlayerPrefs::Install(nullptr);
        return 2;
    }
    // What the menu hands a level it launches; a level started directly takes it from here.
    if (options.gameMode) GameManagement::currentGameMode = *options.gameMode;
    MenuReturnFlags::isBonus = options.bonus;
    engine::SceneManager::LoadScene(options.scene);

    engine::ApplicationSettings settings;
    // A script is a test of the game: it runs on simulated time, the same on every machine.
    settings.headless = options.headless || !options.script.empty();
    settings.headlessFrameTime = kHeadlessFrameTime;
    settings.fullscreen = options.fullscreen;
    if (options.width) settings.width = *options.width;
    if (options.height) settings.height = *options.height;
    settings.qualityLevel = options.quality;
    // --frames ends a windowed run too (a smoke test on a desktop); a script decides its own end.
    if (options.frames && options.script.empty()) settings.maxFrames = *options.frames;
    int ran = 0;
    const int status = engine::Application::Run(settings, [&](engine::Application& app) {
        auto frame = [&] {
            app.Step();
            ++ran;
        };
        if (!options.script.empty()) {
            // The store the script prepares is there before anything starts; then the first frame
            // loads the start scene and the second starts it: the rest of the script acts on the
            // scene as a player finds it.
            ScriptRunner runner(scripted, frame, kHeadlessFrameTime, &app);
            const std::size_t prepared = runner.RunPrelude(script.commands);
            frame();
            frame();
            const bool passed = runner.error().empty() && runner.Run(script.commands, prepared);
            engine::UiDriver::ReleaseAll();
            if (!passed) {
                std::fprintf(stderr, "parkline: %s: %s\n", options.script.c_str(), runner.error().c_str());
                return 1;
            }
            return 0;
        }
        if (app.headless()) {
            const int frames = options.frames.value_or(kDefaultHeadlessFrames);
            // Step runs a frame and then says whether another may follow.
            for (bool more = true; more && ran < frames;) {
                more = app.Step();
                ++ran;
            }
        } else {
            ran = app.Run();
        }
        return 0;
    });
    engine::Runtime::Reset();
    engine::PlayerPrefs::Install(nullptr);
    std::printf("parkline: ran %d frame%s of %s; store: %s\n", ran, ran == 1 ? "" : "s", options.scene.c_str(),
                path.c_str());
    return status;
}
