#include "app/GameSession.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "game/menu/WebConsentSender.h"
#include "game/services/GameSettings.h"
#include "game/services/languageManager.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/device/DeploymentSettings.h"
#include "engine/device/Device.h"
#include "engine/device/LocalClock.h"
#include "engine/device/WebRequest.h"
#include "engine/prefs/DefaultPrefsPath.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsDump.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/UiDriver.h"

int GameSession::Run(const CommandLine& options) {
    if (options.checkLevels) return LevelChecker::Run(options);
    // Test-only: PARKLINE_CLOCK_OFFSET_SECONDS moves the local clock by that many seconds, so a
    // scenario can reopen the game "later" on the same store (the lucky wheel's hour of rest).
    if (const char* offset = std::getenv("PARKLINE_CLOCK_OFFSET_SECONDS")) {
        long long seconds = 0;
        const char* end = offset + std::strlen(offset);
        const auto [at, error] = std::from_chars(offset, end, seconds);
        if (error != std::errc() || at != end || at == offset) {
            std::fprintf(stderr, "parkline: PARKLINE_CLOCK_OFFSET_SECONDS must be a whole number of seconds, not \"%s\"\n",
                         offset);
            return 2;
        }
        engine::LocalClock::SetOverride(
            [seconds] { return engine::LocalClock::SystemNow() + std::chrono::seconds(seconds); });
    }
    const auto path = options.prefsPath.empty() ? engine::DefaultPrefsPath()
                                                : std::filesystem::path(options.prefsPath);
    auto opened = engine::SqlitePreferenceStore::Open(path);
    // A store that cannot be used (read-only, locked, a folder in its place) does not stop the
    // game: it runs on a store in memory and says so, and the file is left as it is.
    std::unique_ptr<engine::PreferenceStore> store = std::move(opened.store);
    if (!store) {
        std::fprintf(stderr, "parkline: %s\n", opened.message.c_str());
        if (options.dumpPrefs) return 1;
        std::fprintf(stderr, "parkline: playing without saving: nothing of this session will be kept\n");
        store = std::make_unique<engine::MemoryPreferenceStore>();
    }
    if (opened.status == engine::SqlitePreferenceStore::OpenStatus::Recovered) {
        std::fprintf(stderr, "parkline: %s\n", opened.message.c_str());
    }
    if (options.dumpPrefs) {
        std::printf("%s\n", engine::PrefsDump::Dump(*store).c_str());
        return 0;
    }
    engine::PlayerPrefs::Install(std::move(store));
    // A device without a machine id keeps its own id beside the store the player chose.
    engine::Device::SetDataDirectory(std::filesystem::absolute(path).parent_path());

    if (options.seed) engine::Random::Seed(*options.seed);
    languageManager::forcedLanguage = options.lang;
    MenuManagement::developerKeys = options.dev;
    // The consent report goes to the service this deployment names, with the key it was given.
    static WebConsentSender consentSender;
    const auto& deployment = engine::DeploymentSettings::Get();
    MenuManagement::POSTAddUserURL = deployment.value("ConsentEndpoint");
    MenuManagement::apiKey = deployment.value("ConsentApiKey");
    MenuManagement::consentSender = &consentSender;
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
    // Sound: a recording when one is asked for, else the system output; a headless run uses
    // OpenAL Soft's null driver, so its sources really play but nothing is heard.
    auto& audio = engine::Runtime::EmplaceSystem<engine::AudioSystem>();
    if (!options.recordAudio.empty()) {
        if (!audio.StartRecording(options.recordAudio)) {
            std::fprintf(stderr, "parkline: cannot record audio to %s (see above)\n", options.recordAudio.c_str());
            engine::PlayerPrefs::Install(nullptr);
            return 2;
        }
    } else {
        if (options.headless || !options.script.empty()) ::setenv("ALSOFT_DRIVERS", "null", 1);
        audio.OpenOutput();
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
    int status = engine::Application::Run(settings, [&](engine::Application& app) {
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
    // The recording is written here; a recording that could not be saved fails the run.
    if (!audio.Close() && status == 0) status = 1;
    // A report still under way gets a moment to arrive; the game does not wait longer for it.
    engine::WebRequest::Shutdown(std::chrono::milliseconds(2000));
    const bool requestStuck = engine::WebRequest::inFlight() > 0;
    MenuManagement::consentSender = nullptr;
    engine::Runtime::Reset();
    engine::PlayerPrefs::Install(nullptr);
    std::printf("parkline: ran %d frame%s of %s; store: %s\n", ran, ran == 1 ? "" : "s", options.scene.c_str(),
                path.c_str());
    if (requestStuck) {
        // A worker still inside libcurl would meet OpenSSL's exit handlers tearing its state
        // down under it. The store is closed and every write was synced already: skip them.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
