#include "assets/AssetTextureCache.h"

#include <algorithm>
#include <mutex>

#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/backend/Workers.h"
#include "assets/HeldPixels.h"
#include "runtime/AssetReport.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {
DecodedImage readAndDecode(const Files& files, ImageDecoder& decoder, const std::string& path) {
    std::string bytes;
    if (path.empty() || !files.readAll(path, bytes)) {
        DecodedImage missing;
        missing.error = "not found";
        return missing;
    }
    return decoder.decode(bytes);
}
}  // namespace

AssetTextureCache::AssetTextureCache(const Files& files, Director& director, EventLog& events,
                                     AssetReport& report, Workers& workers, ImageDecoder& decoder,
                                     size_t budgetBytes, std::function<void()> heapTrim)
    : files_(files), director_(director), events_(events), report_(report), workers_(workers), decoder_(decoder),
      budgetBytes_(budgetBytes), heapTrim_(std::move(heapTrim)) {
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
    return it == textures_.end() ? nullptr : it->second.texture;
}

TexturePtr AssetTextureCache::load(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.texture;
    }
    const std::string path = files_.fullPath(name);
    std::string bytes;
    int width = 0, height = 0;
    TexturePtr t;
    const bool read = !path.empty() && files_.readAll(path, bytes);
    if (read && decoder_.pngLooksWhole(bytes, width, height)) {
        t = decodeLater(name, std::move(bytes), width, height);
    } else {
        DecodedImage image;
        if (read) image = decoder_.decode(bytes);
        else image.error = "not found";
        t = adopt(name, image, false);
    }
    events_.emit("texture", Json{{"name", name}, {"ok", t != nullptr}});
    return t;
}

namespace {
// The pixels of a texture handed out before decoding. Whoever comes first decodes them: a
// worker, or the main thread reading them (which then waits for a worker already at it).
struct LaterPixels {
    explicit LaterPixels(ImageDecoder& d) : decoder(d) {}
    ImageDecoder& decoder;
    std::mutex mutex;
    bool done = false;
    std::string name, bytes;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

void decodeOnce(LaterPixels& p) {
    std::lock_guard lock(p.mutex);
    if (p.done) return;
    p.done = true;
    DecodedImage image = p.decoder.decodeWholePng(p.bytes);
    std::string().swap(p.bytes);  // the file is not needed once decoded
    if (image.ok() && image.width == p.width && image.height == p.height) {
        p.rgba = std::move(image.rgba);
        return;
    }
    // Sound chunks around a forged image stream: the texture stays blank.
    const std::string why = image.ok() ? "size differs from its header" : image.error;
    logWarning("cannot decode " + p.name + " (" + why + "); drawn blank");
}
}  // namespace

TexturePtr AssetTextureCache::decodeLater(const std::string& name, std::string bytes, int width, int height) {
    auto later = std::make_shared<LaterPixels>(decoder_);
    later->name = name;
    later->bytes = std::move(bytes);
    later->width = width;
    later->height = height;
    auto t = std::make_shared<Texture>(name, width, height, [later] {
        decodeOnce(*later);
        return std::move(later->rgba);
    });
    keep(t, false);
    workers_.submit([later] { decodeOnce(*later); });
    return t;
}

void AssetTextureCache::loadAsync(const std::string& name, LoadCallback done) {
    auto r = std::make_shared<Request>();
    r->name = name;
    r->done = std::move(done);
    r->frame = director_.frameCount();
    r->cached = find(name);
    if (r->cached) r->decoded = true;  // nothing to decode: answered from the cache
    else if (!files_.arrivingIn(name).empty()) r->arriving = true;
    else startDecode(r);
    inOrder_.push_back(std::move(r));
}

void AssetTextureCache::startDecode(const std::shared_ptr<Request>& r) {
    r->arriving = false;
    r->path = files_.fullPath(r->name);
    if (r->path.empty()) {
        r->decoded = true;
        r->image.error = "not found";
        return;
    }
    r->ticket = director_.beginBackgroundJob();
    workers_.submit([this, r] { decode(r); });
}

// A background job: on a worker thread, or on the main thread for a backend without threads.
void AssetTextureCache::decode(const std::shared_ptr<Request>& r) {
    DecodedImage image = readAndDecode(files_, decoder_, r->path);
    {
        std::lock_guard lock(mutex_);
        r->image = std::move(image);
        r->decoded = true;
    }
    director_.endBackgroundJob(r->ticket);
}

void AssetTextureCache::deliverReady() {
    for (const auto& r : inOrder_)
        if (r->arriving && files_.arrivingIn(r->name).empty()) startDecode(r);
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
        if (!t) {
            t = adopt(r->name, r->image, true);
        } else if (auto it = textures_.find(r->name); it != textures_.end() && it->second.texture == t) {
            it->second.pinned = true;  // asked for ahead of use: later scenes take it by name
        }
        events_.emit("texture", Json{{"name", r->name}, {"ok", t != nullptr}});
        if (r->done) r->done(t);
    }
}

TexturePtr AssetTextureCache::adopt(const std::string& name, DecodedImage& image, bool preloaded) {
    if (!image.ok()) {
        reportMissing(name, image.error);
        return nullptr;
    }
    auto t = std::make_shared<Texture>(name, image.width, image.height, std::move(image.rgba));
    keep(t, preloaded);
    return t;
}

void AssetTextureCache::keep(const TexturePtr& t, bool pinned) {
    textures_[t->name()] = {t, pinned, ++uses_};
    trimToBudget(t->name());
}

// Drops the least recently loaded textures that nothing but the cache holds, while the pixels
// of every picture held pass the budget: labels and pictures made in code count too, so a
// cached picture nobody shows makes room for them.
void AssetTextureCache::trimToBudget(const std::string& keepName) {
    auto bytes = [](const TexturePtr& t) { return size_t(t->width()) * size_t(t->height()) * 4; };
    size_t total = heldPixelBytes();
    if (total <= budgetBytes_) return;
    std::vector<std::pair<uint64_t, std::string>> unused;
    for (const auto& [name, e] : textures_)
        if (!e.pinned && e.texture.use_count() == 1 && name != keepName) unused.emplace_back(e.lastUse, name);
    std::sort(unused.begin(), unused.end());
    for (const auto& [use, name] : unused) {
        if (total <= budgetBytes_) break;
        auto it = textures_.find(name);
        const size_t dropped = bytes(it->second.texture);
        total -= dropped;
        textures_.erase(it);
        returnFreedMemory(dropped);
    }
}

// Pixels under the heap's mapping threshold leave holes in it when dropped, which the C
// library keeps resident until asked. Asked off the main thread, after each MiB dropped.
void AssetTextureCache::returnFreedMemory(size_t dropped) {
    droppedSinceTrim_ += dropped;
    if (!heapTrim_ || droppedSinceTrim_ < (size_t(1) << 20) || trimQueued_->exchange(true)) return;
    droppedSinceTrim_ = 0;
    workers_.submit([trim = heapTrim_, queued = trimQueued_] {
        trim();
        queued->store(false);
    });
}

void AssetTextureCache::reportMissing(const std::string& name, const std::string& why) {
    // A failed load is tried again by every sprite that wants it; the log says it once.
    report_.missing(name, "picture " + name, "missing asset " + name + " (" + why + ")");
}

TexturePtr AssetTextureCache::add(const std::string& name, int width, int height,
                                  std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>(name, width, height, std::move(rgba));
    keep(t, true);
    return t;
}

void AssetTextureCache::remove(const std::string& name) { textures_.erase(name); }
void AssetTextureCache::clear() { textures_.clear(); }

}  // namespace engine
