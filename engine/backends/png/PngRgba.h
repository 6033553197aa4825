#pragma once
// The usual picture of the pack, an 8-bit RGBA PNG without interlacing, decoded in one
// libdeflate call and one defiltering pass in place. Debian's libspng is built without its
// SIMD filters and reads the image data through zlib, row by row; this takes a third of its
// time. Anything out of the ordinary is left to libspng, so every file it cannot vouch for
// decodes (or fails) exactly as before.
#include <optional>
#include <string>

#include "engine/backend/ImageDecoder.h"

namespace engine {

/// The pixels of `bytes`, or nothing when the file is not of the usual kind or not sound
/// (a chunk's CRC, the image stream, a filter byte): then libspng decodes it. `checkCrcs` false
/// for a file whose chunks were already checked.
std::optional<DecodedImage> decodePlainRgbaPng(const std::string& bytes, int maxSide, bool checkCrcs = true);

}  // namespace engine
