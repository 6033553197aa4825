#pragma once
// Collects textured quads and draws each run that shares one texture with a single
// SDL_RenderGeometry call (affine quads: any position, scale, rotation, tint, opacity).
#include <vector>

#include <SDL.h>

#include "frame/OutputQuad.h"

namespace engine::sdl {

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void add(SDL_Texture* texture, const frame::OutputQuad& quad);
    /// Draws what is pending (call before changing the render target or reading pixels).
    void flush();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::sdl
