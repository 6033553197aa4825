#pragma once
// Reads a whole GIF (every image and extension block) through giflib, within the limits of
// GifUtils, and the per-frame facts the compositor needs.
#include <gif_lib.h>

#include <memory>
#include <string>
#include <vector>

struct GifFileCloser {
    void operator()(GifFileType* gif) const;
};
using GifFilePtr = std::unique_ptr<GifFileType, GifFileCloser>;

/// What was wrong with a file that is still shown, as browsers show it: the images before the
/// damage, and the rows of an image cut short.
struct GifDamage {
    std::string note;        ///< in words for the user; empty for an intact file
    int partialImage = -1;   ///< index of the image cut short, -1 for none
    std::vector<bool> rows;  ///< of that image: which rows arrived
};

/// Opens with giflib through `read` and reads all records at once, like DGifSlurp, but checks
/// the screen and each image's size before anything is allocated for it. Reading stops at
/// damage (stray bytes, an image giflib cannot decode, data that ends early): the images
/// before it are kept, and `damage` says what happened. Images whose RasterBits stay null
/// were not decoded. Null with the reason in `error` when no image arrived at all, or for a
/// file beyond the limits.
GifFilePtr readWholeGif(void* source, InputFunc read, std::string& error, GifDamage& damage);

/// What one frame's graphic control extension says.
struct GifFrameInfo {
    unsigned duration = 50;  ///< ms
    int disposal = 0;        ///< DISPOSAL_UNSPECIFIED .. DISPOSE_PREVIOUS (0..7 as stored)
    int transparent = -1;    ///< colour index left unchanged, -1 for none
};

/// From the first graphic control extension with at least 4 data bytes. Delays of 50 ms or
/// less (0 to 5 hundredths) become 50 ms; frames without one last 50 ms.
GifFrameInfo frameInfoOf(const SavedImage& image);
