#pragma once
#include <SDL.h>

#include "engine/backend/ImageDecoder.h"

namespace engine {

/// The pixels of any SDL surface as RGBA8 rows (the surface stays the caller's).
DecodedImage copySurfaceRgba(SDL_Surface* surface);

}  // namespace engine
