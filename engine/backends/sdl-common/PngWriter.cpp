/*
 * Saves a buffer of RGBA bytes as a PNG file through SDL_image; any failure is logged with the
 * path and returned as false.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/backend/VideoBackend.h"

namespace engine {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The size check keeps SDL from reading past the buffer: a 2x2 picture needs 16 bytes, and a
    // longer buffer passes with its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        logError("png " + path + ": no picture of " + std::to_string(width) + "x" +
                 std::to_string(height) + " to write");
        return false;
    }
    // SDL only reads the pixels here; the surface borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("png " + path + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logError("png " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
