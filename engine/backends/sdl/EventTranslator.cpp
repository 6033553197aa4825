/*
 * Turns each SDL event into at most one engine event; a default-constructed result means there is
 * nothing to report. Mouse and finger positions are mapped through the letterbox rectangle that
 * setSizes works out, so it must run again when the frame or window size changes. The held mouse
 * button, the table of fingers and the background flag carry over between calls, so events have to
 * be fed in the order they came.
 */
#include "EventTranslator.h"

#include <set>

#include "engine/Input.h"

namespace engine::sdl {

// A window dimension of zero or less falls back to the frame's own.
void EventTranslator::setSizes(Size frame, int windowW, int windowH) {
    frame_ = frame;
    windowW_ = windowW > 0 ? windowW : int(frame.width);
    windowH_ = windowH > 0 ? windowH : int(frame.height);
    picture_ = frame::letterbox(frame_, windowW_, windowH_);
}

// Undoes the letterbox offset and scale, then flips y. With an 800x480 frame shown at {100, 0,
// 800, 480}, window point (50, 120) becomes (-50, 360): points on a bar are not clamped.
Vec2 EventTranslator::fromWindow(float x, float y) const {
    return {(x - picture_.x) * frame_.width / float(picture_.w),
            frame_.height - (y - picture_.y) * frame_.height / float(picture_.h)};
}

Vec2 EventTranslator::fromFinger(float x, float y) const {
    // Finger positions are fractions of the window.
    return fromWindow(x * windowW_, y * windowH_);
}

TranslatedEvent EventTranslator::input(InputEvent::Kind kind, int id, Vec2 point) {
    TranslatedEvent t{TranslatedEvent::Kind::Input};
    t.input.kind = kind;
    t.input.id = id;
    t.input.point = point;
    return t;
}

TranslatedEvent EventTranslator::lifecycle(bool background) {
    // Several SDL events can report the same change, such as a minimise followed by entering the
    // background; only an actual change of state is passed on.
    if (background == background_) return {};
    background_ = background;
    return {background ? TranslatedEvent::Kind::Background : TranslatedEvent::Kind::Foreground};
}

TranslatedEvent EventTranslator::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    const Vec2 p = fromFinger(f.x, f.y);
    auto known = fingers_.find(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        // A repeated down keeps the finger's id and counts as a move, so one id never gets two
        // downs in a row.
        if (known != fingers_.end()) return input(InputEvent::Kind::TouchMove, known->second, p);
        std::set<int> used;
        for (const auto& entry : fingers_) used.insert(entry.second);
        // With ids 1 and 3 held, the next finger gets 2.
        int id = kMouseTouchId + 1;  // lowest free id, so ids stay small
        while (used.count(id)) ++id;
        fingers_[f.fingerId] = id;
        return input(InputEvent::Kind::TouchDown, id, p);
    }
    // A move or lift of a finger whose down was not seen has no id to report.
    if (known == fingers_.end()) return {};
    const int id = known->second;
    if (type == SDL_FINGERMOTION) return input(InputEvent::Kind::TouchMove, id, p);
    // Frees the id for the next finger; `id` was copied out because erasing invalidates `known`.
    fingers_.erase(known);
    return input(InputEvent::Kind::TouchUp, id, p);
}

TranslatedEvent EventTranslator::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return {TranslatedEvent::Kind::Quit};
        case SDL_RENDER_DEVICE_RESET:
            return {TranslatedEvent::Kind::RenderReset};
        case SDL_APP_DIDENTERBACKGROUND:
            return lifecycle(true);
        case SDL_APP_DIDENTERFOREGROUND:
            return lifecycle(false);
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) return lifecycle(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                return lifecycle(false);
            return {};
        // Mouse events that SDL synthesises from fingers are dropped: fingers speak for themselves.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) return {};
            mouseDown_ = true;
            return input(InputEvent::Kind::TouchDown, kMouseTouchId, fromWindow(e.button.x, e.button.y));
        case SDL_MOUSEMOTION:
            // Movement without the left button held is no touch, so hovering is not reported.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return {};
            return input(InputEvent::Kind::TouchMove, kMouseTouchId, fromWindow(e.motion.x, e.motion.y));
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a reported press, which keeps downs and ups paired.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return {};
            mouseDown_ = false;
            return input(InputEvent::Kind::TouchUp, kMouseTouchId, fromWindow(e.button.x, e.button.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(e.tfinger, e.type);
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                TranslatedEvent t{TranslatedEvent::Kind::Input};
                t.input.kind = InputEvent::Kind::KeyReleased;
                t.input.key = keys::back;
                return t;
            }
            return {};
        case SDL_KEYDOWN:
            // Repeats are ignored, or holding the key would keep toggling.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return {TranslatedEvent::Kind::ToggleFullscreen};
            // Repeats count here, so holding backspace goes on deleting.
            if (textInput_ && e.key.keysym.sym == SDLK_BACKSPACE) {
                TranslatedEvent t{TranslatedEvent::Kind::Input};
                t.input.kind = InputEvent::Kind::Backspace;
                return t;
            }
            return {};
        case SDL_TEXTINPUT:
            if (textInput_) {
                TranslatedEvent t{TranslatedEvent::Kind::Input};
                t.input.kind = InputEvent::Kind::Text;
                t.input.text = e.text.text;
                return t;
            }
            return {};
        default:
            return {};
    }
}

}  // namespace engine::sdl
