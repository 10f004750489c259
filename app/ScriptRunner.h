#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class Application;
class ScriptedInputSource;
}

// Plays a script against the running game: advances frames, feeds input as a player would and
// checks what the game shows or stored. Stops at the first command that fails, with a message
// that names the line, what was expected and what was found.
class ScriptRunner {
public:
    using FrameStep = std::function<void()>;

    /// `app` takes the screenshots; without one, `screenshot` fails the script.
    ScriptRunner(engine::ScriptedInputSource& input, FrameStep runFrame, float frameTime,
                 engine::Application* app = nullptr);

    /// Plays the leading `set pref` commands (the store a script prepares) and returns how many
    /// there were: run before the first frame, the start scene already finds them.
    std::size_t RunPrelude(const std::vector<ScriptCommand>& commands);
    /// Plays the commands from `first` on.
    bool Run(const std::vector<ScriptCommand>& commands, std::size_t first = 0);
    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }

private:
    bool Execute(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& message);
    void Frames(long count);

    bool Key(const ScriptCommand& c);
    bool SetPref(const ScriptCommand& c);
    bool Expect(const ScriptCommand& c);
    bool ExpectPref(const ScriptCommand& c);
    bool ExpectActive(const ScriptCommand& c);
    bool ExpectText(const ScriptCommand& c);
    bool Interface(const ScriptCommand& c);

    engine::ScriptedInputSource& input_;
    FrameStep runFrame_;
    float frameTime_;
    engine::Application* app_;
    std::string error_;
    bool quit_ = false;
};
