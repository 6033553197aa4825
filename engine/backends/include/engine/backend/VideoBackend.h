#pragma once
// What the runners need from a drawing backend. Scenes never include this.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Draw.h"

namespace engine {

class Director;

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    /// Opens a window (desktop). False with a reason in `error` when no display is available.
    virtual bool openWindow(const std::string& title, int width, int height, std::string& error) = 0;
    /// Draws one frame to the window.
    virtual void present(const FrameDraw& frame) = 0;
    /// Reads window/input events and queues them on the director (touches, back key, text,
    /// minimise/restore, close). Returns false when the window was closed.
    virtual bool pumpEvents(Director& director) = 0;
    /// Renders a frame off screen into RGBA rows (top to bottom): the desktop in software, no
    /// window needed; the page into a WebGL framebuffer.
    virtual bool renderOffscreen(const FrameDraw& frame, std::vector<uint8_t>& rgba) = 0;
    /// pumpEvents reports window minimise (true) and restore (false) here; the desktop loop
    /// turns them into the application's background/foreground hooks. Windowless backends
    /// never call it.
    using LifecycleHandler = std::function<void(bool background)>;
    virtual void setLifecycleHandler(LifecycleHandler handler) { (void)handler; }
};

/// Encodes RGBA rows (top to bottom) as PNG bytes; false with the reason in `why`.
bool encodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string& png, std::string& why);
/// Writes RGBA rows (top to bottom) as a PNG file (engine/OutputFile.h); false after a log line.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
