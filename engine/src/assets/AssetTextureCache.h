#pragma once
// The texture cache over the asset pack: synchronous loads on the caller's thread, and
// asynchronous loads decoded as background jobs of the backend's workers. Async completions are
// handed out on the main thread in request order, each exactly once, never in the frame that
// asked.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "assets/ImageDecoder.h"
#include "engine/Texture.h"

namespace engine {

class Director;
class EventLog;
class Files;
class Workers;

class AssetTextureCache : public TextureCache {
public:
    /// The workers must stop (ending or dropping every job) before the cache goes.
    AssetTextureCache(const Files& files, Director& director, EventLog& events, Workers& workers);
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
        DecodedImage image;
    };

    void deliverReady();
    TexturePtr adopt(const std::string& name, DecodedImage& image);
    void reportMissing(const std::string& name, const std::string& why);
    void decode(const std::shared_ptr<Request>& r);

    const Files& files_;
    Director& director_;
    EventLog& events_;
    Workers& workers_;
    std::map<std::string, TexturePtr> textures_;
    std::set<std::string> reported_;  // names already logged as missing (main thread)
    std::deque<std::shared_ptr<Request>> inOrder_;  // main thread

    std::mutex mutex_;  // guards each request's decoded flag and image
    int hook_ = 0;
};

}  // namespace engine
