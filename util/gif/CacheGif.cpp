#include "util/gif/CacheGif.h"

#include <algorithm>

#include "engine/Runtime.h"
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
    if (!movie.init(file)) return fail(movie.error());
    return initWithMovie(movie);
}

bool CacheGif::initWithMovie(GIFMovie& movie) {
    int64_t pixels = int64_t(movie.width()) * movie.height() * movie.frameCount();
    if (pixels > GifUtils::kMaxCachedPixels)
        return fail("too large to keep every frame (" + std::to_string(pixels) + " pixels)");
    for (int i = 0; i < movie.frameCount(); ++i) {
        GifFrame frame = movie.getGifFrameByIndex(unsigned(i));
        if (frame.m_bm && frame.m_bm->isValid()) addGifSpriteFrame(frame);
    }
    if (m_frames.empty()) return fail("no frame could be drawn");
    setFrame(m_frames.front().m_spriteFrame);
    m_displayed = m_frames.front().m_index;
    if (m_frames.size() >= 2) scheduleGifUpdate();
    return true;
}

void CacheGif::addGifSpriteFrame(const GifFrame& frame) {
    if (frame.m_index == -1) return;
    bool known = std::any_of(m_frames.begin(), m_frames.end(),
                             [&](const GifSprieFrame& f) { return f.m_index == frame.m_index; });
    if (known) return;
    const std::string name = getGifFrameName(frame.m_index);
    engine::SpriteFramePtr spriteFrame = engine::spriteFrames().find(name);
    if (!spriteFrame) {
        engine::TexturePtr texture = createTexture(frame.m_bm, frame.m_index, true);
        if (!texture) return;
        spriteFrame = engine::SpriteFrame::whole(texture);
        engine::spriteFrames().add(name, spriteFrame);
    }
    GifSprieFrame record;
    record.m_duration = frame.m_duration;
    record.m_index = frame.m_index;
    record.setSpriteFrame(spriteFrame);
    m_frames.push_back(std::move(record));
    m_duration += frame.m_duration;
}

std::string CacheGif::getGifFrameName(int index) const {
    return m_gif_fullpath + "_" + std::to_string(index);
}

void CacheGif::updateGif(unsigned ms) {
    if (m_frames.empty() || m_duration == 0) return;
    m_elapsed += ms;
    if (m_elapsed > m_duration) m_elapsed -= m_duration;
    // A step longer than a whole loop would otherwise leave the time past the end.
    if (m_elapsed > m_duration) m_elapsed %= m_duration;
    uint64_t sum = 0;
    for (const GifSprieFrame& f : m_frames) {
        sum += f.m_duration;
        if (sum < m_elapsed) continue;
        if (f.m_index != m_displayed) {
            setFrame(f.m_spriteFrame);
            m_displayed = f.m_index;
        }
        return;
    }
}

// A frame is released when no other sprite holds it: its sprite frame is referenced only by
// this sprite, or by this sprite and the sprite-frame cache.
void CacheGif::releaseUnsharedFrames() {
    if (!engine::Runtime::exists()) return;
    for (const GifSprieFrame& f : m_frames) {
        const engine::SpriteFramePtr& frame = f.m_spriteFrame;
        if (!frame) continue;
        long holders = frame.use_count();
        bool onlyHere = holders == 1 ||
                        (holders == 2 && engine::spriteFrames().find(getGifFrameName(f.m_index)) == frame);
        if (!onlyHere || !frame->texture) continue;
        const engine::TexturePtr& texture = frame->texture;
        if (engine::textures().find(texture->name()) == texture) engine::textures().remove(texture->name());
        engine::spriteFrames().removeFramesOf(texture);
    }
    m_frames.clear();
}

std::unique_ptr<CacheGifData> CacheGifData::create(const char* name) {
    return createGif<CacheGifData>(name);
}

bool CacheGifData::init(const char* name) {
    if (!resolveGifName(name)) return false;
    GIFMovieData movie;
    if (!movie.init(m_gif_fullpath.c_str())) return fail(movie.error());
    return initWithMovie(movie);
}
