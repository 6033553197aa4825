/*
 * Plays a GIF by swapping sprite frames prepared in advance. A movie that lives only during init
 * composites the frames one after another, addGifSpriteFrame turns them into textures and sprite
 * frames held in the engine's caches, and updateGif later just picks one by elapsed time. The
 * caches are keyed by GIF path and frame index, so gifFullPath_ has to be set before the first
 * frame is added.
 */
#include "util/gif/CacheGif.h"

#include <algorithm>

#include "util/gif/GIFMovie.h"
#include "util/gif/GIFMovieData.h"
#include "util/gif/GifUtils.h"

CacheGif::~CacheGif() { releaseUnsharedFrames(); }

std::unique_ptr<CacheGif> CacheGif::create(const char* path) { return createGif<CacheGif>(path); }

bool CacheGif::init(const char* path) {
    FILE* file = openGif(path);
    return file && init(file, path);
}

bool CacheGif::init(FILE* file, const char* path) {
    if (!acceptGifFile(file, path)) return false;
    GIFMovie movie;
    // The movie closes the file whether or not decoding works, and acceptGifFile closes a rejected
    // one, so nothing is closed here.
    if (!movie.init(file)) return fail(movie.error());
    return initWithMovie(movie);
}

bool CacheGif::initWithMovie(GIFMovie& movie) {
    // Widened first, because the product of the three ints could overflow.
    int64_t pixels = int64_t(movie.width()) * movie.height() * movie.frameCount();
    if (pixels > GifUtils::kMaxCachedPixels)
        return fail("too large to keep every frame (" + std::to_string(pixels) + " pixels)");
    noteDamage(movie.damage());
    for (int i = 0; i < movie.frameCount(); ++i) {
        // The frame points at the movie's one bitmap, which the next call redraws, so its pixels
        // must be copied into a texture before the loop goes on.
        GifFrame frame = movie.getGifFrameByIndex(unsigned(i));
        if (frame.bm && frame.bm->isValid()) addGifSpriteFrame(frame);
    }
    if (frames_.empty()) return fail("no frame could be drawn");
    setFrame(frames_.front().spriteFrame);
    displayed_ = frames_.front().index;
    if (frames_.size() >= 2) scheduleGifUpdate();
    return true;
}

void CacheGif::addGifSpriteFrame(const GifFrame& frame) {
    if (frame.index == -1) return;
    bool known = std::any_of(frames_.begin(), frames_.end(),
                             [&](const GifSprieFrame& f) { return f.index == frame.index; });
    if (known) return;
    const std::string name = getGifFrameName(frame.index);
    engine::SpriteFramePtr spriteFrame = spriteFrames_.find(name);
    if (!spriteFrame) {
        engine::TexturePtr texture = createTexture(frame.bm, frame.index, true);
        if (!texture) return;
        spriteFrame = engine::SpriteFrame::whole(texture);
        spriteFrames_.add(name, spriteFrame);
    }
    GifSprieFrame record;
    record.duration = frame.duration;
    record.index = frame.index;
    record.setSpriteFrame(spriteFrame);
    frames_.push_back(std::move(record));
    duration_ += frame.duration;
}

std::string CacheGif::getGifFrameName(int index) const {
    return gifFullPath_ + "_" + std::to_string(index);
}

void CacheGif::updateGif(unsigned ms) {
    // With a total of 0 the modulo below would divide by zero.
    if (frames_.empty() || duration_ == 0) return;
    elapsed_ += ms;
    if (elapsed_ > duration_) elapsed_ -= duration_;
    // A step longer than a whole loop would otherwise leave the time past the end.
    if (elapsed_ > duration_) elapsed_ %= duration_;
    uint64_t sum = 0;
    for (const GifSprieFrame& f : frames_) {
        sum += f.duration;
        // With frames of 100 and 200 ms, an elapsed 100 still shows the first and 101 the second;
        // 250 plus a step of 100 wraps to 50, back in the first.
        if (sum < elapsed_) continue;
        if (f.index != displayed_) {
            setFrame(f.spriteFrame);
            displayed_ = f.index;
        }
        return;
    }
}

// A frame is released when no other sprite holds it: its sprite frame is referenced only by
// this sprite, or by this sprite and the sprite-frame cache.
void CacheGif::releaseUnsharedFrames() {
    for (const GifSprieFrame& f : frames_) {
        const engine::SpriteFramePtr& frame = f.spriteFrame;
        if (!frame) continue;
        long holders = frame.use_count();
        // Two holders qualify only if the cache entry is this very frame; otherwise the second
        // holder is some other owner.
        bool onlyHere = holders == 1 ||
                        (holders == 2 && spriteFrames_.find(getGifFrameName(f.index)) == frame);
        if (!onlyHere || !frame->texture) continue;
        const engine::TexturePtr& texture = frame->texture;
        if (textures_.find(texture->name()) == texture) textures_.remove(texture->name());
        spriteFrames_.removeFramesOf(texture);
    }
    frames_.clear();
}

std::unique_ptr<CacheGifData> CacheGifData::create(const char* name) {
    return createGif<CacheGifData>(name);
}

bool CacheGifData::init(const char* name) {
    if (!resolveGifName(name)) return false;
    GIFMovieData movie;
    if (!movie.init(gifFullPath_.c_str())) return fail(movie.error());
    return initWithMovie(movie);
}
