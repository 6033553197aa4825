#pragma once
// Cached GIF sprite: every frame is decoded once into a named texture and sprite frame in the
// engine's caches, shared by all cached sprites of the same file; playback swaps frames.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "util/gif/GifBase.h"
#include "util/gif/GifFrame.h"

class GIFMovie;

class CacheGif : public GifBase {
public:
    CacheGif() = default;
    /// Releases the frames no other sprite holds (see releaseUnsharedFrames).
    ~CacheGif() override;

    static std::unique_ptr<CacheGif> create(const char* path);
    /// Opens `path` for binary reading and initialises from it.
    bool init(const char* path);
    /// Decodes the whole file (closing it) and shows frame 0; false if it is not a usable GIF.
    bool init(FILE* file, const char* path);

    /// "%s_%d": the GIF name and the frame index.
    std::string getGifFrameName(int index) const override;
    void updateGif(unsigned ms) override;

    const std::vector<GifSprieFrame>& frames() const { return frames_; }
    uint64_t totalDuration() const { return duration_; }
    int displayedIndex() const { return displayed_; }

protected:
    /// Takes every frame of a decoded movie into the caches and shows the first.
    bool initWithMovie(GIFMovie& movie);
    void addGifSpriteFrame(const GifFrame& frame);

private:
    void releaseUnsharedFrames();

    std::vector<GifSprieFrame> frames_;  // in frame-index order
    uint64_t duration_ = 0;              // ms, sum of the frames'
    uint64_t elapsed_ = 0;               // ms
    int displayed_ = -1;
};

/// The same, reading the file through the engine's file services.
class CacheGifData : public CacheGif {
public:
    static std::unique_ptr<CacheGifData> create(const char* name);
    /// `name` must end in ".gif"; it is resolved to a full path, which names the frames.
    bool init(const char* name);
};
