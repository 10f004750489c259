#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

// The rate-us prompt: counted at each start in a menu scene, shown once, at the third visit.
// "PlayerOpenCount" only grows: 0, 1, 2, 3 (prompt shown, then stored as 4).
class RateUsPrompt : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> likeUsPanel;  ///< looked up by the name "LikeUsPanel" when empty
    std::string storePageURL;                     ///< deployment setting
    std::function<void(const std::string& url)> openLink;  ///< system browser; empty: logged

    void Start() override;
    // Shows the panel's first child and stores the counter as 4, so it never shows again.
    void OpenLikeUsPanel();
    // Opens the store page and hides what OpenLikeUsPanel showed.
    void OpenApp();

    static constexpr int kShowAtVisit = 3;
};
