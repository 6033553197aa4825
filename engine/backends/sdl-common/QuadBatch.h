#pragma once
// Collects textured quads and draws each run that shares one texture with a single
// SDL_RenderGeometry call (affine quads: any position, scale, rotation, tint, opacity).
#include <vector>

#include <SDL.h>

namespace engine::sdl {

/// A quad in output pixels (SDL orientation, y down). Corners: bottom-left, bottom-right,
/// top-right, top-left of the source image, so uv follow the same order.
struct OutputQuad {
    SDL_FPoint corners[4];
    SDL_FPoint uv[4];
    SDL_Color color{255, 255, 255, 255};
};

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void add(SDL_Texture* texture, const OutputQuad& quad);
    /// Draws what is pending (call before changing the render target or reading pixels).
    void flush();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

/// The whole of `texture` stretched over the axis-aligned output rectangle.
OutputQuad rectQuad(float x, float y, float w, float h, SDL_Color color = {255, 255, 255, 255});

}  // namespace engine::sdl
