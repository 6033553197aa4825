#include "engine/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};

// Backends read width x height x 4 bytes: keep the buffer exactly that long.
void fitPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (width < 0 || height < 0) width = height = 0;
    rgba.resize(size_t(width) * size_t(height) * 4, 0);
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)),
      id_(nextTextureId++) {
    fitPixels(width_, height_, rgba_);
}

Texture::Texture(std::string name, int width, int height, std::function<std::vector<uint8_t>()> later)
    : name_(std::move(name)), width_(width), height_(height), later_(std::move(later)),
      id_(nextTextureId++) {
    if (width_ < 0 || height_ < 0) width_ = height_ = 0;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (later_) {
        rgba_ = later_();
        later_ = nullptr;
        rgba_.resize(size_t(width_) * size_t(height_) * 4, 0);
    }
    return rgba_;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    later_ = nullptr;  // whatever is still being decoded is replaced
    fitPixels(width, height, rgba);
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    ++version_;
}

std::shared_ptr<SpriteFrame> SpriteFrame::whole(TexturePtr texture) {
    auto f = std::make_shared<SpriteFrame>();
    if (texture) f->rect = {0, 0, float(texture->width()), float(texture->height())};
    f->texture = std::move(texture);
    return f;
}

}  // namespace engine
