#pragma once
// Decoded images and the caches that share them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

/// An RGBA8 image in memory, rows top to bottom, non-premultiplied alpha. Backends upload it
/// on demand and re-upload when version() changes.
class Texture {
public:
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
    /// A texture whose size is known and whose pixels come later: the first pixels() call
    /// gets them from `later` (which may wait for another thread still decoding them).
    Texture(std::string name, int width, int height, std::function<std::vector<uint8_t>()> later);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    const std::vector<uint8_t>& pixels() const;

    /// Replaces the pixels (same or new dimensions) and bumps the version.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    /// Replaces the pixels of one rectangle (x, y from the top left, clipped to the texture)
    /// from RGBA rows `stride` bytes apart, and bumps the version.
    void updateRegion(int x, int y, int width, int height, const uint8_t* rgba, size_t stride);
    /// What changed from version `since` to now: one rectangle when that was a single
    /// updateRegion, else the whole texture (a backend then uploads everything).
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Region changedSince(uint64_t since) const;
    uint64_t version() const { return version_; }
    /// Process-unique id; never reused, so backends may key uploads on it.
    uint64_t id() const { return id_; }

    /// Smooth (linear) or nearest filtering when drawn scaled. Default smooth.
    void setSmooth(bool smooth) { smooth_ = smooth; }
    bool smooth() const { return smooth_; }

private:
    std::string name_;
    int width_, height_;
    mutable std::vector<uint8_t> rgba_;
    mutable std::function<std::vector<uint8_t>()> later_;
    uint64_t version_ = 1;
    Region lastRegion_;
    uint64_t regionVersion_ = 0;  // the version lastRegion_ led to
    uint64_t id_;
    bool smooth_ = true;
};

using TexturePtr = std::shared_ptr<Texture>;

/// Textures by name. Names are asset file names ("menubg.png"), resolved through Files.
/// The cache holds one reference; use_count() of a TexturePtr tells how many others hold it.
class TextureCache {
public:
    virtual ~TextureCache() = default;

    /// Cached texture, or a synchronous decode that is then cached. Null (and a `missing-asset`
    /// event plus one log line) when the file is missing or cannot be decoded.
    virtual TexturePtr load(const std::string& name) = 0;
    /// Cached texture or null; never touches the disk.
    virtual TexturePtr find(const std::string& name) const = 0;

    using LoadCallback = std::function<void(TexturePtr)>;
    /// Decodes on a loader thread; `done` runs on the main thread exactly once per call, with
    /// null when the file is missing or corrupt. Already cached: completes on the next frame.
    virtual void loadAsync(const std::string& name, LoadCallback done) = 0;

    /// Adds (or replaces) a texture made from RGBA pixels under `name`.
    virtual TexturePtr add(const std::string& name, int width, int height,
                           std::vector<uint8_t> rgba) = 0;
    virtual void remove(const std::string& name) = 0;
    virtual void clear() = 0;
    virtual size_t count() const = 0;
};

/// A rectangle of a texture, in texture pixels with the origin at the top left.
struct SpriteFrame {
    TexturePtr texture;
    Rect rect;  ///< x, y from the top-left of the texture; w, h in pixels
    static std::shared_ptr<SpriteFrame> whole(TexturePtr texture);
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

/// Named sprite frames, shared by reference count like textures.
class SpriteFrameCache {
public:
    void add(const std::string& name, SpriteFramePtr frame) { frames_[name] = std::move(frame); }
    SpriteFramePtr find(const std::string& name) const {
        auto it = frames_.find(name);
        return it == frames_.end() ? nullptr : it->second;
    }
    void remove(const std::string& name) { frames_.erase(name); }
    /// Removes every frame cut from `texture`.
    void removeFramesOf(const TexturePtr& texture) {
        std::erase_if(frames_, [&](const auto& entry) { return entry.second && entry.second->texture == texture; });
    }
    size_t count() const { return frames_.size(); }
    void clear() { frames_.clear(); }

private:
    std::map<std::string, SpriteFramePtr> frames_;
};

}  // namespace engine
