/*
 * Decodes PNG and JPEG bytes into RGBA8 pixels and converts SDL surfaces to the same layout. The
 * leading bytes choose the path: PNG goes to the PNG decoder, while JPEG is loaded by SDL_image,
 * checked for size and passed to copySurfaceRgba. That function is also used for rendered text,
 * and it tries its cheapest conversion first. Failures come back as a DecodedImage with `error`
 * set.
 */
#include "sdl-common/SdlImageDecoder.h"

#include "png/PngDecoder.h"
#include "sdl-common/SurfacePixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine {

namespace {

DecodedImage decodeFile(const std::string& bytes) {
    DecodedImage out;
    // SDL takes the buffer length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > size_t(INT32_MAX)) {
        out.error = "file too large";
        return out;
    }
    // Only the formats pictures come in. Every other loader of SDL_image is one more parser of
    // outside bytes (its SVG loader leaks memory on a malformed file).
    const bool png = isPngFile(bytes);
    const bool jpeg = bytes.size() >= 3 && std::memcmp(bytes.data(), "\xff\xd8\xff", 3) == 0;
    if (!png && !jpeg) {
        out.error = "not a PNG or JPEG picture";
        return out;
    }
    // `false` says that nobody has checked the CRCs yet, so the decoder does it.
    if (png) return decodePngFile(bytes, false);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        out.error = std::string("cannot decode: ") + IMG_GetError();
        return out;
    }
    // A JPEG's size is tested on the loaded surface: a side of 8192 passes, 8193 is refused.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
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
        return pngFileLooksWhole(bytes, width, height);
    }
    // Only for bytes that passed pngLooksWhole: `true` skips the CRC checks and the early size
    // test.
    DecodedImage decodeWholePng(const std::string& bytes) override { return decodePngFile(bytes, true); }
};
}  // namespace

// Leaves one hardware thread free, within 2 to 8: 6 threads give 5, and 16 give 8. An unknown
// count is reported as 0, which becomes -1 and is raised to 2.
int pictureDecoderThreads() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 2, 8); }

// Frees the SDL data of the calling thread alone, so each decoder thread has to call it for itself
// when it is done.
void releaseDecoderThreadState() { SDL_TLSCleanup(); }

ImageDecoder& sdlImageDecoder() {
    static SdlImageDecoder decoder;
    return decoder;
}

// The surface is only read and stays the caller's to free.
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
                // Shifting the whole word gives the same result on either byte order: 0x80FF4020
                // is stored as FF 40 20 80, that is red, green, blue, alpha.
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
    // SDL_ConvertPixels is given only a format and raw pixels, so it could not honour a palette or
    // colour key held by the surface.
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
        // Drops the half-made result so that the general conversion below starts afresh.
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
    // Copied row by row because the surface's pitch may include padding, while our rows are
    // packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
