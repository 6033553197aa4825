/*
 * Opens a window with an SDL renderer, turns its events into calls on the director and shows
 * frames letterboxed. openWindow builds the video subsystem, window, renderer and frame renderer
 * in that order, and closeWindow takes them down in reverse. The caller's loop alternates
 * pumpEvents, which hands each event to handleEvent, with present. Pictures for renderOffscreen
 * come from a renderer of their own and use none of the window's state.
 */
#include "SdlVideo.h"

#include <cstdlib>
#include <cstring>

#include "frame/Letterbox.h"
#include "engine/Log.h"
#include "engine/backend/Sdl.h"

namespace engine {

std::unique_ptr<VideoBackend> makeSdlVideo() { return std::make_unique<sdl::SdlVideo>(); }

namespace sdl {

SdlVideo::~SdlVideo() { closeWindow(); }

// Each handle is tested and then cleared, so this also cleans up an openWindow that stopped
// halfway, and the destructor may follow an explicit close.
void SdlVideo::closeWindow() {
    windowFrames_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

namespace {

/// The display drivers this environment can reach, unless SDL_VIDEODRIVER says otherwise.
/// SDL would otherwise fall back to its invisible "offscreen" driver, and a Wayland probe
/// without a compositor prints its own complaint.
bool pickVideoDriver(std::string& error) {
    // A driver named in the environment wins, even if it then fails to start.
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    std::string drivers;
    if (std::getenv("DISPLAY")) drivers = "x11";
    // With both variables set the list is "x11,wayland", and SDL tries the drivers in that order.
    if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // SDL reads this hint while starting video, so it has to be set before SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

}  // namespace

bool SdlVideo::openWindow(const std::string& title, int width, int height, std::string& error) {
    closeWindow();
    if (!pickVideoDriver(error)) return false;
    // Mouse and fingers are reported separately; neither should imitate the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set as soon as the subsystem is up, so that closeWindow balances it if the window or
    // renderer fails below.
    videoInit_ = true;
    const Uint32 fullscreen = fullscreenAtStart_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // Transitions need render targets; the software renderer always has them.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!window_ || !renderer_) {
        // The message is copied before closeWindow, whose own SDL calls could replace it.
        error = SDL_GetError();
        closeWindow();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    logInfo(std::string("window ") + std::to_string(width) + "x" + std::to_string(height) +
            (fullscreen ? " full screen" : "") + " on the " + SDL_GetCurrentVideoDriver() +
            " display, renderer " + info.name);
    windowFrames_ = std::make_unique<FrameRenderer>(renderer_);
    // SDL starts with text input on; it stays off until an edit box asks for it.
    SDL_StopTextInput();
    events_.setTextInput(false);
    return true;
}

void SdlVideo::present(const FrameDraw& frame) {
    if (!renderer_) return;
    int w = 0, h = 0;
    // The size is in pixels, which on a high-DPI display can exceed the window size given to
    // openWindow.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return;
    // The renderer clears the whole window (the bars too) and draws within the viewport.
    const frame::PixelRect box = frame::letterbox({float(frame.width), float(frame.height)}, w, h);
    // For example, a 960x640 frame in a 1920x1080 output fits at scale 1.6875 as 1620x1080,
    // leaving 300 pixels of width for the bars.
    const SDL_Rect picture{box.x, box.y, box.w, box.h};
    SDL_RenderSetViewport(renderer_, &picture);
    windowFrames_->render(frame, picture.w, picture.h);
    SDL_RenderPresent(renderer_);
}

bool SdlVideo::handleEvent(const SDL_Event& e, Director& director) {
    const TranslatedEvent t = events_.translate(e);
    switch (t.kind) {
        case TranslatedEvent::Kind::None:
            return true;
        case TranslatedEvent::Kind::Input:
            director.queueInput(t.input);
            return true;
        case TranslatedEvent::Kind::Background:
        case TranslatedEvent::Kind::Foreground:
            if (lifecycle_) lifecycle_(t.kind == TranslatedEvent::Kind::Background);
            return true;
        case TranslatedEvent::Kind::RenderReset:
            // After a render reset the textures' contents are lost, so cached uploads and render
            // targets are dropped rather than drawn stale.
            if (windowFrames_) {
                windowFrames_->uploads().clear();
                windowFrames_->releaseTargets();
            }
            return true;
        case TranslatedEvent::Kind::ToggleFullscreen:
            toggleFullscreen();
            return true;
        case TranslatedEvent::Kind::Quit:
            // The director is ended as well as false returned, so a loop that watches either one
            // stops.
            director.end();
            return false;
    }
    return true;
}

void SdlVideo::toggleFullscreen() {
    if (!fullscreenKey_ || !window_) return;
    // The desktop flag includes SDL's plain full screen bit, so either mode counts as full screen
    // here and the key then leaves it.
    const bool on = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logError(std::string("cannot switch full screen ") + (on ? "on" : "off") + ": " + SDL_GetError());
}

bool SdlVideo::pumpEvents(Director& director) {
    // Without a started video subsystem there is nothing to poll, and true keeps the caller's loop
    // going.
    if (!videoInit_) return true;
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // Sizes are refreshed before polling, so the events below are translated against the current
    // window size.
    events_.setSizes(director.windowSize(), ww, wh);
    // handleEvent stands first in the && below, so events queued after a quit are still handled,
    // and one quit keeps the result false.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = handleEvent(e, director) && open;
    return open;
}

bool SdlVideo::renderOffscreen(const FrameDraw& frame, std::vector<uint8_t>& rgba) {
    return offscreen_.render(frame, rgba);
}

void SdlVideo::setTextInput(bool on) {
    // The translator is told even when there is no window; only SDL's own switch needs one.
    events_.setTextInput(on);
    if (!window_) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace sdl
}  // namespace engine
