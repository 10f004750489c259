#pragma once

namespace engine {
class Scene;
}
class BackButtonManager;
class GameSettings;
class MenuManagement;
class RateUsPrompt;
class languageManager;

// The menu scene's interface: one canvas with the main panel, the mode screens, settings, the
// popups, the rate-us card, the licence card and the two fades, wired to the menu's controllers. Fixed labels are
// registered with `words` in the four languages.
class MenuInterface {
public:
    static void Build(engine::Scene& scene, MenuManagement& menu, GameSettings& settings, BackButtonManager& back,
                      RateUsPrompt& rateUs, languageManager& words);
};
