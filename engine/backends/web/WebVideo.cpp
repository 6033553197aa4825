/*
 * Draws the game's frames through WebGL on the page's canvas and passes the page's input to the
 * director. openWindow must succeed first: it creates the context, readies the frame renderer and
 * hooks the browser's events. Those callbacks and the per-frame calls share the context handle and
 * the canvas's pixel size, which both drawing and input depend on.
 */
#include "WebVideo.h"

#include <cmath>

#include "engine/Log.h"
#include "frame/Letterbox.h"

namespace engine::web {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

WebVideo::~WebVideo() {
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebVideo::openWindow(const std::string& title, int width, int height, std::string& error) {
    (void)title;  // the page's own
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    // Failure comes back as zero or a negative handle; it is reset to 0 because the destructor and
    // the drawing calls take any nonzero value for a live context.
    if (context_ <= 0) {
        error = "no WebGL on the canvas (" + std::to_string(context_) + ")";
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // Needs the context made current just above. On failure context_ stays set, so the destructor
    // still frees it.
    if (!frames_.init()) {
        error = "WebGL cannot draw the game";
        return false;
    }
    emscripten_set_webglcontextlost_callback(kCanvas, this, false, [](int, const void*, void* self) {
        static_cast<WebVideo*>(self)->contextLost();
        return EM_TRUE;  // so the browser gives it back
    });
    emscripten_set_webglcontextrestored_callback(kCanvas, this, false, [](int, const void*, void* self) {
        static_cast<WebVideo*>(self)->contextRestored();
        return EM_TRUE;
    });
    // The page's script sizes the canvas's box to the window first, then the pixels follow.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, [](int, const EmscriptenUiEvent*, void* self) {
        static_cast<WebVideo*>(self)->fitCanvas();
        return EM_FALSE;
    });
    // No resize event need ever come, so the first size is taken here, before input or a frame
    // uses it.
    fitCanvas();
    pageInput().listen();
    logInfo("canvas " + std::to_string(width) + "x" + std::to_string(height) + " in " + std::to_string(canvasW_) +
            "x" + std::to_string(canvasH_) + " pixels, WebGL");
    return true;
}

void WebVideo::fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = int(std::lround(cssW * ratio)), h = int(std::lround(cssH * ratio));
    // A 333 x 200 box at ratio 1.5 gives 500 x 300 pixels. An unchanged size is skipped, since
    // setting it clears the canvas, and an empty box keeps the old pixels.
    if (w > 0 && h > 0 && (w != canvasW_ || h != canvasH_)) emscripten_set_canvas_element_size(kCanvas, w, h);
    emscripten_get_canvas_element_size(kCanvas, &canvasW_, &canvasH_);
}

void WebVideo::contextLost() {
    logWarning("WebGL context lost");
    frames_.contextLost();
}

void WebVideo::contextRestored() {
    // The handle outlives the loss, but the renderer has to be initialised again on it.
    emscripten_webgl_make_context_current(context_);
    if (frames_.init()) logInfo("WebGL context restored");
}

void WebVideo::present(const FrameDraw& frame) {
    if (!context_ || emscripten_is_webgl_context_lost(context_)) return;
    frames_.present(frame, canvasH_, frame::letterbox({float(frame.width), float(frame.height)}, canvasW_, canvasH_));
}

bool WebVideo::pumpEvents(Director& director) {
    pageInput().deliver(director, canvasW_, canvasH_);
    return true;
}

bool WebVideo::renderOffscreen(const FrameDraw& frame, std::vector<uint8_t>& rgba) {
    if (!context_ || emscripten_is_webgl_context_lost(context_)) return false;
    return frames_.renderOffscreen(frame, rgba);
}

}  // namespace engine::web
