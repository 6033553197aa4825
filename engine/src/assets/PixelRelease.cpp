#include "assets/PixelRelease.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
void releasePixels(std::vector<uint8_t>&& pixels) { std::vector<uint8_t>().swap(pixels); }
#else
namespace {
// Below this a buffer comes from the heap and freeing it costs next to nothing.
constexpr size_t kReleaseLaterBytes = size_t(256) << 10;

// One thread for the whole process, never stopped: textures die until the very end, and the
// queue must outlive them, so it is never destroyed.
struct Releaser {
    std::mutex mutex;
    std::condition_variable work;
    std::deque<std::vector<uint8_t>> queue;

    Releaser() {
        std::thread([this] {
            for (;;) {
                std::vector<uint8_t> pixels;
                {
                    std::unique_lock lock(mutex);
                    work.wait(lock, [this] { return !queue.empty(); });
                    pixels = std::move(queue.front());
                    queue.pop_front();
                }
            }
        }).detach();
    }
};
}  // namespace

void releasePixels(std::vector<uint8_t>&& pixels) {
    if (pixels.capacity() < kReleaseLaterBytes) {
        std::vector<uint8_t>().swap(pixels);
        return;
    }
    static Releaser* releaser = new Releaser;
    {
        std::lock_guard lock(releaser->mutex);
        releaser->queue.push_back(std::move(pixels));
    }
    releaser->work.notify_one();
}
#endif

}  // namespace engine
