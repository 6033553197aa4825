#include "png/PngRgba.h"

#include "png/PngChunks.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// The image stream of a file made of IHDR, IDAT chunks and IEND alone; false when the file
// is anything else (or, with `checkCrcs`, a chunk's CRC is wrong).
bool imageStream(const std::string& bytes, int maxSide, bool checkCrcs, int& width, int& height, std::string& stream) {
    bool header = false;
    const bool whole = walkPngChunks(bytes, checkCrcs, [&](const PngChunk& c) {
        if (!header) {
            if (!c.is("IHDR") || c.length != 13) return false;
            const uint32_t w = pngBe32(c.body), h = pngBe32(c.body + 4);
            const unsigned char* b = c.body;
            // 8-bit RGBA, deflate, adaptive filters, no interlacing.
            if (w == 0 || h == 0 || w > uint32_t(maxSide) || h > uint32_t(maxSide) || b[8] != 8 || b[9] != 6 ||
                b[10] != 0 || b[11] != 0 || b[12] != 0)
                return false;
            width = int(w);
            height = int(h);
            header = true;
            return true;
        }
        if (c.is("IDAT")) {
            stream.append(reinterpret_cast<const char*>(c.body), c.length);
            return true;
        }
        return c.is("IEND");  // any other chunk is not ours
    });
    return whole && !stream.empty();
}

// The raw deflate data inside a zlib stream (its header checked, its Adler-32 trailer not:
// every data chunk's CRC already covers these bytes).
bool deflateBody(const std::string& stream, const unsigned char*& data, size_t& size) {
    if (stream.size() < 2) return false;
    const auto cmf = uint8_t(stream[0]), flg = uint8_t(stream[1]);
    if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7 || (flg & 0x20) || (cmf * 256 + flg) % 31 != 0) return false;
    data = reinterpret_cast<const unsigned char*>(stream.data()) + 2;
    size = stream.size() - 2;
    return true;
}

uint8_t paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Turns one filtered row into pixels in place; `prev` is the row above, already turned, or zeros.
bool unfilter(int filter, unsigned char* __restrict row, const unsigned char* __restrict prev, size_t n) {
    constexpr size_t bpp = 4;
    switch (filter) {
        case 0: return true;
        case 1:
            for (size_t x = bpp; x < n; ++x) row[x] = uint8_t(row[x] + row[x - bpp]);
            return true;
        case 2:
            for (size_t x = 0; x < n; ++x) row[x] = uint8_t(row[x] + prev[x]);
            return true;
        case 3:
            for (size_t x = 0; x < bpp; ++x) row[x] = uint8_t(row[x] + (prev[x] >> 1));
            for (size_t x = bpp; x < n; ++x) row[x] = uint8_t(row[x] + ((row[x - bpp] + prev[x]) >> 1));
            return true;
        case 4:
            for (size_t x = 0; x < bpp; ++x) row[x] = uint8_t(row[x] + prev[x]);
            for (size_t x = bpp; x < n; ++x) row[x] = uint8_t(row[x] + paeth(row[x - bpp], prev[x], prev[x - bpp]));
            return true;
        default: return false;
    }
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

std::optional<DecodedImage> decodePlainRgbaPng(const std::string& bytes, int maxSide, bool checkCrcs) {
    int width = 0, height = 0;
    std::string stream;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    if (!imageStream(bytes, maxSide, checkCrcs, width, height, stream) || !deflateBody(stream, data, dataSize))
        return std::nullopt;
    const size_t rowBytes = size_t(width) * 4, rows = size_t(height);
    // The filtered rows (a filter byte and the row each) inflate into the pixel buffer itself,
    // which is `rows` bytes longer than the pixels; top to bottom, each row then moves to its
    // place and is turned into pixels there, so no second picture-sized buffer is needed (and
    // the row and the one above it never overlap, which lets the simple filters run in vectors).
    DecodedImage out;
    out.rgba.resize(rows * (rowBytes + 1));
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    size_t inUsed = 0, produced = 0;
    if (!inflater || libdeflate_deflate_decompress_ex(inflater.get(), data, dataSize, out.rgba.data(), out.rgba.size(),
                                                      &inUsed, &produced) != LIBDEFLATE_SUCCESS ||
        produced != out.rgba.size())
        return std::nullopt;
    const std::vector<unsigned char> zeros(rowBytes, 0);
    unsigned char* pixels = out.rgba.data();
    for (size_t y = 0; y < rows; ++y) {
        const unsigned char* filtered = pixels + y * (rowBytes + 1);
        const int filter = filtered[0];
        unsigned char* row = pixels + y * rowBytes;
        std::memmove(row, filtered + 1, rowBytes);
        if (!unfilter(filter, row, y == 0 ? zeros.data() : row - rowBytes, rowBytes)) return std::nullopt;
    }
    out.rgba.resize(rows * rowBytes);
    out.width = width;
    out.height = height;
    return out;
}

}  // namespace engine
