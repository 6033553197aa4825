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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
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
