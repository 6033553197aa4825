#pragma once
// PNG files to RGBA8 pixels with no SDL: plain RGBA files in one pass (PngRgba, where
// libdeflate is built in), every other PNG with libspng. Both picture decoders use it.
#include <string>

#include "engine/backend/ImageDecoder.h"

namespace engine {

/// Pictures bigger than this are not assets of ours; refusing them keeps a corrupt header from
/// asking for gigabytes.
inline constexpr int kMaxPictureSide = 8192;

bool isPngFile(const std::string& bytes);
/// The pixels of PNG `bytes`. `crcsChecked`: the file passed pngFileLooksWhole, whose walk
/// checked every chunk's CRC and the size already.
DecodedImage decodePngFile(const std::string& bytes, bool crcsChecked);
/// ImageDecoder::pngLooksWhole.
bool pngFileLooksWhole(const std::string& bytes, int& width, int& height);

}  // namespace engine
