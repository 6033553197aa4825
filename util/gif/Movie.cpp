/*
 * Maps a running time to a frame and draws only when asked: setTime marks a redraw as due, and
 * bitmap() carries it out.
 */
#include "util/gif/Movie.h"

const Movie::Info& Movie::info() {
    // A failure is stored as duration 0, so onGetInfo is not tried again.
    if (info_.duration == -1 && !onGetInfo(&info_)) info_ = Info{0, 0, 0, false};
    return info_;
}

int64_t Movie::duration() { return info().duration; }
int Movie::width() { return info().width; }
int Movie::height() { return info().height; }
bool Movie::isOpaque() { return info().isOpaque; }

bool Movie::setTime(uint64_t ms) {
    // With a duration of 1000, 1000 stays 1000, 1001 becomes 1 and 2500 becomes 500.
    uint64_t total = uint64_t(duration() > 0 ? duration() : 0);
    // An empty movie has no length to wrap around; it stays at 0.
    uint64_t t = ms <= total ? ms : total > 0 ? ms % total : 0;
    if (currTime_ >= 0 && t == uint64_t(currTime_)) return false;
    currTime_ = int64_t(t);
    bool changed = onSetTime(t);
    if (changed) needsRedraw_ = true;
    return changed;
}

bool Movie::appendTime(uint64_t ms) {
    uint64_t now = currTime_ < 0 ? 0 : uint64_t(currTime_);
    return setTime(now + ms);
}

const Bitmap* Movie::bitmap() {
    if (currTime_ < 0) setTime(0);
    if (needsRedraw_) {
        // A failed draw leaves needsRedraw_ set, so the next call tries again.
        if (!onGetBitmap(&bitmap_)) return nullptr;
        needsRedraw_ = false;
    }
    return &bitmap_;
}
