#include "assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace engine {

namespace {
// Pictures bigger than this are not assets of ours; refusing them keeps a corrupt header from
// asking for gigabytes.
constexpr int kMaxSide = 8192;
}  // namespace

void initImageDecoder() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

void releaseDecoderThreadState() { SDL_TLSCleanup(); }

DecodedImage decodeImage(const std::string& bytes) {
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? (png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw)) : nullptr;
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

DecodedImage copySurfaceRgba(SDL_Surface* surface) {
    DecodedImage out;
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
