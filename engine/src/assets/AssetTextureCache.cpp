#include "assets/AssetTextureCache.h"

#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/backend/Workers.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {
DecodedImage readAndDecode(const Files& files, const std::string& path) {
    std::string bytes;
    if (path.empty() || !files.readAll(path, bytes)) {
        DecodedImage missing;
        missing.error = "not found";
        return missing;
    }
    return decodeImage(bytes);
}
}  // namespace

AssetTextureCache::AssetTextureCache(const Files& files, Director& director, EventLog& events,
                                     Workers& workers)
    : files_(files), director_(director), events_(events), workers_(workers) {
    initImageDecoder();
    hook_ = director_.addWorkHook([this] { deliverReady(); });
}

AssetTextureCache::~AssetTextureCache() {
    director_.removeWorkHook(hook_);
    // Requests never decoded must not hold the director's clock.
    for (auto& r : inOrder_)
        if (r->ticket) director_.endBackgroundJob(r->ticket);
}

TexturePtr AssetTextureCache::find(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

TexturePtr AssetTextureCache::load(const std::string& name) {
    if (TexturePtr t = find(name)) return t;
    DecodedImage image = readAndDecode(files_, files_.fullPath(name));
    TexturePtr t = adopt(name, image);
    events_.emit("texture", Json{{"name", name}, {"ok", t != nullptr}});
    return t;
}

void AssetTextureCache::loadAsync(const std::string& name, LoadCallback done) {
    auto r = std::make_shared<Request>();
    r->name = name;
    r->done = std::move(done);
    r->frame = director_.frameCount();
    r->cached = find(name);
    r->path = r->cached ? "" : files_.fullPath(name);
    if (r->cached || r->path.empty()) {
        r->decoded = true;  // nothing to decode: answered from the cache, or missing
        if (!r->cached) r->image.error = "not found";
    } else {
        r->ticket = director_.beginBackgroundJob();
        workers_.submit([this, r] { decode(r); });
    }
    inOrder_.push_back(std::move(r));
}

// A background job: on a worker thread, or on the main thread for a backend without threads.
void AssetTextureCache::decode(const std::shared_ptr<Request>& r) {
    DecodedImage image = readAndDecode(files_, r->path);
    {
        std::lock_guard lock(mutex_);
        r->image = std::move(image);
        r->decoded = true;
    }
    director_.endBackgroundJob(r->ticket);
}

void AssetTextureCache::deliverReady() {
    const uint64_t frame = director_.frameCount();
    while (!inOrder_.empty()) {
        std::shared_ptr<Request> r = inOrder_.front();
        if (r->frame >= frame) break;
        {
            std::lock_guard lock(mutex_);
            if (!r->decoded) break;  // desktop: the rest waits for its turn
        }
        inOrder_.pop_front();
        TexturePtr t = r->cached ? r->cached : find(r->name);
        if (!t) t = adopt(r->name, r->image);
        events_.emit("texture", Json{{"name", r->name}, {"ok", t != nullptr}});
        if (r->done) r->done(t);
    }
}

TexturePtr AssetTextureCache::adopt(const std::string& name, DecodedImage& image) {
    if (!image.ok()) {
        reportMissing(name, image.error);
        return nullptr;
    }
    auto t = std::make_shared<Texture>(name, image.width, image.height, std::move(image.rgba));
    textures_[name] = t;
    return t;
}

void AssetTextureCache::reportMissing(const std::string& name, const std::string& why) {
    // A failed load is tried again by every sprite that wants it; the log says it once.
    if (reported_.insert(name).second) logWarning("missing asset " + name + " (" + why + ")");
    events_.emit("missing-asset", Json{{"name", name}});
}

TexturePtr AssetTextureCache::add(const std::string& name, int width, int height,
                                  std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>(name, width, height, std::move(rgba));
    textures_[name] = t;
    return t;
}

void AssetTextureCache::remove(const std::string& name) { textures_.erase(name); }
void AssetTextureCache::clear() { textures_.clear(); }

}  // namespace engine
