#pragma once
// Instant GIF sprite: keeps the decoded movie and redraws one texture of its own whenever
// the frame changes.
#include <cstdio>
#include <memory>

#include "util/gif/GifBase.h"

class GIFMovie;

class InstantGif : public GifBase {
public:
    InstantGif();
    /// Deletes the movie and removes this sprite's texture from the texture cache.
    ~InstantGif() override;

    static std::unique_ptr<InstantGif> create(const char* path);
    /// Opens `path` for binary reading and initialises from it.
    bool init(const char* path);
    /// Decodes the whole file (closing it) and shows frame 0; false if it is not a usable GIF.
    bool init(FILE* file, const char* path);

    /// "%s_instant_%u": the GIF name and this sprite's instance number, for every frame.
    std::string getGifFrameName(int index) const override;
    void updateGif(unsigned ms) override;

    unsigned instanceNumber() const { return instance_; }

protected:
    /// Numbers this instance from `counter` (each class keeps its own).
    explicit InstantGif(unsigned& counter);
    /// Keeps a decoded movie and shows its frame at time 0.
    bool initWithMovie(std::unique_ptr<GIFMovie> movie);

private:
    std::unique_ptr<GIFMovie> movie_;
    unsigned instance_;
    static unsigned s_instances;
};

/// The same, reading the file through the engine's file services.
class InstantGifData : public InstantGif {
public:
    InstantGifData();
    /// Constructs and initialises; null when initialisation fails.
    static std::unique_ptr<InstantGifData> create(const char* name);
    /// `name` must end in ".gif"; it is resolved to a full path, which names the texture.
    bool init(const char* name);

private:
    static unsigned s_instances;
};
