#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace coretest {

constexpr float kFrame = 1.0f / 60.0f;

/// Every test starts from and leaves an empty runtime.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine::Runtime::RunFrame(dt);
    }
};

/// What happened, in order: "label.Event" lines from Recorders and systems.
struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    int Count(std::string_view line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

/// A behaviour that writes each callback it receives into a Journal, and the frame of the first
/// one of each kind; `on` lets a test act inside any callback.
class Recorder : public engine::Behaviour {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    std::function<void(Recorder&, std::string_view event)> on;
    std::map<std::string, int, std::less<>> firstFrame;
    std::map<std::string, int, std::less<>> count;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(std::string_view event) {
        journal_.Add(label_ + "." + std::string(event));
        firstFrame.try_emplace(std::string(event), engine::Time::frameCount);
        ++count[std::string(event)];
        if (on) on(*this, event);
    }
    const std::string& label() const { return label_; }

private:
    Journal& journal_;
    std::string label_;
};

inline Recorder* MakeRecorded(Journal& journal, const std::string& name, engine::Scene* scene = nullptr) {
    return engine::GameObject::Create(name, scene)->AddComponent<Recorder>(journal, name);
}

}  // namespace coretest
