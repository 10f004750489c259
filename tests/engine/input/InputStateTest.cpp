// Frame semantics of keys, fingers and typed text, on the state alone (no frame loop).

#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

using Kind = InputEvent::Kind;

// Short builders that keep the event batches below readable as tables.
InputEvent Key(Kind kind, KeyCode key) { return InputEvent::Key(kind, key); }
InputEvent Pointer(Kind kind, int id, float x, float y) { return InputEvent::Pointer(kind, id, {x, y}); }

// The three answers a key query can give in one frame. A press frame has held and down both true;
// a release frame has only up true.
struct KeyFrames {
    bool held, down, up;
};

// One frame per batch; what GetKey/GetKeyDown/GetKeyUp said for `key` in each.
std::vector<KeyFrames> RunKey(InputState& state, KeyCode key, const std::vector<std::vector<InputEvent>>& batches) {
    // The state is passed in by the caller and carries over from batch to batch, so an event held
    // back in one frame shows up in a later one. An empty batch is still a frame.
    std::vector<KeyFrames> frames;
    for (const auto& batch : batches) {
        state.BeginFrame(batch, 1.0f / 60.0f);
        frames.push_back({state.GetKey(key), state.GetKeyDown(key), state.GetKeyUp(key)});
    }
    return frames;
}

// Needed by EXPECT_EQ on the vectors. It sits in the same namespace as KeyFrames so that the
// vector comparison finds it by argument-dependent lookup.
bool operator==(const KeyFrames& a, const KeyFrames& b) { return a.held == b.held && a.down == b.down && a.up == b.up; }

// GoogleTest picks this up by name when a comparison fails; without it the struct would be printed
// as raw bytes.
void PrintTo(const KeyFrames& f, std::ostream* os) {
    *os << "{held " << f.held << ", down " << f.down << ", up " << f.up << "}";
}

TEST(InputState, KeyDownAndUpAreTrueForExactlyTheFrameTheyAreLatched) {
    struct Case {
        const char* label;
        std::vector<std::vector<InputEvent>> batches;
        std::vector<KeyFrames> expected;
    };
    const KeyCode k = KeyCode::W;
    // Each batch has one expected entry. For down-up-down the press latches in frame 1, the
    // release waits for frame 2 and the second press for frame 3, where the key is held again. The
    // trailing empty batches are there to let such waiting events come out.
    const std::vector<Case> cases = {
        {"press held over frames, then release",
         {{Key(Kind::KeyDown, k)}, {}, {}, {Key(Kind::KeyUp, k)}, {}},
         {{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"press and release in one batch still take two frames",
         {{Key(Kind::KeyDown, k), Key(Kind::KeyUp, k)}, {}, {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"down-up-down in one batch: the second press waits behind the release",
         {{Key(Kind::KeyDown, k), Key(Kind::KeyUp, k), Key(Kind::KeyDown, k)}, {}, {}},
         {{true, true, false}, {false, false, true}, {true, true, false}}},
        {"a repeated down is no new press",
         {{Key(Kind::KeyDown, k)}, {Key(Kind::KeyDown, k), Key(Kind::KeyRepeat, k)}},
         {{true, true, false}, {true, false, false}}},
        {"a release without a press does nothing",
         {{Key(Kind::KeyUp, k)}},
         {{false, false, false}}},
        {"focus loss releases a held key",
         {{Key(Kind::KeyDown, k)}, {InputEvent::Released()}, {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InputState state;
        EXPECT_EQ(RunKey(state, k, c.batches), c.expected);
        // By the last batch every postponed event must have been delivered; a leftover would
        // surface as a press or release in some later frame.
        EXPECT_EQ(state.heldBackCount(), 0u);
    }
}

TEST(InputState, OtherKeysAreNotHeldBackByOneKeysTap) {
    InputState state;
    // A's release has to wait for the next frame, yet D's press, which comes after it in the
    // batch, still latches now. Holding back is per key and does not stall the queue.
    state.BeginFrame({Key(Kind::KeyDown, KeyCode::A), Key(Kind::KeyUp, KeyCode::A), Key(Kind::KeyDown, KeyCode::D)}, 0.0f);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(state.GetKeyDown(KeyCode::D));
    EXPECT_TRUE(state.anyKeyDown());
    state.BeginFrame({}, 0.0f);
    EXPECT_TRUE(state.GetKeyUp(KeyCode::A));
    // D never got a release, so it stays held, but the press itself belonged to the frame before
    // and anyKeyDown is false again.
    EXPECT_TRUE(state.GetKey(KeyCode::D));
    EXPECT_FALSE(state.anyKeyDown());
}

TEST(InputState, FingerGoesThroughBeganMovedStationaryEndedAndIsThenGone) {
    InputState state;
    state.BeginFrame({Pointer(Kind::PointerDown, 1, 100, 100)}, 0.0f);
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Began);

    // Both moves fold into one frame: x goes 100, 110, 130 and y goes 100, 95, 90, so the delta is
    // measured from the previous frame's position and not from the last event.
    state.BeginFrame({Pointer(Kind::PointerMove, 1, 110, 95), Pointer(Kind::PointerMove, 1, 130, 90)}, 0.0f);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(state.touches()[0].position, glm::vec2(130, 90));
    EXPECT_EQ(state.touches()[0].deltaPosition, glm::vec2(30, -10));  // both moves of the frame

    state.BeginFrame({}, 0.0f);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(state.touches()[0].deltaPosition, glm::vec2(0, 0));

    // An ended finger stays in the list for the frame that reports it, so game code can see the
    // Ended phase; the next BeginFrame removes it.
    state.BeginFrame({Pointer(Kind::PointerUp, 1, 130, 90)}, 0.0f);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);
    state.BeginFrame({}, 0.0f);
    EXPECT_TRUE(state.touches().empty());
}

TEST(InputState, TapShorterThanAFrameIsSeenAsBeganThenEnded) {
    InputState state;
    // Down and up arrive together, but a finger shows one phase per frame, so the up is held back
    // and latched by the following empty frame.
    state.BeginFrame({Pointer(Kind::PointerDown, 2, 5, 5), Pointer(Kind::PointerUp, 2, 5, 5)}, 0.0f);
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Began);
    state.BeginFrame({}, 0.0f);
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);
}

TEST(InputState, MouseIsFingerZeroAndHoversWithoutAButton) {
    InputState state;
    // The mouse counts as present only once an event for pointer 0 has arrived.
    EXPECT_FALSE(state.mousePresent());
    state.BeginFrame({Pointer(Kind::PointerMove, 0, 40, 60)}, 0.0f);
    EXPECT_TRUE(state.mousePresent());
    EXPECT_EQ(state.mousePosition(), glm::vec2(40, 60));
    EXPECT_TRUE(state.touches().empty()) << "a hovering mouse is no touch";

    // The press carries its own position. Coming from the hover at x = 40 it gives a delta of 10
    // although no move event was sent.
    state.BeginFrame({Pointer(Kind::PointerDown, 0, 50, 60)}, 0.0f);
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_TRUE(state.GetMouseButton(0));
    EXPECT_EQ(state.mouseDelta(), glm::vec2(10, 0));
    // Pressing turns the hovering pointer into a touch with finger id 0, so touch code also works
    // with a mouse.
    ASSERT_NE(state.FindTouch(0), nullptr);
    EXPECT_FALSE(state.GetMouseButton(1)) << "only the left button is a finger";

    state.BeginFrame({Pointer(Kind::PointerUp, 0, 50, 60)}, 0.0f);
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_FALSE(state.GetMouseButton(0));
}

TEST(InputState, TwoFingersAreTrackedApartAndFocusLossCancelsBoth) {
    InputState state;
    state.BeginFrame({Pointer(Kind::PointerDown, 1, 10, 10), Pointer(Kind::PointerDown, 2, 500, 10)}, 0.0f);
    // Only finger 2 has an event in this frame; finger 1 must come out Stationary rather than keep
    // its Began phase.
    state.BeginFrame({Pointer(Kind::PointerMove, 2, 520, 10)}, 0.0f);
    EXPECT_EQ(state.FindTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(state.FindTouch(2)->phase, TouchPhase::Moved);
    // Losing focus gives Canceled and not Ended, so game code can tell an interrupted gesture from
    // a finished one.
    state.BeginFrame({InputEvent::Released()}, 0.0f);
    EXPECT_EQ(state.FindTouch(1)->phase, TouchPhase::Canceled);
    EXPECT_EQ(state.FindTouch(2)->phase, TouchPhase::Canceled);
    // The cancelled fingers leave the list in this frame, and the up that still arrives for id 1
    // finds nothing to end and must not bring the finger back.
    state.BeginFrame({Pointer(Kind::PointerUp, 1, 10, 10)}, 0.0f);
    EXPECT_TRUE(state.touches().empty()) << "a late release of a cancelled finger changes nothing";
}

TEST(InputState, TypedTextCarriesBackspaceAndReturnInOrder) {
    InputState state;
    // Text and key events share one queue, so the string keeps their order: the backspace lands
    // between the two pieces of text as \b, and Return adds \n at the end.
    state.BeginFrame({InputEvent::Typed("Ay"), Key(Kind::KeyDown, KeyCode::Backspace), InputEvent::Typed("ş"),
                      Key(Kind::KeyDown, KeyCode::Return)},
                     0.0f);
    EXPECT_EQ(state.inputString(), "Ay\bş\n");
    // Holding backspace repeats the deletion, though it is no new key press.
    state.BeginFrame({Key(Kind::KeyUp, KeyCode::Return), Key(Kind::KeyDown, KeyCode::Backspace),
                      Key(Kind::KeyRepeat, KeyCode::Backspace)},
                     0.0f);
    // Backspace was never released, so the second down is no new press. Together the down and the
    // repeat add a single \b.
    EXPECT_EQ(state.inputString(), "\b");
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Backspace));
    // A repeat on its own is enough to add a \b.
    state.BeginFrame({Key(Kind::KeyRepeat, KeyCode::Backspace)}, 0.0f);
    EXPECT_EQ(state.inputString(), "\b");
    state.BeginFrame({}, 0.0f);
    EXPECT_EQ(state.inputString(), "") << "text is for one frame";
}

}  // namespace
