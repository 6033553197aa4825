#include "QuadBatch.h"

namespace engine::sdl {

void QuadBatch::add(SDL_Texture* texture, const frame::OutputQuad& quad) {
    if (texture != texture_) flush();
    texture_ = texture;
    const int base = int(vertices_.size());
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{{quad.corners[i].x, quad.corners[i].y}, color, {quad.uv[i].x, quad.uv[i].y}});
    }
    // Two triangles split along the bottom-right/top-left diagonal: SDL's software renderer
    // recognises this pair as a rectangle when it is axis-aligned and blits it (faster, and
    // with linear filtering).
    for (int k : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + k);
}

void QuadBatch::flush() {
    if (!vertices_.empty()) {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
}

}  // namespace engine::sdl
