#pragma once
// Image files to RGBA8 pixels: what the texture cache needs from a decoder. The one over
// libspng and SDL_image lives in sdl-common. Safe to call from loader threads once
// initImageDecoder() has run on the main thread.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;  ///< why decoding failed; empty on success
    bool ok() const { return error.empty(); }
};

void initImageDecoder();
/// How many threads decode pictures: one fewer than the cores, from 2 to 8.
int pictureDecoderThreads();
/// Frees what SDL kept for the calling loader thread (its error text); call before it exits.
void releaseDecoderThreadState();
DecodedImage decodeImage(const std::string& bytes);
/// Whether `bytes` is a PNG whose header is one we decode and whose every chunk is present and
/// passes its CRC, up to the end chunk: a cheap check that tells the size without decoding.
/// A file that passes decodes but for a deflate stream forged with valid CRCs.
bool pngLooksWhole(const std::string& bytes, int& width, int& height);
/// decodeImage of a file pngLooksWhole passed, whose chunks are not checked again.
DecodedImage decodeWholePng(const std::string& bytes);

}  // namespace engine
