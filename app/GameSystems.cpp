#include "app/GameSystems.h"

#include <memory>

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
    return scripted;
}
