#include "util/gif/GifReader.h"

#include <cstdlib>

#include "util/gif/GifUtils.h"

void GifFileCloser::operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
}

namespace {

std::string giflibError(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "giflib error " + std::to_string(code);
}

// One image: its descriptor, a bounded raster and the extension blocks read before it.
bool readImage(GifFileType* gif, int64_t& pixelsLeft, std::string& error) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        error = giflibError(gif->Error);
        return false;
    }
    SavedImage& image = gif->SavedImages[gif->ImageCount - 1];
    const GifImageDesc& d = image.ImageDesc;
    if (gif->ImageCount > GifUtils::kMaxFrames) {
        error = "more than " + std::to_string(GifUtils::kMaxFrames) + " frames";
        return false;
    }
    if (d.Width <= 0 || d.Height <= 0) {
        error = "frame of zero size";
        return false;
    }
    int64_t area = int64_t(d.Width) * d.Height;
    if (area > pixelsLeft) {
        error = "frame " + std::to_string(d.Width) + "x" + std::to_string(d.Height) +
                " beyond the decoding budget";
        return false;
    }
    pixelsLeft -= area;
    // giflib frees the raster with free() when the file is closed.
    image.RasterBits = static_cast<GifByteType*>(std::malloc(size_t(area)));
    if (!image.RasterBits) {
        error = "out of memory";
        return false;
    }
    if (d.Interlace) {
        static const int offsets[] = {0, 4, 2, 1}, jumps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = offsets[pass]; y < d.Height; y += jumps[pass])
                if (DGifGetLine(gif, image.RasterBits + int64_t(y) * d.Width, d.Width) == GIF_ERROR) {
                    error = giflibError(gif->Error);
                    return false;
                }
    } else if (DGifGetLine(gif, image.RasterBits, int(area)) == GIF_ERROR) {
        error = giflibError(gif->Error);
        return false;
    }
    image.ExtensionBlocks = gif->ExtensionBlocks;
    image.ExtensionBlockCount = gif->ExtensionBlockCount;
    gif->ExtensionBlocks = nullptr;
    gif->ExtensionBlockCount = 0;
    return true;
}

bool readExtension(GifFileType* gif, std::string& error) {
    int function = 0;
    GifByteType* data = nullptr;
    if (DGifGetExtension(gif, &function, &data) == GIF_ERROR) {
        error = giflibError(gif->Error);
        return false;
    }
    // Each sub-block starts with its length byte.
    for (bool first = true; data; first = false) {
        if (GifAddExtensionBlock(&gif->ExtensionBlockCount, &gif->ExtensionBlocks,
                                 first ? function : CONTINUE_EXT_FUNC_CODE, data[0],
                                 data + 1) == GIF_ERROR) {
            error = "out of memory";
            return false;
        }
        if (DGifGetExtensionNext(gif, &data) == GIF_ERROR) {
            error = giflibError(gif->Error);
            return false;
        }
    }
    return true;
}

}  // namespace

GifFilePtr readWholeGif(void* source, InputFunc read, std::string& error) {
    int openError = 0;
    GifFilePtr gif(DGifOpen(source, read, &openError));
    if (!gif) {
        error = giflibError(openError);
        return nullptr;
    }
    if (gif->SWidth > GifUtils::kMaxScreenSide || gif->SHeight > GifUtils::kMaxScreenSide) {
        error = "screen " + std::to_string(gif->SWidth) + "x" + std::to_string(gif->SHeight) +
                " larger than " + std::to_string(GifUtils::kMaxScreenSide) + " a side";
        return nullptr;
    }
    int64_t pixelsLeft = GifUtils::kMaxDecodedPixels;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            error = giflibError(gif->Error);
            return nullptr;
        }
        if (type == TERMINATE_RECORD_TYPE) break;
        bool ok = type == IMAGE_DESC_RECORD_TYPE ? readImage(gif.get(), pixelsLeft, error)
                  : type == EXTENSION_RECORD_TYPE ? readExtension(gif.get(), error)
                                                  : true;
        if (!ok) return nullptr;
    }
    if (gif->ImageCount == 0) {
        error = "no image";
        return nullptr;
    }
    return gif;
}

GifFrameInfo frameInfoOf(const SavedImage& image) {
    GifFrameInfo info;
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function != GRAPHICS_EXT_FUNC_CODE) continue;
        if (block.ByteCount < 4 || !block.Bytes) return info;
        const GifByteType* b = block.Bytes;
        unsigned delay = (unsigned(b[2]) * 256 + b[1]) * 10;
        info.duration = delay <= 50 ? 50 : delay;
        info.disposal = (b[0] >> 2) & 7;
        if (b[0] & 1) info.transparent = b[3];
        return info;
    }
    return info;
}
