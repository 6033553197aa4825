#include "util/gif/GIFMovie.h"

#include <algorithm>

namespace {

int readFromFile(GifFileType* gif, GifByteType* dst, int n) {
    return int(std::fread(dst, 1, size_t(n), static_cast<FILE*>(gif->UserData)));
}

// The part of a frame's rectangle inside a width x height picture (empty when none is):
// rectangles from the file reach anywhere up to 65535 + 65535.
GIFMovie::Area visiblePart(const GifImageDesc& d, int width, int height) {
    const int x0 = std::clamp(d.Left, 0, width), y0 = std::clamp(d.Top, 0, height);
    const int x1 = std::clamp(d.Left + d.Width, x0, width), y1 = std::clamp(d.Top + d.Height, y0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool isEmpty(const GIFMovie::Area& a) { return a.width <= 0 || a.height <= 0; }

bool covers(const GIFMovie::Area& outer, const GIFMovie::Area& inner) {
    if (isEmpty(inner)) return true;
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// A frame's own table or the global one, when it has 2^depth entries; else none.
const ColorMapObject* usableMap(const GifImageDesc& d, const ColorMapObject* global) {
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : global;
    if (!map || !map->Colors || map->BitsPerPixel < 1 || map->BitsPerPixel > 8 ||
        map->ColorCount != (1 << map->BitsPerPixel))
        return nullptr;
    return map;
}

// Whether a frame sets every pixel of its rectangle. The transparent index, indexes beyond the
// table, no usable table and rows that never arrived all leave pixels as they were.
bool paintsAll(const SavedImage& image, const GifFrameInfo& info, bool cutShort, const ColorMapObject* global) {
    const ColorMapObject* map = usableMap(image.ImageDesc, global);
    if (!map || info.transparent >= 0 || cutShort) return false;
    const int64_t n = int64_t(image.ImageDesc.Width) * image.ImageDesc.Height;
    return std::all_of(image.RasterBits, image.RasterBits + n, [&](GifByteType p) { return p < map->ColorCount; });
}

bool clearedAfter(int disposal) { return disposal == DISPOSE_BACKGROUND || disposal == DISPOSE_PREVIOUS; }

void fill(Bitmap* target, const GIFMovie::Area& a, uint32_t color) {
    for (int y = a.y; y < a.y + a.height; ++y) std::fill_n(target->getAddr(a.x, y), a.width, color);
}

}  // namespace

bool GIFMovie::init(const char* path) {
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        error_ = "cannot open the file";
        return false;
    }
    return init(file);
}

bool GIFMovie::init(FILE* file) {
    bool ok = decode(file, readFromFile);
    std::fclose(file);
    return ok;
}

bool GIFMovie::decode(void* source, InputFunc read) {
    gif_ = readWholeGif(source, read, error_, damage_);
    frames_.clear();
    if (!gif_) return false;
    firstKept_ = false;
    for (int i = 0; i < gif_->ImageCount; ++i) {
        const SavedImage& image = gif_->SavedImages[i];
        if (!image.RasterBits) continue;  // not decoded: reading stopped there
        const GifFrameInfo info = frameInfoOf(image);
        const bool cutShort = i == damage_.partialImage;
        frames_.push_back({&image, info, cutShort ? &damage_.rows : nullptr,
                           visiblePart(image.ImageDesc, gif_->SWidth, gif_->SHeight),
                           paintsAll(image, info, cutShort, gif_->SColorMap)});
    }
    // Without "restore previous" the backup is never read, so the picture of a first frame that
    // stays is enough to start again.
    restartable_ = frames_.size() >= 2 && !clearedAfter(frames_[0].info.disposal) &&
                   std::none_of(frames_.begin(), frames_.end(),
                                [](const Frame& f) { return f.info.disposal == DISPOSE_PREVIOUS; });
    return true;
}

GifFrame GIFMovie::getGifFrameByIndex(unsigned i) {
    if (i >= frames_.size()) return {};
    currIndex_ = int(i);
    // The movie's time no longer says which frame the bitmap shows.
    forgetTime();
    const Bitmap* bitmap = onGetBitmap(&bitmap_) ? &bitmap_ : nullptr;
    return {bitmap, frames_[i].info.duration, int(i)};
}

bool GIFMovie::onGetInfo(Info* info) {
    if (!gif_) return false;
    int64_t total = 0;
    for (const Frame& f : frames_) total += f.info.duration;
    *info = Info{total, gif_->SWidth, gif_->SHeight, false};
    return true;
}

bool GIFMovie::onSetTime(uint64_t ms) {
    if (frames_.empty()) return false;
    uint64_t sum = 0;
    for (size_t i = 0; i < frames_.size(); ++i) {
        sum += frames_[i].info.duration;
        // A frame includes its end time: with durations of 100 and 50, time 100 selects frame 0
        // and 101 frame 1. A time past the total stays on the last frame.
        if (sum >= ms) {
            currIndex_ = int(i);
            return currIndex_ != lastDrawnIndex_;
        }
    }
    currIndex_ = int(frames_.size()) - 1;
    return true;
}

bool GIFMovie::onGetBitmap(Bitmap* bitmap) {
    if (!gif_ || frames_.empty() || gif_->SWidth <= 0 || gif_->SHeight <= 0) return false;
    int last = std::clamp(currIndex_, 0, frameCount() - 1);
    int drawn = lastDrawnIndex_;
    if (drawn >= 0 && drawn == last) return true;
    changed_ = {};
    int start = 0;
    if (drawn >= 0 && bitmap->isValid() && bitmap->width() == gif_->SWidth &&
        bitmap->height() == gif_->SHeight) {
        start = drawn < last ? drawn + 1 : 0;  // from 0 again when the animation wrapped
    } else {
        bitmap->setSize(gif_->SWidth, gif_->SHeight);
        bitmap->allocateBitmap();
        backup_.setSize(gif_->SWidth, gif_->SHeight);
        backup_.allocateBitmap();
        sinceFirst_ = {0, 0, gif_->SWidth, gif_->SHeight};
        firstKept_ = false;
    }
    drawPass(bitmap, start, last);
    lastDrawnIndex_ = last;
    return true;
}

void GIFMovie::drawPass(Bitmap* target, int start, int last) {
    for (int i = start; i <= last; ++i) {
        const Frame& frame = frames_[size_t(i)];
        if (i == 0 && firstKept_) {
            // Starting again: only what the later frames changed differs from the first
            // frame's picture, so only that is put back.
            const Area& a = sinceFirst_;
            for (int y = a.y; y < a.y + a.height; ++y) std::copy_n(first_.getAddr(a.x, y), a.width, target->getAddr(a.x, y));
            touch(a);
            sinceFirst_ = {};
            continue;
        }
        if (i == 0) {
            paintColor_ = paintingColor();
            target->eraseColor(Bitmap::unpack(paintColor_));
            backup_.eraseColor(Bitmap::unpack(paintColor_));
            // Starting again gives the same picture of the first frame as last time, so only
            // what the later frames changed differs from what was shown.
            touch(sinceFirst_);
            sinceFirst_ = {};
        } else {
            disposeBefore(target, i);
        }
        // A frame cleared before the pass ends is never seen.
        const bool keepFirst = i == 0 && restartable_;
        if (i == last || !clearedAfter(frame.info.disposal)) {
            drawFrame(target, frame);
            if (i > 0) touch(frame.box);
            if (keepFirst) {
                first_.copyFrom(*target);
                firstKept_ = true;
            }
        }
    }
}

void GIFMovie::touch(const Area& area) {
    if (isEmpty(area)) return;
    for (Area* a : {&changed_, &sinceFirst_}) {
        if (isEmpty(*a)) {
            *a = area;
            continue;
        }
        const int x1 = std::max(a->x + a->width, area.x + area.width);
        const int y1 = std::max(a->y + a->height, area.y + area.height);
        a->x = std::min(a->x, area.x);
        a->y = std::min(a->y, area.y);
        a->width = x1 - a->x;
        a->height = y1 - a->y;
    }
}

uint32_t GIFMovie::paintingColor() const {
    const ColorMapObject* global = gif_->SColorMap;
    int background = gif_->SBackGroundColor;
    // A first frame without a transparent index gets the background colour, if that index lies
    // within the global table; index 5 with 4 colours falls through to transparent black.
    if (frames_[0].info.transparent < 0 && global && background >= 0 &&
        background < global->ColorCount) {
        const GifColorType& c = global->Colors[background];
        return Bitmap::pack({c.Red, c.Green, c.Blue, 255});
    }
    return Bitmap::pack({0, 0, 0, 0});
}

void GIFMovie::disposeBefore(Bitmap* target, int i) {
    const Frame& prev = frames_[size_t(i) - 1];
    const Frame& cur = frames_[size_t(i)];
    // Left undone, the frame before would show wherever this one leaves a pixel as it was.
    if (clearedAfter(prev.info.disposal) && (!cur.paintsAll || !covers(cur.box, prev.box))) {
        if (prev.info.disposal == DISPOSE_BACKGROUND) {
            fill(target, prev.box, paintColor_);
            touch(prev.box);
        } else {
            target->swap(&backup_);
            touch({0, 0, target->width(), target->height()});
        }
    }
    if (cur.info.disposal == DISPOSE_PREVIOUS) backup_.copyFrom(*target);
}

void GIFMovie::drawFrame(Bitmap* target, const Frame& frame) const {
    const GifImageDesc& d = frame.image->ImageDesc;
    const ColorMapObject* map = usableMap(d, gif_->SColorMap);
    if (!map) return;
    // Opaque colours are never 0, so 0 marks indexes that leave the pixel as it is: the
    // transparent one and any beyond the table.
    uint32_t palette[256] = {};
    for (int c = 0; c < map->ColorCount; ++c)
        palette[c] = Bitmap::pack({map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue, 255});
    if (frame.info.transparent >= 0) palette[frame.info.transparent] = 0;

    const Area& b = frame.box;
    for (int y = b.y; y < b.y + b.height; ++y) {
        if (frame.rows && !(*frame.rows)[size_t(y - d.Top)]) continue;  // never arrived
        const GifByteType* src = frame.image->RasterBits + int64_t(y - d.Top) * d.Width + (b.x - d.Left);
        uint32_t* dst = target->getAddr(b.x, y);
        for (int x = 0; x < b.width; ++x) {
            uint32_t color = palette[src[x]];
            if (color) dst[x] = color;
        }
    }
}
