#pragma once
// Image files to RGBA8 pixels (SDL_image). Safe to call from loader threads once
// initImageDecoder() has run on the main thread.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;  ///< why decoding failed; empty on success
    bool ok() const { return error.empty(); }
};

void initImageDecoder();
/// Frees what SDL kept for the calling loader thread (its error text); call before it exits.
void releaseDecoderThreadState();
DecodedImage decodeImage(const std::string& bytes);
/// The pixels of any SDL surface as RGBA8 rows (the surface stays the caller's).
DecodedImage copySurfaceRgba(SDL_Surface* surface);

}  // namespace engine
