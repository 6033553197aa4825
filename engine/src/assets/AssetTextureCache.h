#pragma once
// The texture cache over the asset pack. A synchronous load answers at once: a PNG whose
// structure and checksums are sound gets its texture with its size, and its pixels are decoded
// by a background job of the backend's workers or by the first reader of the pixels, whichever
// comes first; so the textures a scene makes in one frame decode in parallel. Any other file is
// decoded on the caller's thread, so a broken one is refused there and then. Asynchronous loads
// decode as background jobs; their completions are handed out on the main thread in request
// order, each exactly once, never in the frame that asked. While the pixels of every picture
// held in the process (labels and pictures made in code too) pass a budget, textures that only
// the cache holds are dropped, least recently loaded first, except those loaded ahead of use
// (asynchronously) or added by hand, which callers find by name later. A file still on its way
// (the page's packages) is decoded once it arrives; its completion keeps its turn meanwhile.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/backend/ImageDecoder.h"
#include "engine/Texture.h"

namespace engine {

class AssetReport;
class Director;
class EventLog;
class Files;
class Workers;

class AssetTextureCache : public TextureCache {
public:
    static constexpr size_t kBudgetBytes = size_t(32) << 20;
    /// The workers must stop (ending or dropping every job) before the cache goes. The decoder
    /// and `heapTrim` (may be empty: it gives back what dropped pictures left in the heap) are
    /// the backend's.
    AssetTextureCache(const Files& files, Director& director, EventLog& events, AssetReport& report,
                      Workers& workers, ImageDecoder& decoder, size_t budgetBytes = kBudgetBytes,
                      std::function<void()> heapTrim = {});
    ~AssetTextureCache() override;

    TexturePtr load(const std::string& name) override;
    TexturePtr find(const std::string& name) const override;
    void loadAsync(const std::string& name, LoadCallback done) override;
    TexturePtr add(const std::string& name, int width, int height, std::vector<uint8_t> rgba) override;
    void remove(const std::string& name) override;
    void clear() override;
    size_t count() const override { return textures_.size(); }

private:
    struct Request {
        std::string name, path;
        LoadCallback done;
        uint64_t frame = 0;   ///< frame of the request; delivered from the next one on
        uint64_t ticket = 0;  ///< background job, 0 when nothing is decoded
        TexturePtr cached;    ///< already in the cache when asked
        bool decoded = false; ///< guarded by mutex_
        bool arriving = false; ///< its file is on its way: decoded once it is in
        DecodedImage image;
    };

    struct Entry {
        TexturePtr texture;
        bool pinned = false;   ///< never dropped for the budget
        uint64_t lastUse = 0;  ///< order of the last load that met it
    };

    void deliverReady();
    TexturePtr decodeLater(const std::string& name, std::string bytes, int width, int height);
    TexturePtr adopt(const std::string& name, DecodedImage& image, bool preloaded);
    void keep(const TexturePtr& texture, bool pinned);
    void trimToBudget(const std::string& keepName);
    void returnFreedMemory(size_t dropped);
    void reportMissing(const std::string& name, const std::string& why);
    void decode(const std::shared_ptr<Request>& r);
    /// Queues the decoding of a request's file, or answers it as missing when there is none.
    void startDecode(const std::shared_ptr<Request>& r);

    const Files& files_;
    Director& director_;
    EventLog& events_;
    AssetReport& report_;
    Workers& workers_;
    ImageDecoder& decoder_;
    const size_t budgetBytes_;
    std::map<std::string, Entry> textures_;
    uint64_t uses_ = 0;
    std::deque<std::shared_ptr<Request>> inOrder_;  // main thread

    std::mutex mutex_;  // guards each request's decoded flag and image
    const std::function<void()> heapTrim_;
    size_t droppedSinceTrim_ = 0;  // pixel bytes dropped since memory was last given back
    // A job giving freed heap memory back is queued or running (shared with the job).
    std::shared_ptr<std::atomic<bool>> trimQueued_ = std::make_shared<std::atomic<bool>>(false);
    int hook_ = 0;
};

}  // namespace engine
