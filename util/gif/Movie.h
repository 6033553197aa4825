#pragma once
// A timeline over a composited bitmap: subclasses say how long the movie is, which frame a
// time shows, and how to draw it.
#include <cstdint>

#include "util/gif/Bitmap.h"

class Movie {
public:
    struct Info {
        int64_t duration = -1;  ///< ms; -1 until first asked
        int width = 0, height = 0;
        bool isOpaque = false;
    };

    virtual ~Movie() = default;

    /// Read the info, filling it on first use (all zero when that fails).
    int64_t duration();
    int width();
    int height();
    bool isOpaque();

    /// Sets the time (taken modulo the duration beyond it). False when the time is unchanged
    /// or the frame to show stayed the same; true when a redraw is now due.
    bool setTime(uint64_t ms);
    bool appendTime(uint64_t ms);
    /// ms, -1 until set.
    int64_t getTime() const { return currTime_; }

    /// The composited bitmap, redrawn only when needed; null when drawing fails. Sets time 0
    /// first if no time was set.
    const Bitmap* bitmap();

protected:
    virtual bool onGetInfo(Info* info) = 0;
    /// Picks the frame for `ms`; true when it differs from the last drawn one.
    virtual bool onSetTime(uint64_t ms) = 0;
    virtual bool onGetBitmap(Bitmap* bitmap) = 0;

    /// Forgets the time, so the next setTime or bitmap() picks the frame again.
    void forgetTime() { currTime_ = -1; }

    Bitmap bitmap_;

private:
    const Info& info();

    Info info_;
    int64_t currTime_ = -1;
    bool needsRedraw_ = true;
};
