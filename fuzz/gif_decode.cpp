// libFuzzer target: arbitrary bytes through the GIF decoder and the frame compositor.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "util/gif/GIFMovie.h"
#include "util/gif/GifUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GifUtils::hasGifSignature(data, size);
    if (size == 0) return 0;
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
    GIFMovie movie;
    if (!movie.init(file)) return 0;

    // Composite frame by frame, as a cached sprite does, within a bounded amount of work: a
    // large screen with many frames is legal but only slows the fuzzer down.
    const int64_t area = int64_t(movie.width()) * movie.height();
    const int frames = movie.frameCount();
    const int64_t budget = int64_t(1) << 24;
    const int drawn = area > 0 ? int(std::min<int64_t>(frames, std::max<int64_t>(1, budget / area))) : frames;
    for (int i = 0; i < drawn; ++i) movie.getGifFrameByIndex(unsigned(i));
    movie.getGifFrameByIndex(unsigned(frames));  // out of range
    if (drawn == frames) {
        // Wrap around and play on the timeline, as an instant sprite does.
        if (frames > 1) movie.getGifFrameByIndex(unsigned(frames / 2));
        for (int64_t t = 0, step = std::max<int64_t>(1, movie.duration() / 7); t <= movie.duration() * 2; t += step) {
            movie.setTime(uint64_t(t));
            movie.bitmap();
        }
    }
    return 0;
}
