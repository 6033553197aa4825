#pragma once
// What a frame draws: a flat list of textured quads in window coordinates (origin lower left),
// produced by walking the scene tree. Backends turn it into pixels; headless runs may ignore it.
#include <vector>

#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

struct Quad {
    TexturePtr texture;  ///< never null in a DrawList
    Vec2 corners[4];     ///< bottom-left, bottom-right, top-right, top-left of the content rect
    Vec2 uv[4];          ///< texture coordinates (0..1, v = 0 at the top row) for each corner
    Color4B color;       ///< tint and opacity
};

class DrawList {
public:
    void add(Quad q) { quads_.push_back(std::move(q)); }
    const std::vector<Quad>& quads() const { return quads_; }
    void clear() { quads_.clear(); }
    size_t size() const { return quads_.size(); }

private:
    std::vector<Quad> quads_;
};

enum class TransitionKind { None, Fade, FadeDown, FadeTR, FlipX, FlipY, SlideInLeft, SlideInRight, SplitCols, RotoZoom };

/// Event-log name of a transition kind: none, fade, fade-down, fade-tr, flip-x, flip-y,
/// slide-in-left, slide-in-right, split-cols, roto-zoom.
const char* transitionName(TransitionKind kind);

/// Whether a transition at `progress` shows the scene going out, or the one coming in. A fade,
/// a flip and a roto-zoom show one of them at a time: the other need not be drawn, nor its
/// textures be ready, until its turn.
bool transitionShowsOutgoing(TransitionKind kind, float progress);
bool transitionShowsIncoming(TransitionKind kind, float progress);

/// One frame: the scene(s) to show and, during a transition, how far it has run.
struct FrameDraw {
    int width = 0, height = 0;
    DrawList incoming;          ///< the running scene (or the one coming in)
    DrawList outgoing;          ///< only during a transition
    TransitionKind transition = TransitionKind::None;
    float progress = 1;         ///< 0..1 during a transition
};

}  // namespace engine
