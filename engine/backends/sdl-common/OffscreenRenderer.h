#pragma once
// Frames drawn in software on a surface, with no window and no display: screenshots, for the
// window backend and the headless one alike. Kept while the size stays the same, so texture
// uploads are reused.
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "FrameRenderer.h"
#include "engine/Draw.h"

namespace engine::sdl {

class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    /// Renders `frame` into RGBA rows (top to bottom).
    bool render(const FrameDraw& frame, std::vector<uint8_t>& rgba);

private:
    void release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frames_;
};

}  // namespace engine::sdl
