#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine {

/// Operates the interface the way a finger would, for the --script runner and tests: every action
/// finds its control by path (UiPath), refuses what a player could not do, and then goes through
/// the EventSystem's real pointer routing with a finger of its own at the control's centre — so a
/// panel lying over the control, a group that is not interactable or a control off the screen
/// make the action fail with a message instead of silently doing something else.
///
/// Press holds its finger down across frames until Release (a pedal); Click, Drag, Type and
/// SetValue finish within the call. Each result says what went wrong.
class UiDriver {
public:
    struct Outcome {
        bool ok = true;
        std::string message;  ///< why not, when !ok
        explicit operator bool() const { return ok; }
    };

    static constexpr int kFirstPointerId = 1000;  ///< the driver's fingers never clash with real ones

    static Outcome Click(std::string_view path);
    static Outcome Press(std::string_view path);
    static Outcome Release(std::string_view path);
    /// Press at the centre, move by `delta` canvas units (reference pixels) in small steps, lift.
    static Outcome Drag(std::string_view path, glm::vec2 delta);
    /// A slider's value (inside its range), a dropdown's option index, a toggle's 0 or 1.
    static Outcome SetValue(std::string_view path, float value);
    /// Taps an input field to focus it, puts `text` in, and ends the edit (onEndEdit fires, as when
    /// the player confirms).
    static Outcome Type(std::string_view path, std::string_view text);
    /// Lifts every finger that Press holds.
    static void ReleaseAll();
};

}  // namespace engine
