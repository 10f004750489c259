#include "content/sounds/GameSounds.h"

#include "content/sounds/InterfaceSounds.h"
#include "content/sounds/MenuMusic.h"
#include "content/sounds/VehicleSounds.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

void GameSounds::Register() {
    if (engine::AudioClips::Contains("MenuMusic")) return;
    const auto begin = std::chrono::steady_clock::now();
    // The three groups share nothing, so they are made side by side: start-up waits for the
    // slowest group, not for all of them. Each is seeded on its own, so the clips are the same
    // whichever finishes first.
    auto vehicle = std::async(std::launch::async, [] {
        std::vector<std::shared_ptr<engine::AudioClip>> made;
        VehicleSounds::AddTo(made);
        return made;
    });
    auto music = std::async(std::launch::async, [] { return MenuMusic::Make(); });
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    InterfaceSounds::AddTo(clips);
    for (auto& clip : vehicle.get()) clips.push_back(std::move(clip));
    clips.push_back(music.get());
    for (auto& clip : clips) engine::AudioClips::Register(std::move(clip));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    char line[96];
    std::snprintf(line, sizeof line, "sounds: %zu clips synthesised in %.1f ms", clips.size(), ms);
    engine::Log::Info(line);
}
