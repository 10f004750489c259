// Peak memory of a playing session with every frame drawn: the menu, the garage, then three
// levels (Level1, the busiest campaign level, a bus level), each driven for a while, with scene
// changes through "Loading" as the game makes them. Drawn on offscreen GL at 1280×720, quality 1,
// so the figure holds what a window holds (GL buffers and textures, glyph and sprite atlases)
// except the window system's own surface. The session runs in a child process; its peak resident
// set comes from the kernel (getrusage of the child), so nothing the parent did is counted.
//
//     session_memory

#include "bench/BenchSupport.h"
#include "bench/LevelRun.h"

#include "game/services/AsyncLoad.h"

#include "engine/render/Display.h"
#include "engine/render/EglOffscreenContext.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiDriver.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kGoalMb = 200.0;

// Exit codes of the child: 0 the whole session ran, 3 no offscreen GL, 4 a step failed.
int Session(const std::string& busiest) {
    engine::QualitySettings::SetQualityLevel(1);
    engine::Display::SetSize(1280, 720);
    std::string error;
    auto context = engine::EglOffscreenContext::Create(error);
    auto backend = context ? engine::GlRenderBackend::Create(std::move(context), error) : nullptr;
    if (!backend) {
        std::fprintf(stderr, "session_memory: no offscreen GL: %s\n", error.c_str());
        return 3;
    }
    bench::LevelRun::Install(std::make_unique<engine::RenderSystem>(std::move(backend)));
    // A returning player: the menu's and the level's first-run tutorials are done.
    engine::PlayerPrefs::SetInt("MainTut", 1);
    engine::PlayerPrefs::SetInt("IsInGameTutorial", 1);
    engine::SceneManager::LoadScene("MainMenu");
    bench::LevelRun::Run(1.5f);
    int status = 0;
    for (const char* control : {"AcceptEULA", "garageButton"}) {
        if (const auto done = engine::UiDriver::Click(control); !done) {
            std::fprintf(stderr, "session_memory: %s\n", done.message.c_str());
            status = 4;
        }
        bench::LevelRun::Run(1.0f);
    }
    for (const std::string& level : {std::string("Level1"), busiest, std::string("_levelBus")}) {
        AsyncLoad::levelName = level;
        engine::SceneManager::LoadScene("Loading");
        bench::LevelRun::Run(2.5f);  // the bar fills in about 2 s, then the level opens
        if (!GameManagement::instance) {
            std::fprintf(stderr, "session_memory: %s did not start\n", level.c_str());
            status = 4;
            continue;
        }
        GameManagement::instance->gas();
        bench::LevelRun::Run(1.5f);
    }
    AsyncLoad::levelName = "MainMenu";
    engine::SceneManager::LoadScene("Loading");
    bench::LevelRun::Run(2.5f);
    bench::LevelRun::Uninstall();
    return status;
}

}  // namespace

int main() {
    const std::string busiest = bench::LevelRun::BusiestLevel().first;
    // The child starts with a copy of this process, and every page of it that is resident counts
    // in the child's figure: finding the busiest level loads all fifty, and what they freed would
    // otherwise be measured as the session's.
    malloc_trim(0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("session_memory: fork");
        return 1;
    }
    if (child == 0) _exit(Session(busiest));
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) {
        std::perror("session_memory: wait4");
        return 1;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    const std::string what = "peak memory: menu, garage, Level1, " + busiest + ", _levelBus (offscreen GL)";
    if (code == 3) {
        bench::TableRowMissing(what, "no offscreen GL", "< 200 MB");
        return 0;
    }
    std::printf("%s: %.0f MB%s\n", what.c_str(), peakMb, code == 0 ? "" : " (a step of the session failed, see above)");
    bench::TableRow(what + (code == 0 ? "" : " [a step failed]"), bench::Format("%.0f MB", peakMb),
                    bench::Format("< %.0f MB", kGoalMb), code == 0 && peakMb < kGoalMb);
    return code == 0 ? 0 : 1;
}
