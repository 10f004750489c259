#include "app/GameSystems.h"

#include <memory>

#include "autopilot/AutopilotSwitch.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/EventSystem.h"

engine::ScriptedInputSource& GameSystems::Install() {
    auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
    auto& scripted = input.AddSource(std::make_unique<engine::ScriptedInputSource>());
    engine::Runtime::EmplaceSystem<engine::EventSystem>();
    engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
    // Off until --autopilot or a script's "autopilot on"; it looks for a level once a frame.
    engine::Runtime::EmplaceSystem<AutopilotSwitch>();
    return scripted;
}
