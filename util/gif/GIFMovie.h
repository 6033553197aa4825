#pragma once
// A GIF file as a Movie: decoded at once with giflib, then composited frame by frame following
// the GIF89a transparency and disposal rules.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "util/gif/GifFrame.h"
#include "util/gif/GifReader.h"
#include "util/gif/Movie.h"

class GIFMovie : public Movie {
public:
    GIFMovie() = default;
    ~GIFMovie() override = default;

    /// Opens `path` for binary reading and decodes it.
    bool init(const char* path);
    /// Decodes the whole file and closes it. False on a giflib failure or a file beyond the
    /// limits of GifUtils (see error()).
    bool init(FILE* file);

    /// Makes frame i current and composites it; no bitmap and index -1 for i out of range.
    GifFrame getGifFrameByIndex(unsigned i);
    int frameCount() const { return int(frames_.size()); }
    /// Why the last init failed.
    const std::string& error() const { return error_; }
    /// The part of the bitmap the last draw changed (x, y from the top left); the whole
    /// bitmap after it was made afresh, empty when nothing was drawn.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    const Area& changedArea() const { return changed_; }
    /// What was wrong with a damaged file that is still shown (in words); "" when intact.
    const std::string& damage() const { return damage_.note; }

protected:
    /// Decodes through a giflib read callback over `source`.
    bool decode(void* source, InputFunc read);

    bool onGetInfo(Info* info) override;
    bool onSetTime(uint64_t ms) override;
    bool onGetBitmap(Bitmap* bitmap) override;

    std::string error_;

private:
    struct Frame {
        const SavedImage* image;
        GifFrameInfo info;
        const std::vector<bool>* rows;  // which rows arrived, for a frame cut short; else null
        // The frame's rectangle clipped to the screen: all it draws, clears and changes. The
        // descriptor's own rectangle only indexes the raster.
        Area box;
        bool paintsAll;  // sets every pixel of its box
    };

    void drawPass(Bitmap* target, int start, int last);
    void touch(const Area& area);
    void disposeBefore(Bitmap* target, int i);
    void drawFrame(Bitmap* target, const Frame& frame) const;
    uint32_t paintingColor() const;

    GifFilePtr gif_;
    GifDamage damage_;
    std::vector<Frame> frames_;
    Bitmap backup_;
    int currIndex_ = -1;
    int lastDrawnIndex_ = -1;
    Area changed_;
    Area sinceFirst_;         // what frames after the first changed since it was last drawn
    bool restartable_ = false;  // no frame restores the previous picture
    Bitmap first_;              // the picture after the first frame, to start again from
    bool firstKept_ = false;
    uint32_t paintColor_ = 0;  // transparent black unless the first frame is opaque
};
