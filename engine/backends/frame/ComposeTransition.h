#pragma once
// Composes the two captured scenes of a transition into the current target, for any renderer:
// `Batch` has add(Picture, const OutputQuad&) and flush(); `Picture` is its texture handle.
#include <algorithm>
#include <cmath>

#include "OutputQuad.h"
#include "engine/Draw.h"

namespace engine::frame {

namespace transition {

constexpr float kPi = 3.14159265358979f;
constexpr int kTileColumns = 16;    // fade-tile grid width; rows follow the window's aspect
constexpr float kTileFadeBand = 0.25f;  // share of the run one tile takes to fade
constexpr int kSplitColumns = 3;
constexpr float kRotoTurns = 2;

inline uint8_t alphaOf(float a) { return uint8_t(std::lround(std::clamp(a, 0.f, 1.f) * 255)); }

inline float easeInOut(float p) { return p < 0.5f ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p); }

inline float share(int i, int n) { return n > 1 ? float(i) / float(n - 1) : 0.f; }

template <class Batch, class Picture>
void drawWhole(Batch& batch, Picture tex, float x, float y, float w, float h, float alpha = 1) {
    batch.add(tex, rectQuad(x, y, w, h, {255, 255, 255, alphaOf(alpha)}));
}

/// The part [x0, x1) x [y0, y1) of a w x h picture, drawn shifted by (dx, dy).
template <class Batch, class Picture>
void drawPart(Batch& batch, Picture tex, int w, int h, int x0, int y0, int x1, int y1, float dx,
              float dy, float alpha) {
    OutputQuad q = rectQuad(float(x0) + dx, float(y0) + dy, float(x1 - x0), float(y1 - y0),
                            {255, 255, 255, alphaOf(alpha)});
    const float u0 = float(x0) / w, u1 = float(x1) / w, v0 = float(y0) / h, v1 = float(y1) / h;
    q.uv[0] = {u0, v1};
    q.uv[1] = {u1, v1};
    q.uv[2] = {u1, v0};
    q.uv[3] = {u0, v0};
    batch.add(tex, q);
}

/// The whole picture scaled by (sx, sy) and turned `degrees` clockwise about the centre.
template <class Batch, class Picture>
void drawCentered(Batch& batch, Picture tex, int w, int h, float sx, float sy, float degrees = 0) {
    const float hw = w * sx / 2, hh = h * sy / 2;
    const float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
    const Point local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    OutputQuad q = rectQuad(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = {w / 2.f + local[i].x * c - local[i].y * s,
                        h / 2.f + local[i].x * s + local[i].y * c};
    }
    batch.add(tex, q);
}

/// The outgoing picture cut into tiles that fade out one after another over the incoming
/// one. `order(col, rowFromTop, cols, rows)` gives each tile's start in 0..1.
template <class Batch, class Picture, class Order>
void fadeTiles(Batch& batch, Picture outgoing, Picture incoming, int w, int h, float p, Order order) {
    drawWhole(batch, incoming, 0, 0, float(w), float(h));
    const int cols = kTileColumns;
    const int rows = std::max(1, int(std::lround(float(cols) * h / w)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const float start = order(c, r, cols, rows);
            const float faded = std::clamp((p * (1 + kTileFadeBand) - start) / kTileFadeBand, 0.f, 1.f);
            if (faded >= 1) continue;
            // Integer edges so neighbouring tiles share them exactly: no seams.
            drawPart(batch, outgoing, w, h, c * w / cols, r * h / rows, (c + 1) * w / cols,
                     (r + 1) * h / rows, 0, 0, 1 - faded);
        }
    }
}

}  // namespace transition

/// `outgoing` and `incoming` are full-size pictures (w x h output pixels) of each scene;
/// `progress` runs 0..1. At 0 the picture is the outgoing scene, at 1 the incoming one.
/// The target must already be cleared to black.
template <class Batch, class Picture>
void composeTransition(Batch& batch, TransitionKind kind, float progress, Picture outgoing,
                       Picture incoming, int w, int h) {
    using namespace transition;
    const float p = std::clamp(progress, 0.f, 1.f);
    const float fw = float(w), fh = float(h);
    switch (kind) {
        case TransitionKind::None:
            drawWhole(batch, incoming, 0, 0, fw, fh);
            break;
        case TransitionKind::Fade:  // out to black, then in from black
            if (transitionShowsOutgoing(kind, p)) drawWhole(batch, outgoing, 0, 0, fw, fh, 1 - 2 * p);
            else drawWhole(batch, incoming, 0, 0, fw, fh, 2 * p - 1);
            break;
        case TransitionKind::FadeDown:
            fadeTiles(batch, outgoing, incoming, w, h, p,
                      [](int, int row, int, int rows) { return share(row, rows); });
            break;
        case TransitionKind::FadeTR:
            fadeTiles(batch, outgoing, incoming, w, h, p, [](int col, int row, int cols, int rows) {
                return (share(col, cols) + share(rows - 1 - row, rows)) / 2;
            });
            break;
        case TransitionKind::FlipX:  // squash to a vertical line, then open
        case TransitionKind::FlipY: {
            const float k = std::cos(kPi * p);
            Picture shown = transitionShowsOutgoing(kind, p) ? outgoing : incoming;
            if (kind == TransitionKind::FlipX) drawCentered(batch, shown, w, h, std::fabs(k), 1);
            else drawCentered(batch, shown, w, h, 1, std::fabs(k));
            break;
        }
        case TransitionKind::SlideInLeft:
        case TransitionKind::SlideInRight: {
            const float away = (1 - easeInOut(p)) * fw;
            drawWhole(batch, outgoing, 0, 0, fw, fh);
            drawWhole(batch, incoming, kind == TransitionKind::SlideInLeft ? -away : away, 0, fw, fh);
            break;
        }
        case TransitionKind::SplitCols: {  // columns move alternately up and down
            drawWhole(batch, incoming, 0, 0, fw, fh);
            const float dy = easeInOut(p) * fh;
            for (int c = 0; c < kSplitColumns; ++c) {
                drawPart(batch, outgoing, w, h, c * w / kSplitColumns, 0, (c + 1) * w / kSplitColumns,
                         h, 0, c % 2 == 0 ? -dy : dy, 1);
            }
            break;
        }
        case TransitionKind::RotoZoom: {  // out spins and shrinks away, in spins and grows
            const float turn = 360 * kRotoTurns;
            if (transitionShowsOutgoing(kind, p)) {
                const float t = 2 * p;
                drawCentered(batch, outgoing, w, h, 1 - t, 1 - t, turn * t);
            } else {
                const float t = 2 * p - 1;
                drawCentered(batch, incoming, w, h, t, t, -turn * (1 - t));
            }
            break;
        }
    }
    batch.flush();
}

}  // namespace engine::frame
