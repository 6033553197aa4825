#pragma once
// Engine textures uploaded to one GPU store on demand, keyed by Texture::id(). An upload is
// refreshed when the texture's version changes (only the rectangle that changed travels) and
// dropped when its texture is gone or it has not been drawn for a while. SDL's renderer and
// the page's WebGL context each give a Store:
//   Handle                    a texture there; Handle{} is none
//   Handle create(w, h, smooth, why)   null with the reason in `why`
//   void update(handle, x, y, w, h, rows, pitch)
//   void setSmooth(handle, smooth)     linear or nearest filtering
//   void destroy(handle)
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine::frame {

template <class Store>
class UploadCache {
public:
    using Handle = typename Store::Handle;
    /// Frames an upload survives without being drawn (6 s at 40 fps).
    static constexpr uint64_t kKeepFrames = 240;

    explicit UploadCache(Store store) : store_(std::move(store)) {}
    ~UploadCache() { clear(); }
    UploadCache(const UploadCache&) = delete;
    UploadCache& operator=(const UploadCache&) = delete;

    /// The store's texture for `texture`, uploading it if needed; none if it cannot be drawn
    /// (empty, pixel buffer too short, or the store refused it).
    Handle get(const TexturePtr& texture) {
        if (!texture) return Handle{};
        auto [it, added] = uploads_.try_emplace(texture->id());
        Upload& upload = it->second;
        if (added) upload.source = texture;
        upload.lastUsed = frame_;
        if (upload.version != texture->version() && !refresh(upload, *texture)) {
            if (upload.texture) store_.destroy(upload.texture);
            upload.texture = Handle{};
        }
        if (!upload.texture) return Handle{};
        if (upload.smooth != texture->smooth()) {
            upload.smooth = texture->smooth();
            store_.setSmooth(upload.texture, upload.smooth);
        }
        return upload.texture;
    }

    /// Ends a frame: drops stale uploads.
    void endFrame() {
        ++frame_;
        for (auto it = uploads_.begin(); it != uploads_.end();) {
            const Upload& upload = it->second;
            if (upload.source.expired() || frame_ - upload.lastUsed > kKeepFrames) {
                if (upload.texture) store_.destroy(upload.texture);
                it = uploads_.erase(it);
            } else {
                ++it;
            }
        }
    }

    /// Forgets every upload (after the store lost its textures).
    void clear() {
        for (auto& [id, upload] : uploads_) {
            if (upload.texture) store_.destroy(upload.texture);
        }
        uploads_.clear();
    }

    size_t count() const { return uploads_.size(); }
    Store& store() { return store_; }

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        Handle texture{};
        uint64_t version = 0;
        int width = 0, height = 0;
        bool smooth = true;
        uint64_t lastUsed = 0;
    };

    bool refresh(Upload& upload, const Texture& texture) {
        // The version is taken even when the pixels are unusable, so a bad texture is reported
        // once per change rather than every frame.
        const uint64_t uploaded = upload.version;
        upload.version = texture.version();
        const int w = texture.width(), h = texture.height();
        if (w <= 0 || h <= 0) return false;
        if (texture.pixels().size() < size_t(w) * size_t(h) * 4) {
            logWarning("texture " + texture.name() + ": pixel buffer shorter than " +
                       std::to_string(w) + "x" + std::to_string(h));
            return false;
        }
        const bool fresh = !upload.texture || upload.width != w || upload.height != h;
        if (fresh) {
            if (upload.texture) store_.destroy(upload.texture);
            std::string why;
            upload.texture = store_.create(w, h, texture.smooth(), why);
            upload.width = w;
            upload.height = h;
            if (!upload.texture) {
                logWarning("texture " + texture.name() + ": cannot upload (" + why + ")");
                return false;
            }
            upload.smooth = texture.smooth();
        }
        const Texture::Region r = fresh ? Texture::Region{0, 0, w, h} : texture.changedSince(uploaded);
        if (r.width <= 0 || r.height <= 0) return true;
        // Only the rectangle that changed travels: a small frame of a huge animation stays cheap.
        store_.update(upload.texture, r.x, r.y, r.width, r.height,
                      texture.pixels().data() + (size_t(r.y) * size_t(w) + size_t(r.x)) * 4, w * 4);
        return true;
    }

    Store store_;
    std::unordered_map<uint64_t, Upload> uploads_;
    uint64_t frame_ = 0;
};

}  // namespace engine::frame
