// SDL events in, engine input out: touches in window coordinates with the origin at the
// lower left, the back key, text input, and the window's lifecycle.
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/backends/sdl/EventTranslator.h"

using engine::InputEvent;
using engine::sdl::EventTranslator;
using engine::sdl::TranslatedEvent;
using Kind = TranslatedEvent::Kind;

namespace {

// Builds SDL events by hand and feeds them to a fresh EventTranslator in each test, with no window
// opened. The builders fill in an event, translate() turns it into a TranslatedEvent, and its
// input fields are read only once its kind is known to be Input. The translator remembers things
// between calls (a pressed mouse, finger ids, text input, being minimised), so the order of calls
// within a test is part of what is tested. Tests that check positions first call setSizes with the
// frame and then the window size.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y running down, while
// mouse events carry pixels.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // strncpy fills the rest of the copied range with zeros, so the short strings used here are
    // terminated. A string longer than the field would be cut, perhaps inside a UTF-8 character.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// The ASSERT leaves only this helper, not the calling test, which goes on with its next event. It
// keeps the input fields from being judged when the event was not translated to input at all.
void expectTouch(const TranslatedEvent& t, InputEvent::Kind kind, int id, float x, float y) {
    ASSERT_EQ(t.kind, Kind::Input);
    EXPECT_EQ(t.input.kind, kind);
    EXPECT_EQ(t.input.id, id);
    EXPECT_FLOAT_EQ(t.input.point.x, x);
    EXPECT_FLOAT_EQ(t.input.point.y, y);
}

TEST(EventTranslator, MouseIsTouchZeroWhilePressedWithYFlipped) {
    EventTranslator tr;
    tr.setSizes({800, 480}, 800, 480);
    EXPECT_EQ(tr.translate(mouseMotion(10, 10)).kind, Kind::None);  // hovering is no touch
    // SDL counts y from the top, so 80 becomes 480 - 80 = 400; below, 480 is the bottom edge and
    // becomes 0.
    expectTouch(tr.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 80)), InputEvent::Kind::TouchDown, 0, 100, 400);
    expectTouch(tr.translate(mouseMotion(120, 480)), InputEvent::Kind::TouchMove, 0, 120, 0);
    // Another button pressed while the left one is held starts no second touch, and touch 0 stays
    // down until the left release that follows.
    EXPECT_EQ(tr.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).kind, Kind::None);
    expectTouch(tr.translate(mouseButton(SDL_MOUSEBUTTONUP, 130, 0)), InputEvent::Kind::TouchUp, 0, 130, 480);
    // The release ended the touch, so motion is hovering again and a second release has nothing to
    // end.
    EXPECT_EQ(tr.translate(mouseMotion(140, 10)).kind, Kind::None);
    EXPECT_EQ(tr.translate(mouseButton(SDL_MOUSEBUTTONUP, 130, 0)).kind, Kind::None);
}

TEST(EventTranslator, MouseIsScaledWhenTheWindowDiffersFromTheFrame) {
    EventTranslator tr;
    tr.setSizes({800, 480}, 400, 240);  // the window was made smaller
    // One window pixel is two frame units here: x is 100 * 2 = 200 and y is (240 - 60) * 2 = 360.
    expectTouch(tr.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60)), InputEvent::Kind::TouchDown, 0, 200, 360);
}

TEST(EventTranslator, AWindowOfAnotherShapeShowsTheFrameLetterboxed) {
    EventTranslator tr;
    tr.setSizes({800, 480}, 1024, 768);  // a 4:3 screen: the picture is 1024x614, 77 above and below
    // The expected values fit a picture laid out in whole pixels: row 77 is its top edge, and row
    // 691 below is 77 + 614, its bottom edge. Column 512 is half of 1024, hence x 400.
    expectTouch(tr.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 512, 77)), InputEvent::Kind::TouchDown, 0, 400, 480);
    expectTouch(tr.translate(mouseMotion(0, 691)), InputEvent::Kind::TouchMove, 0, 0, 0);
    // Row 20 is 57 pixels above the picture, so y comes out near 480 + 57 * 480 / 614, about 525.
    // The position is not clamped, and the touch still gets its release.
    const TranslatedEvent bar = tr.translate(mouseButton(SDL_MOUSEBUTTONUP, 512, 20));
    ASSERT_EQ(bar.kind, Kind::Input);
    EXPECT_GT(bar.input.point.y, 480) << "a point on the bar lies outside the frame";
    // Fingers pass through the same letterbox: half of 768 is row 384, which is 307 pixels into a
    // picture 614 high, so y is 240.
    expectTouch(tr.translate(fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f)), InputEvent::Kind::TouchDown, 1, 400, 240);

    tr.setSizes({800, 480}, 1920, 1080);  // 16:9: the picture is 1800x1080, 60 left and right
    // The height is the tighter fit now, at 1080 / 480 = 2.25, which makes the picture 800 * 2.25
    // = 1800 wide. Columns 60 and 1860 are its left and right edges.
    expectTouch(tr.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 60, 0)), InputEvent::Kind::TouchDown, 0, 0, 480);
    expectTouch(tr.translate(mouseButton(SDL_MOUSEBUTTONUP, 1860, 1080)), InputEvent::Kind::TouchUp, 0, 800, 0);
}

TEST(EventTranslator, F11SwitchesFullScreenOncePerPress) {
    EventTranslator tr;
    EXPECT_EQ(tr.translate(key(SDL_KEYDOWN, SDLK_F11)).kind, Kind::ToggleFullscreen);
    SDL_Event held = key(SDL_KEYDOWN, SDLK_F11);
    // SDL sends further key-down events while a key is held and marks them with repeat; acting on
    // those would flip the mode back and forth.
    held.key.repeat = 1;
    EXPECT_EQ(tr.translate(held).kind, Kind::None);
    EXPECT_EQ(tr.translate(key(SDL_KEYUP, SDLK_F11)).kind, Kind::None);
}

TEST(EventTranslator, FingersHaveTheirOwnIdsAndMouseImitationsAreDropped) {
    EventTranslator tr;
    tr.setSizes({800, 480}, 800, 480);
    expectTouch(tr.translate(fingerEvent(SDL_FINGERDOWN, 7001, 0.25f, 0.25f)), InputEvent::Kind::TouchDown, 1, 200, 360);
    // Id 0 belongs to the mouse, so fingers count from 1 in the order they go down, whatever SDL's
    // own id is.
    expectTouch(tr.translate(fingerEvent(SDL_FINGERDOWN, 42, 0.5f, 1.0f)), InputEvent::Kind::TouchDown, 2, 400, 0);
    // SDL can also report a touch as mouse events, marked with SDL_TOUCH_MOUSEID. Letting them
    // through would make one finger count as two touches.
    EXPECT_EQ(tr.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).kind, Kind::None);
    EXPECT_EQ(tr.translate(mouseMotion(5, 5, SDL_TOUCH_MOUSEID)).kind, Kind::None);
    expectTouch(tr.translate(fingerEvent(SDL_FINGERMOTION, 7001, 0.5f, 0.5f)), InputEvent::Kind::TouchMove, 1, 400, 240);
    expectTouch(tr.translate(fingerEvent(SDL_FINGERUP, 7001, 0.5f, 0.5f)), InputEvent::Kind::TouchUp, 1, 400, 240);
    // The freed id is used again; the other finger keeps its own.
    expectTouch(tr.translate(fingerEvent(SDL_FINGERDOWN, 9, 0, 0)), InputEvent::Kind::TouchDown, 1, 0, 480);
    // The release carries its own position, not the one where the finger went down.
    expectTouch(tr.translate(fingerEvent(SDL_FINGERUP, 42, 0, 0)), InputEvent::Kind::TouchUp, 2, 0, 480);
    EXPECT_EQ(tr.translate(fingerEvent(SDL_FINGERUP, 42, 0, 0)).kind, Kind::None);  // already up
    EXPECT_EQ(tr.translate(fingerEvent(SDL_FINGERMOTION, 5, 0, 0)).kind, Kind::None);
}

TEST(EventTranslator, EscapeAndAndroidBackAreTheBackKeyOnRelease) {
    EventTranslator tr;
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        EXPECT_EQ(tr.translate(key(SDL_KEYDOWN, sym)).kind, Kind::None);
        const TranslatedEvent t = tr.translate(key(SDL_KEYUP, sym));
        ASSERT_EQ(t.kind, Kind::Input);
        EXPECT_EQ(t.input.kind, InputEvent::Kind::KeyReleased);
        EXPECT_EQ(t.input.key, engine::keys::back);
    }
    EXPECT_EQ(tr.translate(key(SDL_KEYUP, SDLK_a)).kind, Kind::None);
}

TEST(EventTranslator, TextAndBackspaceOnlyWhileTextInputIsOn) {
    EventTranslator tr;
    EXPECT_EQ(tr.translate(text("a")).kind, Kind::None);
    EXPECT_EQ(tr.translate(key(SDL_KEYDOWN, SDLK_BACKSPACE)).kind, Kind::None);
    tr.setTextInput(true);
    // Multi-byte UTF-8 has to arrive whole, as one event.
    const TranslatedEvent t = tr.translate(text("好a"));
    ASSERT_EQ(t.kind, Kind::Input);
    EXPECT_EQ(t.input.kind, InputEvent::Kind::Text);
    EXPECT_EQ(t.input.text, "好a");
    // Backspace reaches SDL as a key press and not as text, so it needs its own input kind, under
    // the same switch.
    const TranslatedEvent b = tr.translate(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    ASSERT_EQ(b.kind, Kind::Input);
    EXPECT_EQ(b.input.kind, InputEvent::Kind::Backspace);
    tr.setTextInput(false);
    EXPECT_EQ(tr.translate(text("b")).kind, Kind::None);
}

TEST(EventTranslator, MinimiseAndRestoreAreBackgroundAndForegroundOnce) {
    EventTranslator tr;
    EXPECT_EQ(tr.translate(window(SDL_WINDOWEVENT_RESTORED)).kind, Kind::None);  // was never away
    EXPECT_EQ(tr.translate(window(SDL_WINDOWEVENT_MINIMIZED)).kind, Kind::Background);
    // Only a change of state is reported: a repeated minimise or restore gives nothing.
    EXPECT_EQ(tr.translate(window(SDL_WINDOWEVENT_MINIMIZED)).kind, Kind::None);
    EXPECT_EQ(tr.translate(window(SDL_WINDOWEVENT_RESTORED)).kind, Kind::Foreground);
    EXPECT_EQ(tr.translate(window(SDL_WINDOWEVENT_RESTORED)).kind, Kind::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(tr.translate(quit).kind, Kind::Quit);
}

}  // namespace
