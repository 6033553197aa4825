/*
 * Gives the GIF sprites their shared steps: opening or resolving the file, turning a bitmap into a
 * named texture, the timed update and failure reports. The opening steps set gifFullPath_ before
 * they can fail, since both the warnings and the texture names are built from it.
 */
#include "util/gif/GifBase.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "util/gif/Bitmap.h"
#include "util/gif/GifUtils.h"

GifBase::GifBase() : textures_(engine::textures()), spriteFrames_(engine::spriteFrames()) {}

std::string GifBase::getGifFrameName(int) const { return gifFullPath_; }

engine::TexturePtr GifBase::createTexture(const Bitmap* bitmap, int index, bool useCache) {
    const std::string name = getGifFrameName(index);
    // A cached texture is returned before the bitmap is looked at, so the bitmap may be null then.
    if (useCache)
        if (engine::TexturePtr cached = textures_.find(name)) return cached;
    if (!bitmap || !bitmap->isValid() || index == -1) return nullptr;
    textures_.remove(name);
    return textures_.add(name, bitmap->width(), bitmap->height(), bitmap->rgbaBytes());
}

void GifBase::scheduleGifUpdate() {
    scheduleUpdate([this](float dt) {
        // Steps over a second are dropped, so after a long pause the animation goes on from where
        // it was instead of jumping.
        if (dt > 1.0f) return;
        // dt is a float near a whole number of ms (0.025 is not exact in binary).
        updateGif(unsigned(double(dt) * 1000.0 + 1e-3));
    });
}

bool GifBase::fail(const std::string& why) const {
    failure_ = why;
    engine::logWarning("GIF \"" + gifFullPath_ + "\" not shown: " + why);
    return false;
}

void GifBase::noteDamage(const std::string& note) const {
    if (!note.empty()) engine::logWarning("GIF \"" + gifFullPath_ + "\" is damaged: " + note);
}

FILE* GifBase::openGif(const char* path) {
    gifFullPath_ = path ? path : "";
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) fail("cannot open the file");
    return file;
}

bool GifBase::acceptGifFile(FILE* file, const char* path) {
    gifFullPath_ = path ? path : "";
    // An accepted file stays open for the decoder; a rejected one is closed.
    if (GifUtils::isGifFile(file)) return true;
    if (file) std::fclose(file);
    return fail("not a GIF file");
}

bool GifBase::resolveGifName(const char* name) {
    gifFullPath_ = name ? name : "";
    if (!GifUtils::hasGifExtension(name)) return fail("the name does not end in .gif");
    std::string full = engine::files().fullPath(name);
    if (full.empty()) return fail("no such file");
    gifFullPath_ = full;
    return true;
}
