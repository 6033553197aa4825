#pragma once
// Draws a FrameDraw with an SDL_Renderer: the window's or the software one of a screenshot,
// so both show the same picture.
#include <SDL.h>

#include "QuadBatch.h"
#include "TextureUploads.h"
#include "engine/Draw.h"

namespace engine::sdl {

class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Clears the default target to black and draws the frame scaled to outW x outH pixels.
    /// During a transition each scene is captured into its own target and then composed.
    void render(const FrameDraw& frame, int outW, int outH);
    TextureUploads& uploads() { return uploads_; }
    /// Drops the scene targets (their contents are redrawn every frame anyway).
    void releaseTargets();

private:
    void drawList(const DrawList& list, const frame::Mapping& m);
    void clear();
    /// Scene capture target `slot` (0 outgoing, 1 incoming), made or resized on demand.
    SDL_Texture* sceneTarget(int slot, int w, int h);

    SDL_Renderer* renderer_;
    TextureUploads uploads_;
    QuadBatch batch_;
    SDL_Texture* targets_[2] = {nullptr, nullptr};
    int targetW_ = 0, targetH_ = 0;
    bool warnedTargets_ = false;
};

}  // namespace engine::sdl
