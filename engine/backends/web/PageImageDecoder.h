#pragma once
// The page's picture decoder: PNG files with libspng (png/PngDecoder), no SDL. The pack's
// pictures are all PNG; any other file is refused with a reason.
#include "engine/backend/ImageDecoder.h"

namespace engine::web {

ImageDecoder& pageImageDecoder();

}  // namespace engine::web
