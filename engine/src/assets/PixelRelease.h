#pragma once
// Large pixel buffers live in their own mappings (see AssetTextureCache), and unmapping one
// takes the main thread 0.2-0.9 ms. They are handed to a thread of their own to be freed.
#include <cstdint>
#include <vector>

namespace engine {

/// Starts the release thread. Called at start-up: made in a frame, a thread can wait there for
/// a library that another thread is loading (the loader holds the lock thread creation takes).
void startPixelRelease();
/// Frees `pixels` now when small, else on the release thread.
void releasePixels(std::vector<uint8_t>&& pixels);

}  // namespace engine
