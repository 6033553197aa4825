#pragma once
// Collects textured quads and draws each run that shares one texture with a single
// glDrawElements, all of a pass's vertices in one upload; tinted and alpha-blended as
// SDL_BLENDMODE_BLEND does.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "frame/OutputQuad.h"

namespace engine::web {

class GlQuadBatch {
public:
    /// Makes the program and buffers in the current context; false after a log line.
    bool init();
    /// Forgets the program and buffers of a lost context.
    void forget();
    /// Where the quads of the next flush land: w x h output pixels, top row first in a
    /// framebuffer of ours (so its texture reads with v = 0 at the top) or last on the canvas.
    void target(int w, int h, bool topRowFirst);
    void add(GLuint texture, const frame::OutputQuad& quad);
    /// Draws what is pending (call before changing the framebuffer or reading pixels).
    void flush();

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Run {
        GLuint texture;
        int firstQuad, quads;
    };
    static constexpr int kMaxQuads = 16384;  // 16-bit indices

    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint view_ = -1;
    float viewValues_[4] = {0, 0, 0, 0};
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace engine::web
