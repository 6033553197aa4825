#include "sdl-common/SdlImageDecoder.h"

#include "sdl-common/PngChunks.h"
#include "sdl-common/PngRgba.h"
#include "sdl-common/SurfacePixels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spng.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine {

namespace {
// Pictures bigger than this are not assets of ours; refusing them keeps a corrupt header from
// asking for gigabytes.
constexpr int kMaxSide = 8192;
// Text and other ancillary chunks are not ours to keep; a file may not make the decoder hold
// more than this for them.
constexpr size_t kMaxChunkBytes = size_t(8) << 20;

// PNG straight into RGBA8 rows with libspng: one pass, no intermediate surface. CRC faults in
// critical chunks fail the picture; in ancillary chunks those chunks are dropped (as libpng
// does). The image data's own Adler-32 is not checked: the CRC of every data chunk already
// covers the same bytes.
// `crcsChecked`: the file passed pngLooksWhole, whose walk checked every chunk's CRC already.
DecodedImage decodePng(const std::string& bytes, bool crcsChecked) {
#if PLAYROOM_PLAIN_PNG
    if (std::optional<DecodedImage> plain = decodePlainRgbaPng(bytes, kMaxSide, !crcsChecked))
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
    if (!rc) rc = spng_set_image_limits(ctx, kMaxSide, kMaxSide);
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

bool pngLooksWholeFile(const std::string& bytes, int& width, int& height) {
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
            if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide) || !depthOk || c.body[10] != 0 ||
                c.body[11] != 0 || c.body[12] > 1)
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

DecodedImage decodeFile(const std::string& bytes) {
    DecodedImage out;
    if (bytes.size() > size_t(INT32_MAX)) {
        out.error = "file too large";
        return out;
    }
    // Only the formats pictures come in. Every other loader of SDL_image is one more parser of
    // outside bytes (its SVG loader leaks memory on a malformed file).
    const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpeg = bytes.size() >= 3 && std::memcmp(bytes.data(), "\xff\xd8\xff", 3) == 0;
    if (!png && !jpeg) {
        out.error = "not a PNG or JPEG picture";
        return out;
    }
    if (png && bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        // Checked before decoding, which would allocate whatever the header says.
        auto side = [&](size_t at) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
            return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
        };
        if (side(16) > uint32_t(kMaxSide) || side(20) > uint32_t(kMaxSide)) {
            out.error = "image size " + std::to_string(side(16)) + "x" + std::to_string(side(20)) + " is out of range";
            return out;
        }
    }
    if (png) return decodePng(bytes, false);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        out.error = std::string("cannot decode: ") + IMG_GetError();
        return out;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        out.error = "image size " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
                    " is out of range";
        SDL_FreeSurface(loaded);
        return out;
    }
    out = copySurfaceRgba(loaded);
    SDL_FreeSurface(loaded);
    return out;
}

class SdlImageDecoder final : public ImageDecoder {
public:
    SdlImageDecoder() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
    DecodedImage decode(const std::string& bytes) override { return decodeFile(bytes); }
    bool pngLooksWhole(const std::string& bytes, int& width, int& height) override {
        return pngLooksWholeFile(bytes, width, height);
    }
    DecodedImage decodeWholePng(const std::string& bytes) override { return decodePng(bytes, true); }
};
}  // namespace

int pictureDecoderThreads() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 2, 8); }

void releaseDecoderThreadState() { SDL_TLSCleanup(); }

ImageDecoder& sdlImageDecoder() {
    static SdlImageDecoder decoder;
    return decoder;
}

DecodedImage copySurfaceRgba(SDL_Surface* surface) {
    DecodedImage out;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && surface->w > 0 && surface->h > 0) {
        // What rendered text comes in: a byte swap per pixel, which SDL's general converter
        // does several times slower.
        out.width = surface->w;
        out.height = surface->h;
        out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
        SDL_LockSurface(surface);
        for (int y = 0; y < out.height; ++y) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
            uint8_t* d = out.rgba.data() + size_t(y) * size_t(out.width) * 4;
            for (int x = 0; x < out.width; ++x, d += 4) {
                uint32_t argb;
                std::memcpy(&argb, row + size_t(x) * 4, 4);
                d[0] = uint8_t(argb >> 16);
                d[1] = uint8_t(argb >> 8);
                d[2] = uint8_t(argb);
                d[3] = uint8_t(argb >> 24);
            }
        }
        SDL_UnlockSurface(surface);
        return out;
    }
    if (!surface->format->palette && !SDL_HasColorKey(surface) && surface->w > 0 && surface->h > 0) {
        // Straight into our rows in one pass; a palette or colour key takes the full conversion.
        out.width = surface->w;
        out.height = surface->h;
        out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
        SDL_LockSurface(surface);
        const int rc = SDL_ConvertPixels(out.width, out.height, surface->format->format, surface->pixels,
                                         surface->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
        SDL_UnlockSurface(surface);
        if (rc == 0) return out;
        out = {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        out.error = std::string("cannot convert to RGBA: ") + SDL_GetError();
        return out;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
