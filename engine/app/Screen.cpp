/*
 * Answers the game's screen questions by passing them to one current backend, which is a built-in
 * virtual screen until SetBackend installs another. Pixel size, dpi and the safe area skip the
 * backend and are read from Display and UiScreen. Resolution changes are range-checked here first,
 * so a backend reached through Screen sees only sizes in range.
 */
#include "engine/app/Screen.h"

#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

/// The screen of a headless run: any size, a list of common modes to choose from.
class VirtualScreen final : public ScreenBackend {
public:
    std::vector<Resolution> Resolutions() const override {
        std::vector<Resolution> list = {{854, 480, 60}, {1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
        const Resolution now = CurrentResolution();
        // The current size joins the list when it isn't one of the common modes, and sorting by
        // area keeps the order: 1000x700 (700,000 px) lands between 854x480 (409,920) and 1280x720
        // (921,600).
        if (std::find(list.begin(), list.end(), now) == list.end()) {
            list.push_back(now);
            std::sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
                return a.width * a.height < b.width * b.height;
            });
        }
        return list;
    }
    Resolution CurrentResolution() const override { return {Display::width(), Display::height(), 60}; }
    bool fullScreen() const override { return fullscreen_; }
    // There is no mode to switch, so this resizes the Display, remembers the flag and reports
    // success; the error stays unused.
    bool SetResolution(int width, int height, bool fullscreen, std::string&) override {
        Display::SetSize(width, height);
        fullscreen_ = fullscreen;
        return true;
    }

private:
    bool fullscreen_ = false;
};

VirtualScreen virtualScreen;
// Never null, so the methods below call through it unchecked. It is not owned: a backend must be
// uninstalled before it is destroyed.
ScreenBackend* current = &virtualScreen;

}  // namespace

void Screen::SetBackend(ScreenBackend* backend) { current = backend ? backend : &virtualScreen; }
ScreenBackend* Screen::backend() { return current == &virtualScreen ? nullptr : current; }

int Screen::width() { return Display::width(); }
int Screen::height() { return Display::height(); }
float Screen::dpi() { return Display::dpi(); }
bool Screen::fullScreen() { return current->fullScreen(); }
Resolution Screen::currentResolution() { return current->CurrentResolution(); }

std::vector<Resolution> Screen::resolutions() {
    auto list = current->Resolutions();
    if (list.empty()) list.push_back(current->CurrentResolution());
    return list;
}

bool Screen::SetResolution(int width, int height, bool fullscreen) {
    constexpr int kLimit = 16384;
    if (width < 1 || height < 1 || width > kLimit || height > kLimit) {
        Log::Error("Screen: refused resolution " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    std::string error;
    if (!current->SetResolution(width, height, fullscreen, error)) {
        Log::Error("Screen: cannot set " + std::to_string(width) + "x" + std::to_string(height) + ": " + error);
        return false;
    }
    return true;
}

Rect Screen::safeArea() {
    // One record of the safe area, the interface's, so layout code and game code read the same.
    const Rect full = Display::pixelRect();
    return UiScreen::safeArea.empty() ? full : full.Intersection(UiScreen::safeArea);
}

// An empty rectangle stands for no override, which safeArea() turns back into the full screen.
void Screen::SetSafeAreaOverride(std::optional<Rect> area) { UiScreen::safeArea = area.value_or(Rect{}); }

}  // namespace engine
