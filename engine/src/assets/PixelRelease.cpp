#include "assets/PixelRelease.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>

#include "jobs/WaitQueue.h"
#endif

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
void startPixelRelease() {}
void releasePixels(std::vector<uint8_t>&& pixels) { std::vector<uint8_t>().swap(pixels); }
#else
namespace {
// Below this a buffer comes from the heap and freeing it costs next to nothing.
constexpr size_t kReleaseLaterBytes = size_t(256) << 10;

// One thread for the whole process, never stopped: textures die until the very end, and the
// queue must outlive them, so it is never destroyed.
WaitQueue<std::vector<uint8_t>>& releaseQueue() {
    static auto* queue = [] {
        auto* q = new WaitQueue<std::vector<uint8_t>>;
        std::thread([q] {
            while (q->pop()) {
            }
        }).detach();
        return q;
    }();
    return *queue;
}
}  // namespace

void startPixelRelease() { releaseQueue(); }

void releasePixels(std::vector<uint8_t>&& pixels) {
    if (pixels.capacity() < kReleaseLaterBytes) {
        std::vector<uint8_t>().swap(pixels);
        return;
    }
    releaseQueue().push(std::move(pixels));
}
#endif

}  // namespace engine
