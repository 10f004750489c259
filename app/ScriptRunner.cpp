#include "app/ScriptRunner.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

std::string FloatText(float value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::ScriptedInputSource& input, FrameStep runFrame, float frameTime)
    : input_(input), runFrame_(std::move(runFrame)), frameTime_(frameTime) {}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (!Execute(command)) return false;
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
    if (c.verb == "wait") {
        // Simulated time moves in whole frames; a wait never ends before the time has passed.
        Frames(static_cast<long>(std::ceil(std::stof(c.words[0]) / frameTime_ - 1e-4)));
        return true;
    }
    if (c.verb == "frames") {
        Frames(std::lround(std::stof(c.words[0])));
        return true;
    }
    if (c.verb == "key") return Key(c);
    if (c.verb == "set") return SetPref(c);
    if (c.verb == "expect") return Expect(c);
    if (c.verb == "quit") {
        quit_ = true;
        return true;
    }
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
    const std::string& key = c.words[1];
    const std::string& kind = c.words[2];
    const std::string& value = c.words[3];
    bool stored = false;
    if (kind == "int")
        stored = engine::PlayerPrefs::SetInt(key, std::stoi(value));
    else if (kind == "float")
        stored = engine::PlayerPrefs::SetFloat(key, std::stof(value));
    else
        stored = engine::PlayerPrefs::SetString(key, value);
    return stored || Fail(c, "the store refused to write " + key);
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
    const std::string& what = c.words[0];
    if (what == "pref") return ExpectPref(c);
    if (what == "scene") {
        const std::string found = engine::SceneManager::GetActiveScene()->name();
        if (found == c.words[1]) return true;
        return Fail(c, "expected scene " + c.words[1] + ", found " + found);
    }
    return Fail(c, "this build of the game cannot check \"expect " + what + "\" yet");
}

bool ScriptRunner::ExpectPref(const ScriptCommand& c) {
    const std::string& key = c.words[1];
    const std::string& expected = c.words[2];
    auto& store = engine::PlayerPrefs::Store();
    auto value = store.Read(key);
    if (!value) return Fail(c, "expected " + key + " = " + expected + ", found no such key");
    std::string found;
    bool same = false;
    if (const int* i = std::get_if<int>(&*value)) {
        found = std::to_string(*i);
        same = found == expected;
    } else if (const float* f = std::get_if<float>(&*value)) {
        found = FloatText(*f);
        char* end = nullptr;
        const float want = std::strtof(expected.c_str(), &end);
        same = end && *end == '\0' && std::fabs(want - *f) <= 1e-4f * std::max(1.0f, std::fabs(want));
    } else if (const std::string* s = std::get_if<std::string>(&*value)) {
        found = "\"" + *s + "\"";
        same = *s == expected;
    }
    return same || Fail(c, "expected " + key + " = " + expected + ", found " + found);
}
