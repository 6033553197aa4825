#pragma once
// Turns SDL events into the engine's input (window coordinates, origin lower left) and the
// window's lifecycle. Kept apart from the pump so it can be fed synthetic events.
#include <map>

#include <SDL.h>

#include "engine/Director.h"
#include "frame/Letterbox.h"

namespace engine::sdl {

struct TranslatedEvent {
    enum class Kind { None, Input, Background, Foreground, Quit, RenderReset, ToggleFullscreen };
    Kind kind = Kind::None;
    InputEvent input{};
};

class EventTranslator {
public:
    /// Touch id of the mouse; fingers get ids from 1 up.
    static constexpr int kMouseTouchId = 0;

    /// Engine frame size and the window size in SDL window coordinates (they differ when the
    /// window was resized, is full screen or the display scales). The frame is shown
    /// letterboxed in the window; a point on a bar lies outside the frame.
    void setSizes(Size frame, int windowW, int windowH);
    /// While off, text and backspace are not reported.
    void setTextInput(bool on) { textInput_ = on; }
    bool textInput() const { return textInput_; }

    TranslatedEvent translate(const SDL_Event& e);

private:
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromFinger(float x, float y) const;
    static TranslatedEvent input(InputEvent::Kind kind, int id, Vec2 point);
    TranslatedEvent lifecycle(bool background);
    TranslatedEvent finger(const SDL_TouchFingerEvent& f, Uint32 type);

    Size frame_{800, 480};
    int windowW_ = 800, windowH_ = 480;
    frame::PixelRect picture_{0, 0, 800, 480};  // where the frame is shown, in window coordinates
    bool textInput_ = false;
    bool mouseDown_ = false;
    bool background_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::sdl
