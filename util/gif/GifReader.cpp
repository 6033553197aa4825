#include "util/gif/GifReader.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "util/gif/GifUtils.h"

// Frees the rasters and extension blocks along with the file, also when readWholeGif gives up
// halfway. A source passed to DGifOpen is not closed by this and stays with the caller.
void GifFileCloser::operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
}

namespace {

std::string giflibError(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "giflib error " + std::to_string(code);
}

// Where reading stopped, in words: `decoded` images arrived whole before it.
std::string framesBefore(int decoded) {
    return decoded == 1 ? "showing the frame before it" : "showing the " + std::to_string(decoded) + " frames before it";
}

// Ok reads on, Damaged stops but keeps the images already decoded, Refused throws the whole file
// away, good frames included.
enum class Read { Ok, Damaged, Refused };

// giflib reads pixel data a sub-block at a time, its length byte and then exactly that many
// bytes, so a file that ends inside a sub-block loses all of it: a small picture, or the first
// rows of any, would never show. While a raster is read the only one-byte reads are those
// lengths; there the bytes promised are read ahead, and giflib is told the length of what
// arrived (0, the terminator, when nothing did). It then decodes every byte that came and stops.
class SubBlockReader {
public:
    SubBlockReader(void* source, InputFunc read) : source_(source), read_(read) {}

    static int read(GifFileType* gif, GifByteType* dst, int n) {
        return static_cast<SubBlockReader*>(gif->UserData)->serve(gif, dst, n);
    }
    /// Hands the file back to the caller's source once reading is over.
    void release(GifFileType* gif) const { gif->UserData = source_; }

    /// While one lives, the one-byte reads of `gif` are sub-block lengths.
    class RasterScope {
    public:
        explicit RasterScope(GifFileType* gif) : reader_(*static_cast<SubBlockReader*>(gif->UserData)) {
            reader_.raster_ = true;
        }
        ~RasterScope() { reader_.raster_ = false; }
        RasterScope(const RasterScope&) = delete;
        RasterScope& operator=(const RasterScope&) = delete;

    private:
        SubBlockReader& reader_;
    };

private:
    int serve(GifFileType* gif, GifByteType* dst, int n) {
        if (aheadLeft_ > 0) {
            const int k = std::min(n, aheadLeft_);
            std::copy_n(ahead_ + aheadAt_, k, dst);
            aheadAt_ += k;
            aheadLeft_ -= k;
            return k + (n > k ? fromSource(gif, dst + k, n - k) : 0);
        }
        if (!raster_ || n != 1) return fromSource(gif, dst, n);
        GifByteType length = 0;
        aheadAt_ = 0;
        aheadLeft_ = fromSource(gif, &length, 1) == 1 ? fromSource(gif, ahead_, length) : 0;
        dst[0] = GifByteType(aheadLeft_);
        return 1;
    }
    // The caller's read function finds its source in UserData.
    int fromSource(GifFileType* gif, GifByteType* dst, int n) {
        gif->UserData = source_;
        const int got = read_(gif, dst, n);
        gif->UserData = this;
        return std::max(got, 0);
    }

    void* source_;
    InputFunc read_;
    bool raster_ = false;
    GifByteType ahead_[255];
    int aheadAt_ = 0, aheadLeft_ = 0;
};

// One image: its descriptor, a bounded raster and the extension blocks read before it. A
// raster cut short keeps the rows that arrived (`damage`).
Read readImage(GifFileType* gif, int64_t& pixelsLeft, std::string& error, GifDamage& damage) {
    const int number = gif->ImageCount + 1;  // as the user counts
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        // The descriptor itself is damaged or names a code size giflib does not take.
        error = "frame " + std::to_string(number) + " cannot be decoded";
        return Read::Damaged;
    }
    SavedImage& image = gif->SavedImages[gif->ImageCount - 1];
    const GifImageDesc& d = image.ImageDesc;
    if (gif->ImageCount > GifUtils::kMaxFrames) {
        error = "more than " + std::to_string(GifUtils::kMaxFrames) + " frames";
        return Read::Refused;
    }
    if (d.Width <= 0 || d.Height <= 0) {
        error = "frame of zero size";
        return Read::Refused;
    }
    int64_t area = int64_t(d.Width) * d.Height;
    if (area > pixelsLeft) {
        error = "frame " + std::to_string(d.Width) + "x" + std::to_string(d.Height) +
                " beyond the decoding budget";
        return Read::Refused;
    }
    pixelsLeft -= area;
    // giflib frees the raster with free() when the file is closed.
    image.RasterBits = static_cast<GifByteType*>(std::malloc(size_t(area)));
    if (!image.RasterBits) {
        error = "out of memory";
        return Read::Refused;
    }
    image.ExtensionBlocks = gif->ExtensionBlocks;
    image.ExtensionBlockCount = gif->ExtensionBlockCount;
    gif->ExtensionBlocks = nullptr;
    gif->ExtensionBlockCount = 0;
    // Row by row, so a raster that ends early still shows the rows that came.
    static const int offsets[] = {0, 4, 2, 1}, jumps[] = {8, 8, 4, 2};
    std::vector<bool> arrived(size_t(d.Height), false);
    const int passes = d.Interlace ? 4 : 1;
    const SubBlockReader::RasterScope raster(gif);
    for (int pass = 0; pass < passes; ++pass) {
        const int first = d.Interlace ? offsets[pass] : 0, step = d.Interlace ? jumps[pass] : 1;
        for (int y = first; y < d.Height; y += step) {
            if (DGifGetLine(gif, image.RasterBits + int64_t(y) * d.Width, d.Width) == GIF_ERROR) {
                if (std::find(arrived.begin(), arrived.end(), true) == arrived.end()) {
                    std::free(image.RasterBits);
                    image.RasterBits = nullptr;
                    error = "frame " + std::to_string(number) + " cannot be decoded";
                    return Read::Damaged;
                }
                damage.partialImage = gif->ImageCount - 1;
                damage.rows = std::move(arrived);
                error = "the file ends inside frame " + std::to_string(number) + "; showing the part that arrived";
                return Read::Damaged;
            }
            arrived[size_t(y)] = true;
        }
    }
    return Read::Ok;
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
        // Only the first sub-block carries the function code; the rest are marked as
        // continuations, so frameInfoOf cannot take one for a graphic control block.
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

int decodedImages(const GifFileType& gif) {
    int n = 0;
    for (int i = 0; i < gif.ImageCount; ++i) n += gif.SavedImages[i].RasterBits != nullptr;
    return n;
}

}  // namespace

GifFilePtr readWholeGif(void* source, InputFunc read, std::string& error, GifDamage& damage) {
    damage = {};
    int openError = 0;
    SubBlockReader reader(source, read);
    GifFilePtr gif(DGifOpen(&reader, SubBlockReader::read, &openError));
    if (!gif) {
        error = "not a GIF file, or its header is damaged (" + giflibError(openError) + ")";
        return nullptr;
    }
    if (gif->SWidth > GifUtils::kMaxScreenSide || gif->SHeight > GifUtils::kMaxScreenSide) {
        error = "screen " + std::to_string(gif->SWidth) + "x" + std::to_string(gif->SHeight) +
                " larger than " + std::to_string(GifUtils::kMaxScreenSide) + " a side";
        return nullptr;
    }
    int64_t pixelsLeft = GifUtils::kMaxDecodedPixels;
    for (;;) {
        const int whole = decodedImages(*gif);
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        std::string why;
        Read result = Read::Ok;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            result = Read::Damaged;
            const bool ended = gif->Error == D_GIF_ERR_READ_FAILED;
            why = !whole  ? "the file ends or is damaged before its first frame"
                  : ended ? "the file ends after frame " + std::to_string(whole) + " without its closing byte"
                          : "the file has unreadable data after frame " + std::to_string(whole) + "; " +
                                framesBefore(whole);
        } else if (type == TERMINATE_RECORD_TYPE) {
            break;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            result = readImage(gif.get(), pixelsLeft, why, damage);
            if (result == Read::Damaged && damage.partialImage < 0 && whole)
                why += "; " + framesBefore(whole);
        } else if (type == EXTENSION_RECORD_TYPE && !readExtension(gif.get(), why)) {
            result = Read::Damaged;
            why = whole ? "the file ends inside the data after frame " + std::to_string(whole) + "; " +
                              framesBefore(whole)
                        : "the file ends or is damaged before its first frame";
        }
        if (result == Read::Refused) {
            error = why;
            return nullptr;
        }
        if (result == Read::Damaged) {
            if (decodedImages(*gif) == 0) {
                error = why;
                return nullptr;
            }
            damage.note = why;
            break;
        }
    }
    if (decodedImages(*gif) == 0) {
        error = "no image";
        return nullptr;
    }
    reader.release(gif.get());
    return gif;
}

GifFrameInfo frameInfoOf(const SavedImage& image) {
    GifFrameInfo info;
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function != GRAPHICS_EXT_FUNC_CODE) continue;
        if (block.ByteCount < 4 || !block.Bytes) return info;
        const GifByteType* b = block.Bytes;
        // The delay is stored low byte first in hundredths of a second: bytes 44 and 1 give 300,
        // so 3000 ms.
        unsigned delay = (unsigned(b[2]) * 256 + b[1]) * 10;
        info.duration = delay <= 50 ? 50 : delay;
        // With b[0] = 9 (binary 1001) the disposal is 2, and the set low bit says that b[3] is a
        // transparent index.
        info.disposal = (b[0] >> 2) & 7;
        if (b[0] & 1) info.transparent = b[3];
        return info;
    }
    return info;
}
