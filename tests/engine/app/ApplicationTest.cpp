// The two frame loops. The windowed one runs on a real SDL window: under X when DISPLAY is set,
// else on SDL's offscreen video driver (a GL context through EGL, no screen needed).

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Notes what the application tells the game.
class Listener : public Behaviour {
public:
    // Borrowed from the fixture, and used without a null check, so it must be set before the first
    // notification.
    std::vector<std::string>* log = nullptr;
    // The default of -1 matches no running frame, so the listener asks to quit only in tests that
    // choose a frame.
    int quitOnFrame = -1;

    void Update() override {
        if (Time::frameCount == quitOnFrame) Runtime::RequestQuit();
    }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

// Gives each test a reset runtime with a listener in it, and collects the listener's notifications
// in one ordered list. The list belongs to the fixture, so it is still there when TearDown resets
// the runtime.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::SetEcho(false);
        listener = GameObject::Create("Listener")->AddComponent<Listener>();
        listener->log = &events;
    }
    void TearDown() override {
        Runtime::Reset();
        // The picture size is static state outside the fixture, and these tests change it, so it
        // is put back for the tests that follow.
        Display::SetSize(Display::kDefaultWidth, Display::kDefaultHeight);
    }

    std::vector<std::string> events;
    Listener* listener = nullptr;
};

TEST_F(ApplicationTest, HeadlessRunsFixedFramesOfSimulatedTimeAndSaysQuitOnce) {
    ApplicationSettings settings;
    settings.headless = true;
    settings.maxFrames = 30;
    settings.width = 640;
    settings.height = 360;
    Application app(settings);
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    EXPECT_EQ(Display::width(), 640);
    ASSERT_NE(app.renderSystem(), nullptr);
    EXPECT_FALSE(app.renderSystem()->hasBackend());  // the null renderer

    EXPECT_EQ(app.Run(), 30);
    EXPECT_EQ(Time::frameCount, 30);
    // Thirty frames of 1/60 s make 0.5 s of game time, however quickly the loop really ran.
    EXPECT_NEAR(Time::realtimeSinceStartup, 30.0f / 60.0f, 1e-4f);
    EXPECT_FALSE(app.Step());  // the budget is spent
    app.Close();
    // Checked after both the spent budget and Close, so a second quit notice from either would
    // show up here.
    EXPECT_EQ(events, std::vector<std::string>{"quit"});
}

TEST_F(ApplicationTest, HeadlessStopsWhenTheGameQuitsOrTheHookSaysSo) {
    ApplicationSettings settings;
    settings.headless = true;
    {
        // The request is made during frame 4 and that frame is still completed, so Run reports 4
        // frames.
        listener->quitOnFrame = 4;
        Application app(settings);
        std::string error;
        ASSERT_TRUE(app.Open(error));
        EXPECT_EQ(app.Run(), 4);
        // Looked at while the application is still open, which shows that the notice does not wait
        // for Close or the destructor.
        EXPECT_EQ(events, std::vector<std::string>{"quit"});
    }
    // Starts the second half on a new runtime, apart from the quit requested above.
    Runtime::Reset();
    int hookCalls = 0;
    Application app(settings);
    std::string error;
    ASSERT_TRUE(app.Open(error));
    // The hook is asked before each frame: calls 1 to 7 return true and the eighth returns false,
    // so seven frames run.
    EXPECT_EQ(app.Run([&] { return ++hookCalls <= 7; }), 7);
}

TEST_F(ApplicationTest, AHeadlessRunTakesScreenshotsThroughAnOffscreenContext) {
    ApplicationSettings settings;
    settings.headless = true;
    settings.width = 200;
    settings.height = 100;
    Application app(settings);
    std::string error;
    ASSERT_TRUE(app.Open(error));
    GameObject::Create("Camera")->AddComponent<Camera>();
    // One frame has to be drawn before there is a picture to read.
    app.Step();
    Bitmap image;
    ASSERT_TRUE(app.renderSystem()->ReadScreen(image, error)) << error;
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.height(), 100);
    EXPECT_GT(image.Pixel(100, 10).b, 0.5f);  // sky

    Runtime::Reset();  // the game may tear down before the application closes
    // The render system belongs to the runtime and goes with it; the application must report null
    // rather than a stale pointer, and Close must cope with that.
    EXPECT_EQ(app.renderSystem(), nullptr);
    app.Close();
}

TEST_F(ApplicationTest, TheOneCallOpensRunsTheSessionAndClosesWithItsStatus) {
    ApplicationSettings settings;
    settings.headless = true;
    settings.width = 320;
    settings.height = 180;
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    engine::Image& panel = *RectTransform::Of(*canvas).CreateChild("panel").gameObject().AddComponent<engine::Image>();
    panel.colour = {1, 0, 0, 1};
    // The process id keeps test processes running at the same time from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() / ("parkline-app-" + std::to_string(::getpid()) + ".png");

    // Starts at a value no frame count has, so a session that was never called cannot pass for one
    // that ran.
    int framesSeen = -1;
    // The session steps the frames itself, and its return value becomes the result of the whole
    // call. The file is written in here, while the application is open, and read back after it has
    // closed.
    const int status = Application::Run(settings, [&](Application& app) {
        EXPECT_TRUE(app.headless());
        for (int i = 0; i < 3; ++i) app.Step();
        framesSeen = Time::frameCount;
        EXPECT_TRUE(app.TakeScreenshot(path).ok);
        return 7;
    });
    EXPECT_EQ(status, 7);
    EXPECT_EQ(framesSeen, 3);
    EXPECT_EQ(events, std::vector<std::string>{"quit"});
    EXPECT_EQ(Runtime::GetSystem<RenderSystem>(), nullptr) << "closed after the session";

    const PngFile::ReadResult shot = PngFile::Read(path);
    ASSERT_TRUE(shot.image) << shot.message;
    EXPECT_EQ(shot.image->width(), 320);
    // The panel (a centred 100 × 100 reference-pixel square, a sixth of that here) is in the picture.
    const glm::vec4 centre = shot.image->Pixel(160, 90);
    // The square is about 16.7 pixels wide here and centred on (160, 90), so this pixel lies well
    // inside it and shows plain panel red.
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g, 0.1f);
    std::filesystem::remove(path);
}

TEST_F(ApplicationTest, WithoutGraphicsAScreenshotFailsAndWritesNothing) {
    ApplicationSettings settings;
    settings.headless = true;
    // Turns off the offscreen context that the earlier headless screenshots were drawn with.
    settings.headlessScreenshots = false;
    const auto path = std::filesystem::temp_directory_path() / ("parkline-noshot-" + std::to_string(::getpid()) + ".png");
    Application app(settings);
    // Asking before Open is allowed: it returns a failed result and logs the reason.
    EXPECT_FALSE(app.TakeScreenshot(path).ok) << "not open yet";
    EXPECT_TRUE(Log::Contains("no render system"));
    std::string error;
    ASSERT_TRUE(app.Open(error));
    app.Step();
    const PngFile::WriteResult shot = app.TakeScreenshot(path);
    EXPECT_FALSE(shot.ok);
    EXPECT_NE(shot.message.find("no graphics"), std::string::npos) << shot.message;
    // A failure must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

/// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; a string literal
    // does. The old value is copied into a string, because setenv may invalidate what getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which is different from an empty
        // value, so it is removed again instead of being set to "".
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(ApplicationTest, WithoutADisplayTheGameRunsHeadlessUnlessThatIsNotAllowed) {
    // SDL finds no driver by this name, so its video cannot start, even on a machine that has a
    // display.
    ScopedEnv noVideo("SDL_VIDEODRIVER", "no-such-video-driver");
    ApplicationSettings settings;
    settings.width = 400;
    settings.height = 300;
    {
        Application app(settings);
        std::string error;
        ASSERT_TRUE(app.Open(error)) << error;
        EXPECT_TRUE(app.headless());
        EXPECT_TRUE(Log::Contains("running headless"));
        EXPECT_EQ(Display::width(), 400);
        EXPECT_TRUE(app.Step());
        EXPECT_FALSE(app.renderSystem()->hasBackend());
    }
    Runtime::Reset();
    // The same failure now has to be reported by Open instead of being turned into a headless run.
    settings.headlessWithoutDisplay = false;
    Application app(settings);
    std::string error;
    EXPECT_FALSE(app.Open(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(app.isOpen());
    // The session would return 0, so getting kCannotOpen shows that the failure to open decides
    // the status.
    EXPECT_EQ(Application::Run(settings, [](Application&) { return 0; }), Application::kCannotOpen);
}

TEST(ApplicationSettings, SizesParseOnlyWhenWhole) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Either case of the x is accepted. Zero, negative and oversized numbers, a missing half and
    // trailing text are each refused.
    const Case cases[] = {
        {"1280x720", true, 1280, 720}, {"800X600", true, 800, 600}, {"1x1", true, 1, 1},
        {"0x720", false, 0, 0},        {"1280x", false, 0, 0},      {"x720", false, 0, 0},
        {"1280*720", false, 0, 0},     {"12a0x720", false, 0, 0},   {"99999x10", false, 0, 0},
        {"-5x10", false, 0, 0},        {"", false, 0, 0},           {"1280x720x3", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No valid size is -1, so a refused text that still wrote to its outputs would be noticed.
        int w = -1, h = -1;
        EXPECT_EQ(ApplicationSettings::ParseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        } else {
            EXPECT_EQ(w, -1) << c.text;  // untouched
        }
    }
}

// Opens a real window for each test and skips the test where that is impossible. The application
// is a fixture member, so unlike the local ones above it has to be destroyed explicitly before the
// base class resets the runtime.
class WindowedApplication : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        // The last argument 0 keeps a driver that was already chosen in the environment. The
        // setting stays for the rest of the process.
        if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ApplicationSettings settings;
        settings.width = 320;
        settings.height = 200;
        settings.vsync = false;
        settings.headlessWithoutDisplay = false;  // no window here: skip, rather than test headless
        app = std::make_unique<Application>(settings);
        std::string error;
        // Skipping in SetUp leaves out the test body, but TearDown still runs, with an application
        // that never opened.
        if (!app->Open(error)) GTEST_SKIP() << "no window can be opened here: " << error;
    }
    void TearDown() override {
        app.reset();
        ApplicationTest::TearDown();
    }

    // Queues a window event as if the window system had sent it. SDL copies the event into its
    // queue, so the local variable may go out of scope before a Step handles it.
    static void Push(Uint8 windowEvent, uint32_t windowId) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.windowID = windowId;
        SDL_PushEvent(&e);
    }
    // Finds the window through the GL context current on this thread. SDL's window ids start above
    // 0, so 0 can stand for no window.
    uint32_t WindowId() {
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        return w ? SDL_GetWindowID(w) : 0;
    }

    std::unique_ptr<Application> app;
};

TEST_F(WindowedApplication, DrawsEveryFrameIntoAGlContextTheSizeOfTheWindow) {
    ASSERT_NE(app->renderSystem(), nullptr);
    EXPECT_TRUE(app->renderSystem()->hasBackend());
    EXPECT_EQ(Display::width(), 320);
    EXPECT_EQ(Display::height(), 200);
    GameObject::Create("Camera")->AddComponent<Camera>();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(app->Step());
    EXPECT_EQ(app->renderSystem()->framesDrawn(), 3u);
    Bitmap image;
    std::string error;
    ASSERT_TRUE(app->renderSystem()->ReadScreen(image, error)) << error;
    EXPECT_EQ(image.width(), 320);
    EXPECT_GT(image.Pixel(160, 5).b, 0.5f);

    ASSERT_TRUE(Screen::SetResolution(400, 240, false));
    // The new size is checked after a frame, so the picture read back was drawn at 400 × 240 and
    // is not the earlier one.
    EXPECT_TRUE(app->Step());
    EXPECT_EQ(Display::width(), 400);
    EXPECT_EQ(Display::height(), 240);
    ASSERT_TRUE(app->renderSystem()->ReadScreen(image, error)) << error;
    EXPECT_EQ(image.width(), 400);
    EXPECT_FALSE(Screen::resolutions().empty());
}

TEST_F(WindowedApplication, TheWindowsKeysReachTheGamesInputWhicheverIsInstalledFirst) {
    struct KeyWatcher : Behaviour {
        int downs = 0;
        void Update() override { downs += Input::GetKeyDown(KeyCode::W) ? 1 : 0; }
    };
    // Queues press and release together, so both arrive in one Step. The press must still be seen
    // for that frame, although the key is already up again by the end of the queue.
    auto pressW = [] {
        SDL_Event down{}, up{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = SDLK_w;
        up.type = SDL_KEYUP;
        up.key.keysym.sym = SDLK_w;
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
    };
    // The input system comes after the window opened: it is joined before the next frame.
    Runtime::EmplaceSystem<InputSystem>();
    auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    pressW();
    EXPECT_TRUE(app->Step());
    EXPECT_EQ(watcher->downs, 1);

    // The game tears its runtime down and builds a new one: the window's input follows.
    Runtime::Reset();
    Runtime::EmplaceSystem<InputSystem>();
    // The old watcher went with the old runtime, so the pointer has to be replaced before it is
    // used again.
    watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    pressW();
    EXPECT_TRUE(app->Step());
    EXPECT_EQ(watcher->downs, 1);
}

TEST_F(WindowedApplication, FocusChangesPauseOnceAndClosingTheWindowQuits) {
    struct Sink : EventSink {
        std::vector<Uint32> types;
        void HandleEvent(const SDL_Event& e) override { types.push_back(e.type); }
    } sink;
    const uint32_t id = WindowId();
    ASSERT_NE(id, 0u);
    // Let the window system's own events of a new window (shown, focus) pass first.
    for (int i = 0; i < 3; ++i) {
        SDL_Delay(30);
        app->Step();
    }
    app->AddEventSink(sink);
    // Drops any pause or resume caused by the window's own start, so the final comparison holds
    // only what this test pushed.
    events.clear();
    ASSERT_FALSE(app->paused());

    Push(SDL_WINDOWEVENT_FOCUS_LOST, id);
    Push(SDL_WINDOWEVENT_MINIMIZED, id);  // still paused: no second notice
    EXPECT_TRUE(app->Step());
    EXPECT_TRUE(app->paused());
    Push(SDL_WINDOWEVENT_FOCUS_GAINED, id);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    EXPECT_TRUE(app->Step());
    EXPECT_FALSE(app->paused());
    // The sink gets the raw SDL event exactly once, even when it arrives in the same step as the
    // regained focus.
    EXPECT_EQ(std::count(sink.types.begin(), sink.types.end(), static_cast<Uint32>(SDL_KEYDOWN)), 1);

    Push(SDL_WINDOWEVENT_CLOSE, id);
    const int framesBefore = app->framesRun();
    EXPECT_EQ(app->Run(), 0);  // the close lands before the next frame starts
    EXPECT_EQ(app->framesRun(), framesBefore);
    app->Close();
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST(ScreenWithoutWindow, TheVirtualScreenListsModesAndResizesThePicture) {
    Log::SetEcho(false);
    // Detaches any window backend left by an earlier test, so the calls below work on the virtual
    // screen.
    Screen::SetBackend(nullptr);
    Display::SetSize(1280, 720);
    const auto modes = Screen::resolutions();
    ASSERT_GE(modes.size(), 2u);
    // The comparison is strict, so modes are sorted by pixel count and no two have the same count.
    for (std::size_t i = 1; i < modes.size(); ++i)
        EXPECT_LT(modes[i - 1].width * modes[i - 1].height, modes[i].width * modes[i].height);
    EXPECT_TRUE(Screen::SetResolution(1600, 900, true));
    EXPECT_EQ(Screen::width(), 1600);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_FALSE(Screen::SetResolution(0, 900, true));
    EXPECT_TRUE(Log::Contains("refused resolution 0x900"));
    // A refused size leaves the previous one in force, even though only the width was invalid.
    EXPECT_EQ(Screen::width(), 1600);

    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1600, 900));
    Screen::SetSafeAreaOverride(Rect(44, 0, 1600, 900));  // a cut-out on the left, runs off the right
    // The override reaches to 44 + 1600 = 1644, past the right edge at 1600, so its width is cut
    // to 1600 - 44 = 1556.
    EXPECT_EQ(Screen::safeArea(), Rect(44, 0, 1556, 900));
    EXPECT_EQ(UiScreen::SafeArea(), Screen::safeArea()) << "the interface lays out in the same area";
    // An empty override brings back the full screen, for this test and the ones after it.
    Screen::SetSafeAreaOverride(std::nullopt);
    EXPECT_EQ(UiScreen::SafeArea(), Rect(0, 0, 1600, 900));
    Display::SetSize(Display::kDefaultWidth, Display::kDefaultHeight);
}

}  // namespace
