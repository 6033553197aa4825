#pragma once
// Draws a FrameDraw with WebGL: the canvas's frames, letterboxed, and offscreen ones read back
// for screenshots. During a transition each scene is captured into a framebuffer of its own
// and the two are composed as the desktop composes them (frame/ComposeTransition.h).
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "GlQuadBatch.h"
#include "GlTextureStore.h"
#include "engine/Draw.h"
#include "frame/Letterbox.h"

namespace engine::web {

class GlFrameRenderer {
public:
    GlFrameRenderer() : uploads_(GlTextureStore{}) {}
    ~GlFrameRenderer();
    GlFrameRenderer(const GlFrameRenderer&) = delete;
    GlFrameRenderer& operator=(const GlFrameRenderer&) = delete;

    /// Makes what it draws with in the current context (again after a context loss).
    bool init();
    /// The context was lost: every texture, framebuffer and program of it is gone.
    void contextLost();
    /// Clears the canvas (canvasH pixels high) to black and draws the frame in `picture` (from
    /// the canvas's top-left corner).
    void present(const FrameDraw& frame, int canvasH, const frame::PixelRect& picture);
    /// Draws the frame at its own size into a framebuffer and reads it as RGBA rows, top first.
    bool renderOffscreen(const FrameDraw& frame, std::vector<uint8_t>& rgba);
    size_t uploadCount() const { return uploads_.count(); }

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0;
        int w = 0, h = 0;
    };
    /// Clears `framebuffer` and draws the frame into its `viewport` (GL's, rows from the bottom).
    void render(const FrameDraw& frame, GLuint framebuffer, const frame::PixelRect& viewport, bool topRowFirst);
    void drawList(const DrawList& list, const frame::Mapping& m);
    /// A framebuffer with a texture of w x h, made or resized on demand; false if WebGL refuses.
    bool ready(Target& target, int w, int h);
    static void release(Target& target);
    void releaseAll();

    GlUploads uploads_;
    GlQuadBatch batch_;
    Target scenes_[2];   // 0 outgoing, 1 incoming
    Target offscreen_;  // screenshots
    bool ready_ = false;
    bool warnedTargets_ = false;
};

}  // namespace engine::web
