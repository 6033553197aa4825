#pragma once
// The page's VideoBackend: WebGL on the page's canvas, its backing store kept at the canvas's
// size on the screen (device pixels), the frame letterboxed in it; the canvas's input
// (PageInput). A lost context is waited out and everything uploaded again once it is back.
#include <emscripten/html5.h>

#include "GlFrameRenderer.h"
#include "PageInput.h"
#include "engine/backend/VideoBackend.h"

namespace engine::web {

class WebVideo : public VideoBackend {
public:
    ~WebVideo() override;

    bool openWindow(const std::string& title, int width, int height, std::string& error) override;
    void present(const FrameDraw& frame) override;
    bool pumpEvents(Director& director) override;
    bool renderOffscreen(const FrameDraw& frame, std::vector<uint8_t>& rgba) override;
    void setTextInput(bool on) { pageInput().setTextInput(on); }

private:
    /// Sizes the canvas's pixels to its box on the screen.
    void fitCanvas();
    void contextLost();
    void contextRestored();

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    GlFrameRenderer frames_;
    int canvasW_ = 0, canvasH_ = 0;
};

}  // namespace engine::web
