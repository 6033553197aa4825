#pragma once
// A quad in output pixels (y down from the top edge), as both frame renderers (SDL's and the
// page's WebGL one) draw it, and the mapping of the engine's quads onto it.
#include <cstdint>

#include "engine/Draw.h"

namespace engine::frame {

struct Point {
    float x, y;
};

struct Rgba {
    uint8_t r, g, b, a;
};

/// Corners: bottom-left, bottom-right, top-right, top-left of the source image, so uv follow
/// the same order (v = 0 at the top row).
struct OutputQuad {
    Point corners[4];
    Point uv[4];
    Rgba color{255, 255, 255, 255};
};

/// The whole texture stretched over the axis-aligned output rectangle.
inline OutputQuad rectQuad(float x, float y, float w, float h, Rgba color = {255, 255, 255, 255}) {
    OutputQuad q;
    q.corners[0] = {x, y + h};
    q.corners[1] = {x + w, y + h};
    q.corners[2] = {x + w, y};
    q.corners[3] = {x, y};
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    q.color = color;
    return q;
}

/// How a frame of the engine's size lands on outW x outH output pixels.
struct Mapping {
    float sx, sy, frameHeight;

    static Mapping of(const FrameDraw& frame, int outW, int outH) {
        const float fw = frame.width > 0 ? float(frame.width) : float(outW);
        const float fh = frame.height > 0 ? float(frame.height) : float(outH);
        return {outW / fw, outH / fh, fh};
    }
};

inline OutputQuad toOutput(const Quad& q, const Mapping& m) {
    OutputQuad out;
    for (int i = 0; i < 4; ++i) {
        // Engine y grows upwards from the bottom edge; output y grows downwards from the top.
        out.corners[i] = {q.corners[i].x * m.sx, (m.frameHeight - q.corners[i].y) * m.sy};
        out.uv[i] = {q.uv[i].x, q.uv[i].y};
    }
    out.color = {q.color.r, q.color.g, q.color.b, q.color.a};
    return out;
}

}  // namespace engine::frame
