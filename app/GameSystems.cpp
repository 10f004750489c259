#include "app/GameSystems.h"

#include <memory>

#include "autopilot/AutopilotSwitch.h"

#include "engine/ads/LocalRewardedVideoProvider.h"
#include "engine/core/Runtime.h"
#include "engine/device/WebRequestSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/ui/EventSystem.h"

engine::ScriptedInputSource& GameSystems::Install() {
    auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
    auto& scripted = input.AddSource(std::make_unique<engine::ScriptedInputSource>());
    engine::Runtime::EmplaceSystem<engine::EventSystem>();
    // Rewarded videos come from our own sponsor screen; after the interface, so a tap on its
    // close button is answered in the same frame.
    engine::LocalRewardedVideoProvider::Settings ads;
    ads.title = "Parkline";
    engine::Runtime::EmplaceSystem<engine::LocalRewardedVideoProvider>(ads);
    engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
    // The interface's 2D triggers (the lucky wheel's pointer), once a frame after the taps.
    engine::Runtime::EmplaceSystem<engine::Physics2DSystem>();
    // Off until --autopilot or a script's "autopilot on"; it looks for a level once a frame.
    engine::Runtime::EmplaceSystem<AutopilotSwitch>();
    // The outcomes of web requests (the consent report) come back to the main thread here.
    engine::Runtime::EmplaceSystem<engine::WebRequestSystem>();
    return scripted;
}
