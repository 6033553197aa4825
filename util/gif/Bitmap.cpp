#include "util/gif/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

void Bitmap::allocateBitmap() {
    resetBitmap();
    size_t n = getPixelLenth();
    if (n == 0) return;
    m_pixels.reset(new uint32_t[n]);
    m_allocated = n;
}

void Bitmap::resetBitmap() {
    m_pixels.reset();
    m_allocated = 0;
}

size_t Bitmap::getPixelLenth() const {
    if (m_width <= 0 || m_height <= 0) return 0;
    return size_t(m_width) * size_t(m_height);
}

void Bitmap::eraseColor(Rgba color) {
    if (color.a != 255) {
        color.r = uint8_t(color.r * color.a / 256);
        color.g = uint8_t(color.g * color.a / 256);
        color.b = uint8_t(color.b * color.a / 256);
    }
    if (!hasData()) return;
    std::fill_n(m_pixels.get(), std::min(getPixelLenth(), m_allocated), pack(color));
}

uint32_t* Bitmap::getAddr(int x, int y) {
    return const_cast<uint32_t*>(std::as_const(*this).getAddr(x, y));
}

const uint32_t* Bitmap::getAddr(int x, int y) const {
    if (!hasData() || x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
    size_t at = size_t(y) * size_t(m_width) + size_t(x);
    return at < m_allocated ? m_pixels.get() + at : nullptr;
}

void Bitmap::swap(Bitmap* other) {
    std::swap(m_width, other->m_width);
    std::swap(m_height, other->m_height);
    std::swap(m_pixels, other->m_pixels);
    std::swap(m_allocated, other->m_allocated);
}

void Bitmap::copyFrom(const Bitmap& other) {
    if (this == &other) return;
    setSize(other.m_width, other.m_height);
    size_t n = std::min(other.getPixelLenth(), other.m_allocated);
    if (!other.hasData() || n == 0) {
        resetBitmap();
        return;
    }
    if (m_allocated != n) allocateBitmap();
    std::memcpy(m_pixels.get(), other.m_pixels.get(), n * sizeof(uint32_t));
}

std::vector<uint8_t> Bitmap::rgbaBytes() const {
    size_t n = hasData() ? std::min(getPixelLenth(), m_allocated) : 0;
    std::vector<uint8_t> bytes(n * 4);
    if (n) std::memcpy(bytes.data(), m_pixels.get(), n * 4);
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
