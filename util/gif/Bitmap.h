#pragma once
// A screen-sized RGBA image that GIF frames are composited into.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Types.h"

/// width x height 32-bit pixels, rows top to bottom; each pixel's bytes in memory are red,
/// green, blue, alpha.
class Bitmap {
public:
    using Rgba = engine::Color4B;

    Bitmap() = default;
    Bitmap(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    /// Changes the size; the buffer is kept until the next allocateBitmap or resetBitmap.
    void setSize(int width, int height) { width_ = width; height_ = height; }

    /// Allocates an uninitialised buffer for the current size (none for an empty size).
    void allocateBitmap();
    void resetBitmap();
    bool hasData() const { return pixels_ != nullptr; }
    bool isValid() const { return width_ > 0 && height_ > 0 && hasData(); }
    size_t getPixelLenth() const;
    uint32_t* getRGBA() { return pixels_.get(); }
    const uint32_t* getRGBA() const { return pixels_.get(); }

    /// Fills every pixel. A colour that is not opaque is first premultiplied (c * a / 256).
    void eraseColor(Rgba color);
    /// Pixel (x, y) from the top left, or null outside the bitmap or without a buffer.
    uint32_t* getAddr(int x, int y);
    const uint32_t* getAddr(int x, int y) const;
    void swap(Bitmap* other);
    /// Copies size and pixels of `other` (reallocating only when the size differs).
    void copyFrom(const Bitmap& other);

    /// The pixels as RGBA bytes, the layout textures take.
    std::vector<uint8_t> rgbaBytes() const;

    /// A pixel value whose bytes in memory are r, g, b, a.
    static uint32_t pack(Rgba color);
    static Rgba unpack(uint32_t pixel);

private:
    int width_ = 0, height_ = 0;
    std::unique_ptr<uint32_t[]> pixels_;
    size_t allocated_ = 0;  // pixels in pixels_
};
