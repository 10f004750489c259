/*
 * Plays parsed commands in order: Run hands each to Execute, which picks a handler by verb.
 * Handlers reach the engine through the scripted input source, the UI driver, the prefs store and
 * the runtime systems; in this code game time moves on only when `wait` or `frames` calls the
 * frame callback. A handler returns false after Fail has put the message in error_, and that ends
 * Run. Words are read by index without a check, so commands must come from Script::Parse.
 */
#include "app/ScriptRunner.h"

#include "app/TraceRecorder.h"
#include "autopilot/AutopilotSwitch.h"

#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyPath.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiPath.h"

namespace {

// to_string writes six decimals: 2.5 comes as "2.500000" and leaves as "2.5". For 100 the point
// stops the stripping at "100.", so the whole part keeps its zeros, and then the point goes too.
std::string FloatText(float value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// The input source is kept by reference and the application by pointer, so both must outlive the
// runner. frameTime is the seconds one runFrame call stands for; `wait` divides by it, so it must
// be above zero.
ScriptRunner::ScriptRunner(engine::ScriptedInputSource& input, FrameStep runFrame, float frameTime,
                           engine::Application* app)
    : input_(input), runFrame_(std::move(runFrame)), frameTime_(frameTime), app_(app) {}

// A `set` that fails is not counted, so a Run started at the returned index tries it again and
// reports it. A `set` after any other command is left for Run to play in its turn.
std::size_t ScriptRunner::RunPrelude(const std::vector<ScriptCommand>& commands) {
    std::size_t n = 0;
    while (n < commands.size() && commands[n].verb == "set" && SetPref(commands[n])) ++n;
    return n;
}

// True means that no command failed, both at the end of the list and after `quit`; quitRequested()
// tells the two apart.
bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::size_t first) {
    for (std::size_t i = first; i < commands.size(); ++i) {
        if (!Execute(commands[i])) return false;
        if (quit_) break;
    }
    return true;
}

bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    error_ = "line " + std::to_string(command.line) + " (" + command.verb + "): " + message;
    return false;
}

void ScriptRunner::Frames(long count) {
    for (long i = 0; i < count; ++i) runFrame_();
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    // At 1/60 s a frame, "wait 0.02" is 1.2 frames and runs 2. The 1e-4 taken off before rounding
    // up keeps a quotient such as 60.00001 at 60 frames instead of 61.
    if (c.verb == "wait") {
        // Simulated time moves in whole frames; a wait never ends before the time has passed.
        Frames(static_cast<long>(std::ceil(Script::Number(c.words[0]).value_or(0.0f) / frameTime_ - 1e-4)));
        return true;
    }
    if (c.verb == "frames") {
        Frames(std::lround(Script::Number(c.words[0]).value_or(0.0f)));
        return true;
    }
    if (c.verb == "key") return Key(c);
    if (c.verb == "set") return SetPref(c);
    if (c.verb == "expect") return Expect(c);
    if (c.verb == "click" || c.verb == "press" || c.verb == "release" || c.verb == "drag" ||
        c.verb == "slider" || c.verb == "type")
        return Interface(c);
    if (c.verb == "trace") {
        std::string problem;
        auto* recorder = engine::Runtime::GetSystem<TraceRecorder>();
        if (!recorder) recorder = &engine::Runtime::EmplaceSystem<TraceRecorder>();
        return recorder->Open(c.words[0], problem) || Fail(c, problem);
    }
    if (c.verb == "autopilot") {
        auto* pilot = engine::Runtime::GetSystem<AutopilotSwitch>();
        if (!pilot) pilot = &engine::Runtime::EmplaceSystem<AutopilotSwitch>();
        // Only sets the flag and returns; this code runs no frame until a later `wait` or
        // `frames`.
        pilot->on = c.words[0] == "on";
        return true;
    }
    if (c.verb == "screenshot") {
        if (!app_) return Fail(c, "this run has no screen to take a picture of");
        auto shot = app_->TakeScreenshot(c.words[0]);
        return shot.ok || Fail(c, shot.message);
    }
    if (c.verb == "quit") {
        quit_ = true;
        return true;
    }
    // A verb added to the parser's table without a branch above ends here, so the script fails
    // instead of skipping it.
    return Fail(c, "this build of the game cannot do \"" + c.verb + "\" yet");
}

bool ScriptRunner::Key(const ScriptCommand& c) {
    auto key = engine::KeyCodeFromName(c.words[1]);
    if (!key) return Fail(c, "no key is called \"" + c.words[1] + "\"");
    if (c.words[0] == "down")
        input_.KeyDown(*key);
    else if (c.words[0] == "up")
        input_.KeyUp(*key);
    else
        input_.KeyTap(*key);
    return true;
}

bool ScriptRunner::SetPref(const ScriptCommand& c) {
    // The kind also decides how ExpectPref compares later, since that goes by the type the store
    // returns. The zero fallbacks cannot apply to commands Parse has checked.
    const std::string& key = c.words[1];
    const std::string& kind = c.words[2];
    const std::string& value = c.words[3];
    bool stored = false;
    if (kind == "int")
        stored = engine::PlayerPrefs::SetInt(key, Script::WholeNumber(value).value_or(0));
    else if (kind == "float")
        stored = engine::PlayerPrefs::SetFloat(key, Script::Number(value).value_or(0.0f));
    else
        stored = engine::PlayerPrefs::SetString(key, value);
    return stored || Fail(c, "the store refused to write " + key);
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
    const std::string& what = c.words[0];
    if (what == "pref") return ExpectPref(c);
    if (what == "scene") {
        // A level's surroundings are a scene of their own on top of it (and the active one), so
        // any loaded scene of that name counts.
        if (engine::SceneManager::GetSceneByName(c.words[1])) return true;
        std::string found;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            found += (found.empty() ? "" : ", ") + engine::SceneManager::GetSceneAt(i)->name();
        return Fail(c, "expected scene " + c.words[1] + ", found " + (found.empty() ? "none" : found));
    }
    if (what == "active") return ExpectActive(c);
    return ExpectText(c);
}

bool ScriptRunner::Interface(const ScriptCommand& c) {
    const std::string& path = c.words[0];
    engine::UiDriver::Outcome outcome;
    if (c.verb == "click")
        outcome = engine::UiDriver::Click(path);
    else if (c.verb == "press")
        outcome = engine::UiDriver::Press(path);
    else if (c.verb == "release")
        outcome = engine::UiDriver::Release(path);
    else if (c.verb == "drag")
        outcome = engine::UiDriver::Drag(
            path, {Script::Number(c.words[1]).value_or(0.0f), Script::Number(c.words[2]).value_or(0.0f)});
    else if (c.verb == "slider")
        outcome = engine::UiDriver::SetValue(path, Script::Number(c.words[1]).value_or(0.0f));
    else
        outcome = engine::UiDriver::Type(path, c.words[1]);
    return outcome.ok || Fail(c, outcome.message);
}

bool ScriptRunner::ExpectActive(const ScriptCommand& c) {
    const std::string& path = c.words[1];
    const bool expected = c.words[2] == "true";
    bool active = false;
    // A path that UiPath finds counts as active. Otherwise HierarchyPath tells the reasons apart:
    // no match at all, matches that are all inactive, or an active one that UiPath could not
    // settle on.
    if (auto lookup = engine::UiPath::Find(path)) {
        active = true;
    } else {
        const auto all = engine::HierarchyPath::Match(path, true);
        // Fails even when "false" is expected, so a misspelt path does not pass as an inactive
        // object.
        if (all.objects.empty()) return Fail(c, "there is no object " + path);
        for (engine::GameObject* object : all.objects) active = active || object->activeInHierarchy();
        // Several active matches: the path names no single object.
        if (active) return Fail(c, lookup.error);
    }
    if (active == expected) return true;
    return Fail(c, "expected " + path + (expected ? " active" : " inactive") + ", found it " +
                       (active ? "active" : "inactive"));
}

bool ScriptRunner::ExpectText(const ScriptCommand& c) {
    const std::string& path = c.words[1];
    const std::string& expected = c.words[2];
    auto lookup = engine::UiPath::Find(path);
    if (!lookup) return Fail(c, lookup.error);
    auto* text = lookup.object->GetComponent<engine::Text>();
    if (!text) return Fail(c, path + " shows no text");
    if (text->text == expected) return true;
    return Fail(c, "expected " + path + " to read \"" + expected + "\", found \"" + text->text + "\"");
}

bool ScriptRunner::ExpectPref(const ScriptCommand& c) {
    const std::string& key = c.words[1];
    const std::string& expected = c.words[2];
    auto& store = engine::PlayerPrefs::Store();
    auto value = store.Read(key);
    if (!value) return Fail(c, "expected " + key + " = " + expected + ", found no such key");
    std::string found;
    bool same = false;
    // The stored type decides the comparison: an int must match digit for digit, so "05" does not
    // equal 5.
    if (const int* i = std::get_if<int>(&*value)) {
        found = std::to_string(*i);
        same = found == expected;
    } else if (const float* f = std::get_if<float>(&*value)) {
        found = FloatText(*f);
        char* end = nullptr;
        const float want = std::strtof(expected.c_str(), &end);
        // strtof must reach the end of the word, so "2.5x" does not match. The margin is 0.0001
        // for values up to 1 and grows with the value beyond: for 200 it is 0.02.
        same = end && *end == '\0' && std::fabs(want - *f) <= 1e-4f * std::max(1.0f, std::fabs(want));
    } else if (const std::string* s = std::get_if<std::string>(&*value)) {
        found = "\"" + *s + "\"";
        same = *s == expected;
    }
    return same || Fail(c, "expected " + key + " = " + expected + ", found " + found);
}
