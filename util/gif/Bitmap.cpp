/*
 * Manages a pixel buffer whose length can disagree with the current size: setSize leaves the
 * buffer as it is, so filling, addressing and copying stay within the smaller of width times
 * height and allocated_. Pixels move as whole 32-bit words, and pack and unpack go through memcpy,
 * which keeps the byte order the same on little-endian and big-endian machines.
 */
#include "util/gif/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

void Bitmap::allocateBitmap() {
    resetBitmap();
    size_t n = getPixelLenth();
    if (n == 0) return;
    pixels_.reset(new uint32_t[n]);
    allocated_ = n;
}

void Bitmap::resetBitmap() {
    pixels_.reset();
    allocated_ = 0;
}

size_t Bitmap::getPixelLenth() const {
    if (width_ <= 0 || height_ <= 0) return 0;
    return size_t(width_) * size_t(height_);
}

void Bitmap::eraseColor(Rgba color) {
    // At alpha 128 a red of 200 becomes 200 * 128 / 256 = 100; the alpha itself stays. The product
    // is computed as int, so it cannot overflow.
    if (color.a != 255) {
        color.r = uint8_t(color.r * color.a / 256);
        color.g = uint8_t(color.g * color.a / 256);
        color.b = uint8_t(color.b * color.a / 256);
    }
    if (!hasData()) return;
    std::fill_n(pixels_.get(), std::min(getPixelLenth(), allocated_), pack(color));
}

uint32_t* Bitmap::getAddr(int x, int y) {
    return const_cast<uint32_t*>(std::as_const(*this).getAddr(x, y));
}

const uint32_t* Bitmap::getAddr(int x, int y) const {
    if (!hasData() || x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    size_t at = size_t(y) * size_t(width_) + size_t(x);
    return at < allocated_ ? pixels_.get() + at : nullptr;
}

void Bitmap::swap(Bitmap* other) {
    std::swap(width_, other->width_);
    std::swap(height_, other->height_);
    std::swap(pixels_, other->pixels_);
    std::swap(allocated_, other->allocated_);
}

void Bitmap::copyFrom(const Bitmap& other) {
    if (this == &other) return;
    setSize(other.width_, other.height_);
    size_t n = std::min(other.getPixelLenth(), other.allocated_);
    if (!other.hasData() || n == 0) {
        resetBitmap();
        return;
    }
    // Only the pixel count matters here: a 4 x 6 copy into a 6 x 4 buffer reuses its 24 pixels.
    if (allocated_ != n) allocateBitmap();
    std::memcpy(pixels_.get(), other.pixels_.get(), n * sizeof(uint32_t));
}

std::vector<uint8_t> Bitmap::rgbaBytes() const {
    size_t n = hasData() ? std::min(getPixelLenth(), allocated_) : 0;
    std::vector<uint8_t> bytes(n * 4);
    if (n) std::memcpy(bytes.data(), pixels_.get(), n * 4);
    return bytes;
}

uint32_t Bitmap::pack(Rgba c) {
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

Bitmap::Rgba Bitmap::unpack(uint32_t pixel) {
    uint8_t bytes[4];
    std::memcpy(bytes, &pixel, 4);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}
