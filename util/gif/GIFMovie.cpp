/*
 * Decodes a GIF into memory and builds the picture of a requested frame by drawing the frames
 * before it in order, since a GIF frame may hold only a patch of the screen. decode must succeed
 * first; then onSetTime or getGifFrameByIndex sets currIndex_, and onGetBitmap has drawPass
 * continue from lastDrawnIndex_ or start again at frame 0. Between frames disposeBefore undoes the
 * previous one where its disposal asks for it. touch records what changed, both for the caller and
 * for a cheap restart from first_.
 */
#include "util/gif/GIFMovie.h"

#include <algorithm>

namespace {

int readFromFile(GifFileType* gif, GifByteType* dst, int n) {
    return int(std::fread(dst, 1, size_t(n), static_cast<FILE*>(gif->UserData)));
}

struct Box {
    int x0, y0, x1, y1;  // half-open
};

Box boxOf(const GifImageDesc& d) { return {d.Left, d.Top, d.Left + d.Width, d.Top + d.Height}; }

// A box wholly outside comes back with its edges crossed, such as x0 = 50 and x1 = 40 on a 40
// pixel wide bitmap; callers check x0 >= x1, and crossed rows make their loops run zero times.
Box clip(Box b, const Bitmap& bitmap) {
    return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, bitmap.width()),
            std::min(b.y1, bitmap.height())};
}

bool covers(const Box& outer, const Box& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

GIFMovie::Area clippedTo(GIFMovie::Area a, const Bitmap& bitmap) {
    // The far edges are taken before x and y move: x = -5 with width 20 ends at 15, so the clipped
    // width is 15, not 20.
    const int x1 = std::min(a.x + a.width, bitmap.width()), y1 = std::min(a.y + a.height, bitmap.height());
    a.x = std::max(a.x, 0);
    a.y = std::max(a.y, 0);
    a.width = std::max(x1 - a.x, 0);
    a.height = std::max(y1 - a.y, 0);
    return a;
}

bool clearedAfter(int disposal) { return disposal == DISPOSE_BACKGROUND || disposal == DISPOSE_PREVIOUS; }

void fill(Bitmap* target, Box b, uint32_t color) {
    b = clip(b, *target);
    if (b.x0 >= b.x1) return;
    for (int y = b.y0; y < b.y1; ++y) std::fill_n(target->getAddr(b.x0, y), b.x1 - b.x0, color);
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
        // The image and row pointers refer into gif_ and damage_, so frames_ is valid only until
        // these are decoded anew. The damaged image is matched by its number in the file, as
        // skipped images can make the indexes in frames_ differ.
        frames_.push_back({&image, frameInfoOf(image), i == damage_.partialImage ? &damage_.rows : nullptr});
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
        // With frame 2 on the bitmap, asking for 5 draws 3 to 5, while asking for 1 draws 0 and 1.
        start = drawn < last ? drawn + 1 : 0;  // from 0 again when the animation wrapped
    } else {
        bitmap->setSize(gif_->SWidth, gif_->SHeight);
        bitmap->allocateBitmap();
        backup_.setSize(gif_->SWidth, gif_->SHeight);
        backup_.allocateBitmap();
        // The new buffers are uninitialised, so the whole screen counts as changed and the kept
        // first picture, which is put back only in part, cannot be used.
        sinceFirst_ = {0, 0, gif_->SWidth, gif_->SHeight};
        firstKept_ = false;
    }
    drawPass(bitmap, start, last);
    changed_ = clippedTo(changed_, *bitmap);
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
            touch(a.x, a.y, a.x + a.width, a.y + a.height);
            // Cleared only after touch has carried the area over into changed_.
            sinceFirst_ = {};
            continue;
        }
        if (i == 0) {
            paintColor_ = paintingColor();
            target->eraseColor(Bitmap::unpack(paintColor_));
            // A first frame that restores the previous picture goes back to this plain background.
            backup_.eraseColor(Bitmap::unpack(paintColor_));
            // Starting again gives the same picture of the first frame as last time, so only
            // what the later frames changed differs from what was shown.
            touch(sinceFirst_.x, sinceFirst_.y, sinceFirst_.x + sinceFirst_.width, sinceFirst_.y + sinceFirst_.height);
            sinceFirst_ = {};
        } else {
            disposeBefore(target, i);
        }
        // A frame cleared before the pass ends is never seen.
        const bool keepFirst = i == 0 && restartable_;
        if (i == last || !clearedAfter(frame.info.disposal)) {
            drawFrame(target, frame);
            if (i > 0) touch(frame.image->ImageDesc.Left, frame.image->ImageDesc.Top,
                             frame.image->ImageDesc.Left + frame.image->ImageDesc.Width,
                             frame.image->ImageDesc.Top + frame.image->ImageDesc.Height);
            if (keepFirst) {
                first_.copyFrom(*target);
                firstKept_ = true;
            }
        }
    }
}

void GIFMovie::touch(int x0, int y0, int x1, int y1) {
    // Both areas grow to a bounding box: 0,0 to 10,10 joined with 20,5 to 30,15 gives 0,0 to
    // 30,15, including pixels between that did not change.
    for (Area* a : {&changed_, &sinceFirst_}) {
        if (x0 >= x1 || y0 >= y1) return;
        if (a->width <= 0 || a->height <= 0) {
            *a = {x0, y0, x1 - x0, y1 - y0};
            continue;
        }
        const int ax1 = std::max(a->x + a->width, x1), ay1 = std::max(a->y + a->height, y1);
        a->x = std::min(a->x, x0);
        a->y = std::min(a->y, y0);
        a->width = ax1 - a->x;
        a->height = ay1 - a->y;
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
    Box prevBox = boxOf(prev.image->ImageDesc);
    if (clearedAfter(prev.info.disposal) &&
        (cur.info.transparent >= 0 || !covers(boxOf(cur.image->ImageDesc), prevBox))) {
        if (prev.info.disposal == DISPOSE_BACKGROUND) {
            fill(target, prevBox, paintColor_);
            touch(prevBox.x0, prevBox.y0, prevBox.x1, prevBox.y1);
        } else {
            // Swapping restores the picture without copying pixels. The discarded one left in
            // backup_ is not read again, as a later frame that restores the previous picture first
            // overwrites it.
            target->swap(&backup_);
            touch(0, 0, target->width(), target->height());
        }
    }
    // Taken after the previous frame's disposal and before this frame is drawn, so that the swap
    // for the next frame brings back what lay underneath.
    if (cur.info.disposal == DISPOSE_PREVIOUS) backup_.copyFrom(*target);
}

void GIFMovie::drawFrame(Bitmap* target, const Frame& frame) const {
    const GifImageDesc& d = frame.image->ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif_->SColorMap;
    if (!map || !map->Colors || map->BitsPerPixel < 1 || map->BitsPerPixel > 8 ||
        map->ColorCount != (1 << map->BitsPerPixel))
        return;
    // Opaque colours are never 0, so 0 marks indexes that leave the pixel as it is: the
    // transparent one and any beyond the table.
    uint32_t palette[256] = {};
    for (int c = 0; c < map->ColorCount; ++c)
        palette[c] = Bitmap::pack({map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue, 255});
    if (frame.info.transparent >= 0) palette[frame.info.transparent] = 0;

    Box b = clip(boxOf(d), *target);
    if (b.x0 >= b.x1) return;
    for (int y = b.y0; y < b.y1; ++y) {
        if (frame.rows && !(*frame.rows)[size_t(y - d.Top)]) continue;  // never arrived
        // Raster rows count from the frame's own top: screen row 7 of a frame with Top 5 and Width
        // 20 starts at byte 40.
        const GifByteType* src = frame.image->RasterBits + int64_t(y - d.Top) * d.Width + (b.x0 - d.Left);
        uint32_t* dst = target->getAddr(b.x0, y);
        for (int x = 0, n = b.x1 - b.x0; x < n; ++x) {
            uint32_t color = palette[src[x]];
            if (color) dst[x] = color;
        }
    }
}
