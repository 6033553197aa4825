#include "QuadBatch.h"

namespace engine::sdl {

void QuadBatch::add(SDL_Texture* texture, const OutputQuad& quad) {
    if (texture != texture_) flush();
    texture_ = texture;
    const int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{quad.corners[i], quad.color, quad.uv[i]});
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

OutputQuad rectQuad(float x, float y, float w, float h, SDL_Color color) {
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

}  // namespace engine::sdl
