/*
 * Holds a texture's RGBA pixels, given at construction or produced by a callback at the first
 * read, and counts them in one process-wide byte total. The charge follows width and height, so a
 * picture not yet decoded already counts in full, and the destructor takes the same amount back.
 * setPixels and updateRegion raise a version, from which changedSince tells a reader how much of
 * the picture may differ.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "assets/HeldPixels.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
// Textures may go on any thread that drops the last reference.
std::atomic<size_t> heldBytes{0};

size_t bytesOf(int width, int height) { return size_t(width) * size_t(height) * 4; }

// Backends read width x height x 4 bytes: keep the buffer exactly that long.
void fitPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (width < 0 || height < 0) width = height = 0;
    rgba.resize(size_t(width) * size_t(height) * 4, 0);
}
}  // namespace

size_t heldPixelBytes() { return heldBytes.load(std::memory_order_relaxed); }

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)),
      id_(nextTextureId++) {
    fitPixels(width_, height_, rgba_);
    heldBytes += bytesOf(width_, height_);
}

Texture::Texture(std::string name, int width, int height, std::function<std::vector<uint8_t>()> later)
    : name_(std::move(name)), width_(width), height_(height), later_(std::move(later)),
      id_(nextTextureId++) {
    if (width_ < 0 || height_ < 0) width_ = height_ = 0;
    heldBytes += bytesOf(width_, height_);
}

Texture::~Texture() {
    heldBytes -= bytesOf(width_, height_);
}

const std::vector<uint8_t>& Texture::pixels() const {
    // The callback may move its buffer out, so it runs once and is then dropped with all it
    // captured. A short or empty result is padded with zeros to full size.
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
    heldBytes += bytesOf(width, height);
    // width_ and height_ must still hold the old size here, as they give the amount charged
    // before.
    heldBytes -= bytesOf(width_, height_);
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    ++version_;
}

void Texture::updateRegion(int x, int y, int width, int height, const uint8_t* rgba, size_t stride) {
    pixels();  // a texture still decoding gets its pixels first
    // Clips to the texture: x = -2 with width 5 gives x0 = 0 and x1 = 3, and the copy starts two
    // pixels into each source row.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    ++version_;
    if (x0 >= x1 || y0 >= y1 || !rgba) {
        lastRegion_ = {};
    } else {
        for (int row = y0; row < y1; ++row)
            std::memcpy(rgba_.data() + (size_t(row) * size_t(width_) + size_t(x0)) * 4,
                        rgba + size_t(row - y) * stride + size_t(x0 - x) * 4, size_t(x1 - x0) * 4);
        lastRegion_ = {x0, y0, x1 - x0, y1 - y0};
    }
    regionVersion_ = version_;
}

Texture::Region Texture::changedSince(uint64_t since) const {
    // The region covers one step only: at version 5, since = 4 can get it, while since = 3 gets
    // the whole picture.
    if (since + 1 == version_ && regionVersion_ == version_) return lastRegion_;
    return {0, 0, width_, height_};
}

std::shared_ptr<SpriteFrame> SpriteFrame::whole(TexturePtr texture) {
    auto f = std::make_shared<SpriteFrame>();
    if (texture) f->rect = {0, 0, float(texture->width()), float(texture->height())};
    f->texture = std::move(texture);
    return f;
}

}  // namespace engine
