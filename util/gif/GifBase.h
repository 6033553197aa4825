#pragma once
// A sprite that plays a GIF file. Subclasses decide how frames become textures (all at once
// and shared, or one texture redrawn) and how the file is read.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/Texture.h"

class Bitmap;

class GifBase : public engine::Sprite {
public:
    /// The path given to the plain classes, or the resolved full path of the data variants.
    const std::string& gifName() const { return gifFullPath_; }
    /// Why the last init failed, in words ("" when it did not).
    const std::string& failure() const { return failure_; }

    /// Cache name of frame `index`; the file name itself here.
    virtual std::string getGifFrameName(int index) const;
    /// Advances playback by `ms` milliseconds.
    virtual void updateGif(unsigned ms) = 0;
    /// The texture under getGifFrameName(index): the cached one when `useCache` and present,
    /// else a new one from the bitmap, replacing any under that name. Null without a valid
    /// bitmap or for index -1.
    virtual engine::TexturePtr createTexture(const Bitmap* bitmap, int index, bool useCache);

protected:
    GifBase();

    /// Calls updateGif each frame with the frame time in whole ms; steps over 1 s are dropped.
    void scheduleGifUpdate();
    /// Logs why the file is not shown and keeps it for failure(); returns false for `init`
    /// to pass on.
    bool fail(const std::string& why) const;
    /// Logs what is wrong with a damaged file that is shown anyway ("" for an intact one).
    void noteDamage(const std::string& note) const;
    /// Stores `path` as the GIF name and opens it for binary reading; null (logged) on failure.
    FILE* openGif(const char* path);
    /// Stores `path` and checks the file's signature; a file that is not a GIF is closed (logged).
    bool acceptGifFile(FILE* file, const char* path);
    /// The data variants' name check: `name` must end in ".gif"; its resolved full path
    /// becomes the GIF name. False (logged) otherwise.
    bool resolveGifName(const char* name);

    /// Makes and initialises a sprite; null when init fails.
    template <class T>
    static std::unique_ptr<T> createGif(const char* name) {
        auto sprite = std::make_unique<T>();
        if (!sprite->init(name)) return nullptr;
        return sprite;
    }

    std::string gifFullPath_;
    /// The caches of the run the sprite is made in. Its frames live there, and it takes them
    /// out when it goes, which is before its run's services go (scenes are destroyed first).
    engine::TextureCache& textures_;
    engine::SpriteFrameCache& spriteFrames_;

private:
    mutable std::string failure_;
};
