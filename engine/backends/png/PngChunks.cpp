/*
 * Steps through a PNG's chunks in file order, handing each to the visitor, and succeeds only once
 * IEND has been visited.
 */
#include "png/PngChunks.h"

#include <zlib.h>

#include <cstring>

namespace engine {

bool PngChunk::is(const char* name) const { return std::memcmp(type, name, 4) == 0; }

uint32_t pngBe32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool walkPngChunks(const std::string& bytes, bool checkCrcs, const std::function<bool(const PngChunk&)>& visit) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 8 || std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    for (size_t at = 8; at + 12 <= n;) {
        const uint32_t length = pngBe32(b + at);
        // The loop condition keeps this subtraction from wrapping; with 20 bytes left, a length
        // above 8 is refused.
        if (length > n - at - 12) return false;
        const PngChunk chunk{b + at + 4, b + at + 8, length};
        // The CRC covers the four type bytes and the body, not the length field.
        if (checkCrcs && uint32_t(crc32(0, chunk.type, length + 4)) != pngBe32(chunk.body + length)) return false;
        // A visitor's false ends the walk as a failure, even on IEND.
        if (!visit(chunk)) return false;
        if (chunk.is("IEND")) return true;
        at += 12 + length;
    }
    return false;  // cut short before its end chunk
}

}  // namespace engine
