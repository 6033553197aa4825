// libFuzzer target: arbitrary bytes as a GIF file, played the ways the two sprites play one. The
// cached sprite composites every frame in order; the instant sprite follows the clock round
// after round, starting again from the first frame, and copies only what changed into its
// texture. What either shows must be the picture a movie that never played draws for that frame.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Texture.h"
#include "engine/backend/Headless.h"
#include "util/gif/CacheGif.h"
#include "util/gif/GIFMovie.h"
#include "util/gif/GifUtils.h"
#include "util/gif/InstantGif.h"

namespace {

// Made once and never destroyed: the engine's own statics may be gone by the time a static
// runtime would be torn down at exit.
engine::Runtime& runtime() {
    static engine::Runtime* rt = [] {
        engine::RuntimeConfig c;
        c.assetsDir = "/tmp/playroom-fuzz-gif/";
        c.dataDir = "/tmp/playroom-fuzz-gif/data";
        return new engine::Runtime(c, engine::makeHeadlessBackend());
    }();
    return *rt;
}

void require(bool ok) {
    if (!ok) __builtin_trap();
}

struct Input {
    const uint8_t* data;
    size_t size;

    FILE* open() const { return fmemopen(const_cast<uint8_t*>(data), size, "rb"); }
    std::unique_ptr<GIFMovie> movie() const {
        auto movie = std::make_unique<GIFMovie>();
        FILE* file = open();
        if (!file || !movie->init(file)) return nullptr;
        return movie;
    }
    // What a movie that never played shows at `ms`, or at frame `index`.
    std::vector<uint8_t> freshAt(uint64_t ms) const {
        auto fresh = movie();
        fresh->setTime(ms);
        const Bitmap* bitmap = fresh->bitmap();
        return bitmap ? bitmap->rgbaBytes() : std::vector<uint8_t>{};
    }
    std::vector<uint8_t> freshFrame(unsigned index) const {
        auto fresh = movie();
        const Bitmap* bitmap = fresh->getGifFrameByIndex(index).bm;
        return bitmap ? bitmap->rgbaBytes() : std::vector<uint8_t>{};
    }
};

void playCached(const Input& in) {
    CacheGif cached;
    if (!cached.init(in.open(), "fuzz.gif")) return;
    for (int step = 0; step < 5; ++step) cached.updateGif(unsigned(cached.totalDuration() / 3 + 1));
    const GifSprieFrame& last = cached.frames().back();
    require(last.spriteFrame->texture->pixels() == in.freshFrame(unsigned(last.index)));
}

void playInstant(const Input& in) {
    InstantGif instant;
    if (!instant.init(in.open(), "fuzz.gif")) return;
    auto reference = in.movie();  // follows the same clock
    reference->setTime(0);
    require(instant.texture()->pixels() == reference->bitmap()->rgbaBytes());
    // Uneven steps, over more than two rounds.
    const unsigned base = unsigned(std::max<int64_t>(1, reference->duration() / 6));
    for (unsigned step : {base, base / 2 + 1, 25u, base, base * 2 + 7, 1u, base, base / 3 + 1, base, base, base, 50u}) {
        instant.updateGif(step);
        reference->appendTime(step);
        const std::vector<uint8_t> shown = reference->bitmap()->rgbaBytes();
        require(instant.texture()->pixels() == shown);
        require(shown == in.freshAt(uint64_t(reference->getTime())));
    }
}

// A file too large to play as sprites within a fuzzer's budget: composited frame by frame, within
// a bounded amount of work, then on the timeline.
void playMovie(GIFMovie& movie) {
    const int64_t area = int64_t(movie.width()) * movie.height();
    const int frames = movie.frameCount();
    const int64_t budget = int64_t(1) << 24;
    const int drawn = area > 0 ? int(std::min<int64_t>(frames, std::max<int64_t>(1, budget / area))) : frames;
    for (int i = 0; i < drawn; ++i) movie.getGifFrameByIndex(unsigned(i));
    movie.getGifFrameByIndex(unsigned(frames));  // out of range
    if (drawn < frames) return;
    if (frames > 1) movie.getGifFrameByIndex(unsigned(frames / 2));
    for (int64_t t = 0, step = std::max<int64_t>(1, movie.duration() / 7); t <= movie.duration() * 2; t += step) {
        movie.setTime(uint64_t(t));
        movie.bitmap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runtime();
    GifUtils::hasGifSignature(data, size);
    if (size == 0) return 0;
    const Input in{data, size};
    auto movie = in.movie();
    if (!movie) return 0;
    const int64_t pixels = int64_t(movie->width()) * movie->height() * movie->frameCount();
    if (pixels > int64_t(1) << 20) {
        playMovie(*movie);
        return 0;
    }
    playCached(in);
    playInstant(in);
    return 0;
}
