/*
 * Shows a GIF through one texture of its own that is repainted as time passes. Each init opens or
 * resolves the file, decodes it into a movie and ends in initWithMovie, which makes the texture
 * from frame 0. From then on updateGif moves the movie's time and copies the changed pixels into
 * that texture. The frame name ignores the index, so the cache entry made at the start is also the
 * one the destructor looks up.
 */
#include "util/gif/InstantGif.h"

#include "util/gif/GIFMovie.h"
#include "util/gif/GIFMovieData.h"
#include "util/gif/GifUtils.h"

unsigned InstantGif::s_instances = 0;
unsigned InstantGifData::s_instances = 0;

InstantGif::InstantGif() : InstantGif(s_instances) {}

InstantGif::InstantGif(unsigned& counter) : instance_(GifUtils::nextInstanceNumber(counter)) {}

InstantGif::~InstantGif() {
    if (!texture()) return;
    // Only our own texture: another sprite may have taken the name since.
    const std::string name = getGifFrameName(0);
    if (textures_.find(name) == texture()) textures_.remove(name);
}

std::unique_ptr<InstantGif> InstantGif::create(const char* path) { return createGif<InstantGif>(path); }

bool InstantGif::init(const char* path) {
    FILE* file = openGif(path);
    return file && init(file, path);
}

bool InstantGif::init(FILE* file, const char* path) {
    if (!acceptGifFile(file, path)) return false;
    auto movie = std::make_unique<GIFMovie>();
    if (!movie->init(file)) return fail(movie->error());
    return initWithMovie(std::move(movie));
}

bool InstantGif::initWithMovie(std::unique_ptr<GIFMovie> movie) {
    if (movie->frameCount() == 0) return fail("no frame");
    noteDamage(movie->damage());
    movie_ = std::move(movie);
    movie_->setTime(0);
    // useCache is false because updateGif overwrites this texture, and a cached one could be on
    // show in another sprite.
    engine::TexturePtr first = createTexture(movie_->bitmap(), 0, false);
    if (!first) {
        // Without a movie, updateGif returns at once.
        movie_.reset();
        return fail("no frame could be drawn");
    }
    setTexture(first);
    // A single frame never changes, so it needs no updates.
    if (movie_->frameCount() >= 2) scheduleGifUpdate();
    return true;
}

std::string InstantGif::getGifFrameName(int) const {
    return gifFullPath_ + "_instant_" + std::to_string(instance_);
}

void InstantGif::updateGif(unsigned ms) {
    // appendTime is false while the same frame still shows, and then no pixels are touched.
    if (!movie_ || !texture() || !movie_->appendTime(ms)) return;
    const Bitmap* frame = movie_->bitmap();
    if (!frame || !frame->isValid()) return;
    // Same texture, new pixels: the cache entry and the sprite both see the new frame. Only
    // the part that changed is copied (and uploaded again by the backend).
    const GIFMovie::Area& a = movie_->changedArea();
    engine::Texture& t = *texture();
    if (t.width() != frame->width() || t.height() != frame->height()) {
        t.setPixels(frame->width(), frame->height(), frame->rgbaBytes());
    } else if (a.width > 0 && a.height > 0) {
        // The source pointer is the area's top-left pixel, but the row step is that of the full
        // frame: 400 bytes for a frame 100 wide, even if the area is 10 wide.
        t.updateRegion(a.x, a.y, a.width, a.height, reinterpret_cast<const uint8_t*>(frame->getAddr(a.x, a.y)),
                       size_t(frame->width()) * 4);
    }
}

// s_instances is this class's own counter here, hiding the base's.
InstantGifData::InstantGifData() : InstantGif(s_instances) {}

std::unique_ptr<InstantGifData> InstantGifData::create(const char* name) {
    return createGif<InstantGifData>(name);
}

bool InstantGifData::init(const char* name) {
    if (!resolveGifName(name)) return false;
    auto movie = std::make_unique<GIFMovieData>();
    if (!movie->init(gifFullPath_.c_str())) return fail(movie->error());
    return initWithMovie(std::move(movie));
}
