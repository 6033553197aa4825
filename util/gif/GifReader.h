#pragma once
// Reads a whole GIF (every image and extension block) through giflib, within the limits of
// GifUtils, and the per-frame facts the compositor needs.
#include <gif_lib.h>

#include <memory>
#include <string>

struct GifFileCloser {
    void operator()(GifFileType* gif) const;
};
using GifFilePtr = std::unique_ptr<GifFileType, GifFileCloser>;

/// Opens with giflib through `read` and reads all records at once, like DGifSlurp, but checks
/// the screen and each image's size before anything is allocated for it. Null with the reason
/// in `error` on a giflib failure, a file without images or one beyond the limits.
GifFilePtr readWholeGif(void* source, InputFunc read, std::string& error);

/// What one frame's graphic control extension says.
struct GifFrameInfo {
    unsigned duration = 50;  ///< ms
    int disposal = 0;        ///< DISPOSAL_UNSPECIFIED .. DISPOSE_PREVIOUS (0..7 as stored)
    int transparent = -1;    ///< colour index left unchanged, -1 for none
};

/// From the first graphic control extension with at least 4 data bytes. Delays of 50 ms or
/// less (0 to 5 hundredths) become 50 ms; frames without one last 50 ms.
GifFrameInfo frameInfoOf(const SavedImage& image);
