/*
 * Draws one frame in memory with SDL's software renderer and copies the result out as tightly
 * packed RGBA bytes. The surface, its renderer and the FrameRenderer are built together for one
 * picture size, reused while that size repeats, and torn down together when it changes or set-up
 * fails.
 */
#include "OffscreenRenderer.h"

#include <cstring>

#include "engine/Log.h"

namespace engine::sdl {

OffscreenRenderer::~OffscreenRenderer() { release(); }

void OffscreenRenderer::release() {
    // frames_ was built on renderer_ and renderer_ draws into surface_, so they go in reverse
    // order of creation.
    frames_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool OffscreenRenderer::render(const FrameDraw& frame, std::vector<uint8_t>& rgba) {
    const int w = frame.width, h = frame.height;
    if (w <= 0 || h <= 0) return false;
    if (!surface_ || surface_->w != w || surface_->h != h) {
        release();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            logError(std::string("screenshot: no software renderer (") + SDL_GetError() + ")");
            release();
            return false;
        }
        frames_ = std::make_unique<FrameRenderer>(renderer_);
    }
    frames_->render(frame, w, h);
    // SDL may queue draw commands; the surface holds the finished frame only after this flush.
    SDL_RenderFlush(renderer_);
    rgba.resize(size_t(w) * size_t(h) * 4);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    const auto* src = static_cast<const uint8_t*>(surface_->pixels);
    for (int y = 0; y < h; ++y) {
        // A surface row can be padded beyond w * 4 bytes, hence the copy row by row using pitch.
        std::memcpy(&rgba[size_t(y) * w * 4], src + size_t(y) * surface_->pitch, size_t(w) * 4);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return true;
}

}  // namespace engine::sdl
