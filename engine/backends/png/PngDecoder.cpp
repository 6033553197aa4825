#include "png/PngDecoder.h"

#include "png/PngChunks.h"
#include "png/PngRgba.h"

#include <spng.h>

#include <cstring>

namespace engine {

namespace {
// Text and other ancillary chunks are not ours to keep; a file may not make the decoder hold
// more than this for them.
constexpr size_t kMaxChunkBytes = size_t(8) << 20;

// PNG straight into RGBA8 rows with libspng: one pass, no intermediate surface. CRC faults in
// critical chunks fail the picture; in ancillary chunks those chunks are dropped (as libpng
// does). The image data's own Adler-32 is not checked: the CRC of every data chunk already
// covers the same bytes.
DecodedImage decodeWithSpng(const std::string& bytes, bool crcsChecked) {
#if PLAYROOM_PLAIN_PNG
    if (std::optional<DecodedImage> plain = decodePlainRgbaPng(bytes, kMaxPictureSide, !crcsChecked))
        return std::move(*plain);
#endif
    DecodedImage out;
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);
    if (!ctx) {
        out.error = "cannot decode: out of memory";
        return out;
    }
    size_t size = 0;
    spng_ihdr ihdr{};
    int rc = crcsChecked ? spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE)
                         : spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
    if (!rc) rc = spng_set_image_limits(ctx, kMaxPictureSide, kMaxPictureSide);
    if (!rc) rc = spng_set_chunk_limits(ctx, kMaxChunkBytes, kMaxChunkBytes);
    if (!rc) rc = spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    if (!rc) rc = spng_get_ihdr(ctx, &ihdr);
    // 8-bit RGBA files, the usual kind, are already in the layout we keep: no conversion.
    const int format = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA && ihdr.bit_depth == 8
                           ? SPNG_FMT_PNG : SPNG_FMT_RGBA8;
    if (!rc) rc = spng_decoded_image_size(ctx, format, &size);
    if (!rc) {
        out.rgba.resize(size);
        rc = spng_decode_image(ctx, out.rgba.data(), size, format, SPNG_DECODE_TRNS);
    }
    spng_ctx_free(ctx);
    if (rc) {
        out = {};
        out.error = std::string("cannot decode: ") + spng_strerror(rc);
        return out;
    }
    out.width = int(ihdr.width);
    out.height = int(ihdr.height);
    return out;
}

}  // namespace

bool isPngFile(const std::string& bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

DecodedImage decodePngFile(const std::string& bytes, bool crcsChecked) {
    if (!crcsChecked && bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        // Checked before decoding, which would allocate whatever the header says.
        auto side = [&](size_t at) { return pngBe32(reinterpret_cast<const unsigned char*>(bytes.data()) + at); };
        if (side(16) > uint32_t(kMaxPictureSide) || side(20) > uint32_t(kMaxPictureSide)) {
            DecodedImage out;
            out.error = "image size " + std::to_string(side(16)) + "x" + std::to_string(side(20)) + " is out of range";
            return out;
        }
    }
    return decodeWithSpng(bytes, crcsChecked);
}

bool pngFileLooksWhole(const std::string& bytes, int& width, int& height) {
    bool header = false, palette = false, data = false;
    int colorType = 0;
    const bool whole = walkPngChunks(bytes, true, [&](const PngChunk& c) {
        if (!header) {
            if (!c.is("IHDR") || c.length != 13) return false;
            const uint32_t w = pngBe32(c.body), h = pngBe32(c.body + 4);
            const int depth = c.body[8];
            colorType = c.body[9];
            const bool depthOk = (colorType == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                                 (colorType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                                 ((colorType == 2 || colorType == 4 || colorType == 6) && (depth == 8 || depth == 16));
            if (w == 0 || h == 0 || w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide) || !depthOk ||
                c.body[10] != 0 || c.body[11] != 0 || c.body[12] > 1)
                return false;
            width = int(w);
            height = int(h);
            header = true;
        } else if (c.is("PLTE")) {
            palette = true;
        } else if (c.is("IDAT")) {
            data = true;
        }
        return true;
    });
    return whole && data && (colorType != 3 || palette);
}

}  // namespace engine
