#pragma once
// The desktop VideoBackend: an SDL window with an SDL_Renderer, its event pump, and a
// software renderer on a surface for screenshots. A window of another shape than the frame
// (resized, full screen) shows it letterboxed.
#include <memory>

#include <SDL.h>

#include "EventTranslator.h"
#include "sdl-common/FrameRenderer.h"
#include "sdl-common/OffscreenRenderer.h"
#include "engine/backend/VideoBackend.h"

namespace engine::sdl {

class SdlVideo : public VideoBackend {
public:
    SdlVideo() = default;
    ~SdlVideo() override;

    bool openWindow(const std::string& title, int width, int height, std::string& error) override;
    void present(const FrameDraw& frame) override;
    bool pumpEvents(Director& director) override;
    bool renderOffscreen(const FrameDraw& frame, std::vector<uint8_t>& rgba) override;
    /// Starts/stops SDL text input for a focused edit box.
    void setTextInput(bool on);
    /// The desktop's: F11 switches between the window and full screen, and the window opens
    /// full screen when `atStart`. (In the page, full screen is the browser's.)
    void useFullscreen(bool atStart) {
        fullscreenKey_ = true;
        fullscreenAtStart_ = atStart;
    }
    void setLifecycleHandler(LifecycleHandler handler) override { lifecycle_ = std::move(handler); }

    /// Destroys the window; again, it does nothing.
    void closeWindow();

private:
    /// False when the event asks to close.
    bool handleEvent(const SDL_Event& e, Director& director);
    void toggleFullscreen();

    bool videoInit_ = false;
    bool fullscreenKey_ = false;
    bool fullscreenAtStart_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> windowFrames_;
    EventTranslator events_;
    LifecycleHandler lifecycle_;
    OffscreenRenderer offscreen_;  // screenshots
};

}  // namespace engine::sdl
