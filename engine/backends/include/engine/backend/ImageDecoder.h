#pragma once
// Image files to RGBA8 pixels: what the texture cache needs from a backend's picture decoder
// (sdl-common's is over libdeflate, libspng and SDL_image). Called from loader threads too.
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

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual DecodedImage decode(const std::string& bytes) = 0;
    /// Whether `bytes` is a PNG whose header is one we decode and whose every chunk is present
    /// and passes its CRC, up to the end chunk: a cheap check that tells the size without
    /// decoding. A file that passes decodes but for a deflate stream forged with valid CRCs.
    virtual bool pngLooksWhole(const std::string& bytes, int& width, int& height) = 0;
    /// decode() of a file pngLooksWhole passed, whose chunks are not checked again.
    virtual DecodedImage decodeWholePng(const std::string& bytes) = 0;
};

}  // namespace engine
