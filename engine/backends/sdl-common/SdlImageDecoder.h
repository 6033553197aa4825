#pragma once
// The picture decoder of the backends over SDL: PNGs as png/PngDecoder decodes them, JPEGs
// with SDL_image.
#include "engine/backend/ImageDecoder.h"

namespace engine {

/// The process's decoder, made (and SDL_image started) on the first call, on the main thread.
ImageDecoder& sdlImageDecoder();
/// How many threads decode pictures: one fewer than the cores, from 2 to 8.
int pictureDecoderThreads();
/// Frees what SDL kept for the calling loader thread (its error text); call before it exits.
void releaseDecoderThreadState();

}  // namespace engine
