#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "engine/backend/VideoBackend.h"

namespace engine {

bool encodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string& png, std::string& why) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        why = "no picture of " + std::to_string(width) + "x" + std::to_string(height) + " to write";
        return false;
    }
    // SDL only reads the pixels here; the surface borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        why = SDL_GetError();
        return false;
    }
    // Deflate never grows the rows (plus a filter byte each) by more than a small fraction.
    const size_t raw = (size_t(width) * 4 + 1) * size_t(height);
    png.assign(raw + raw / 64 + 4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(png.data(), int(png.size()));
    const bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    if (ok) png.resize(size_t(SDL_RWtell(out)));
    else why = IMG_GetError();
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return ok;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::string png, why;
    const bool ok = encodePng(width, height, rgba, png, why) && writeOutputFile(path, png, why);
    if (!ok) logError("png " + path + ": " + why);
    return ok;
}

}  // namespace engine
