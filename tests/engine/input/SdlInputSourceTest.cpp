// Translation of SDL's events into the game's input, fed with real SDL event records.

#include "engine/input/InputState.h"
#include "engine/input/SdlInputSource.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <vector>

using namespace engine;

namespace {

// Joins a real source to a real state, so the tests check what game code would read and not the
// translated events themselves.
class SdlInputSourceTest : public ::testing::Test {
protected:
    // The size is needed before any pointer event: it flips y for the mouse and scales the 0 to 1
    // coordinates of fingers to pixels.
    SdlInputSourceTest() { source.SetScreenSize({800, 600}); }

    // Hands the events to the source and latches one frame.
    void Frame(const std::vector<SDL_Event>& events) {
        // Handle only collects; the translated events come out with Poll. Events a test handed
        // over earlier by itself are therefore delivered by the next Frame.
        for (const SDL_Event& e : events) source.Handle(e);
        std::vector<InputEvent> out;
        source.Poll(out);
        state.BeginFrame(out, 1.0f / 60.0f);
    }

    // The zeroed record keeps the unset fields defined. SDL marks a held key by sending further
    // SDL_KEYDOWN events with repeat set.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // Coordinates are window pixels counted from the top left. The which field names the mouse,
    // and SDL_TOUCH_MOUSEID there marks an event SDL made up from a touch.
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        return e;
    }
    // Finger coordinates are fractions of the window from 0 to 1, with y counted from the top.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    SdlInputSource source;
    InputState state;
};

TEST_F(SdlInputSourceTest, KeysMapToTheGamesCodes) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_w, KeyCode::W},          {SDLK_a, KeyCode::A},           {SDLK_1, KeyCode::Alpha1},
        {SDLK_UP, KeyCode::UpArrow},   {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_c, KeyCode::C},          {SDLK_F12, KeyCode::F12},       {SDLK_SPACE, KeyCode::Space},
    };
    // All cases share one state, so each key is released before the next. Escape is reached from
    // two SDL keys, and a second press would not count as new while the first was still held.
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyCodeName(c.key));
        Frame({Key(SDL_KEYDOWN, c.sym)});
        EXPECT_TRUE(state.GetKeyDown(c.key));
        Frame({Key(SDL_KEYUP, c.sym)});
        EXPECT_TRUE(state.GetKeyUp(c.key));
    }
}

TEST_F(SdlInputSourceTest, HeldKeyRepeatsEditTextButAreNoNewPresses) {
    Frame({Key(SDL_KEYDOWN, SDLK_BACKSPACE)});
    // Two repeats in one batch give two deletions, while the key stays held without a new press.
    // The \b of the first frame is already gone.
    Frame({Key(SDL_KEYDOWN, SDLK_BACKSPACE, true), Key(SDL_KEYDOWN, SDLK_BACKSPACE, true)});
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(state.GetKey(KeyCode::Backspace));
    EXPECT_EQ(state.inputString(), "\b\b");
}

TEST_F(SdlInputSourceTest, MouseLeftButtonIsFingerZeroWithYFlippedToBottomLeft) {
    // y is measured from the bottom: 600 - 50 = 550.
    Frame({Button(SDL_MOUSEBUTTONDOWN, 100, 50)});
    const Touch* t = state.FindTouch(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, glm::vec2(100, 550));
    // The left button goes up in this same frame, so the single touch counted here is finger 0 in
    // its last frame.
    Frame({Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONUP, 100, 50)});
    EXPECT_EQ(state.touches().size(), 1u) << "the right button is no finger";
    EXPECT_TRUE(state.GetMouseButtonUp(0));
}

TEST_F(SdlInputSourceTest, FingersGetSmallIdsAndTheirMouseEchoIsDropped) {
    // SDL finger ids are arbitrary (0 is a valid one); SDL also sends a mouse event for a touch.
    Frame({Finger(SDL_FINGERDOWN, 0, 0.25f, 0.5f), Button(SDL_MOUSEBUTTONDOWN, 200, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           Finger(SDL_FINGERDOWN, 987654321, 0.75f, 0.25f)});
    // Three events but two fingers, as the mouse echo adds none. Fractions become pixels with y
    // flipped: 0.25 * 800 = 200 and (1 - 0.5) * 600 = 300, then 0.75 * 800 = 600 and (1 - 0.25) *
    // 600 = 450.
    ASSERT_EQ(state.touches().size(), 2u);
    // Ids for real fingers start at 1, because 0 belongs to the mouse.
    EXPECT_EQ(state.touches()[0].fingerId, 1);
    EXPECT_EQ(state.touches()[0].position, glm::vec2(200, 300));
    EXPECT_EQ(state.touches()[1].fingerId, 2);
    EXPECT_EQ(state.touches()[1].position, glm::vec2(600, 450));
    EXPECT_FALSE(state.mousePresent());

    // Lifting the first frees id 1 for the next finger; the second keeps its id.
    Frame({Finger(SDL_FINGERUP, 0, 0.25f, 0.5f)});
    // The lift was given a frame of its own, so id 1 is free when SDL finger 55 lands.
    Frame({Finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 987654321, 0.8f, 0.25f)});
    ASSERT_NE(state.FindTouch(1), nullptr);
    EXPECT_EQ(state.FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(state.FindTouch(2)->phase, TouchPhase::Moved);
}

TEST_F(SdlInputSourceTest, FocusLossReleasesEverythingAndIsLeftToTheApplicationToo) {
    Frame({Key(SDL_KEYDOWN, SDLK_UP), Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Handle is called directly to see its return value. False passes the event on, yet the source
    // has noted the release, which the empty Frame below picks up.
    EXPECT_FALSE(source.Handle(lost)) << "the application still sees window events";
    Frame({});
    EXPECT_TRUE(state.GetKeyUp(KeyCode::UpArrow));
    EXPECT_EQ(state.FindTouch(1)->phase, TouchPhase::Canceled);
}

TEST_F(SdlInputSourceTest, TextAndUnrelatedEvents) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array; SDL_strlcpy cuts to its size and always terminates it.
    SDL_strlcpy(text.text.text, "Ölç", sizeof text.text.text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // True means the source used the event; quit is none of its business and comes back false.
    EXPECT_TRUE(source.Handle(text));
    EXPECT_FALSE(source.Handle(quit));
    Frame({});
    EXPECT_EQ(state.inputString(), "Ölç");
}

}  // namespace
