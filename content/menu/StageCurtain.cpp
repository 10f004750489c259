#include "content/menu/StageCurtain.h"

#include "engine/core/GameObject.h"

#include <algorithm>

void StageCurtain::Apply() {
    if (!curtain) return;
    const bool carInView = std::any_of(stageScreens.begin(), stageScreens.end(),
                                       [](const auto& screen) { return screen && screen->activeInHierarchy(); });
    // Late in the frame, after every click of it has opened or closed its screens.
    if (curtain->activeSelf() == carInView) curtain->SetActive(!carInView);
}
