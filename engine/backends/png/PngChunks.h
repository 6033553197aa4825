#pragma once
// The chunks of a PNG file, walked in one place: the signature, each chunk's length inside the
// file and its CRC, up to the end chunk.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct PngChunk {
    const unsigned char* type;  ///< four letters
    const unsigned char* body;
    uint32_t length;
    bool is(const char* name) const;
};

uint32_t pngBe32(const unsigned char* p);

/// Calls `visit` on each chunk in order, the end chunk included; true when the end chunk was
/// reached with every chunk inside the file and `visit` never said false. With `checkCrcs` a
/// chunk whose CRC is wrong ends the walk too (a file already walked so need not be again).
bool walkPngChunks(const std::string& bytes, bool checkCrcs, const std::function<bool(const PngChunk&)>& visit);

}  // namespace engine
