#pragma once
// Engine textures uploaded to one SDL_Renderer on demand, keyed by Texture::id(). An upload is
// refreshed when the texture's version changes and dropped when its texture is gone or it has
// not been drawn for a while.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <SDL.h>

#include "engine/Texture.h"

namespace engine::sdl {

class TextureUploads {
public:
    /// Frames an upload survives without being drawn (6 s at 40 fps).
    static constexpr uint64_t kKeepFrames = 240;

    explicit TextureUploads(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureUploads();
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    /// The SDL texture for `texture`, uploading it if needed; null if it cannot be drawn
    /// (empty, pixel buffer too short, or the renderer refused it).
    SDL_Texture* get(const TexturePtr& texture);
    /// Ends a frame: drops stale uploads.
    void endFrame();
    /// Forgets every upload (after the renderer lost its textures).
    void clear();
    size_t count() const { return uploads_.size(); }

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool smooth = true;
        uint64_t lastUsed = 0;
    };
    bool refresh(Upload& upload, const Texture& texture);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Upload> uploads_;
    uint64_t frame_ = 0;
};

}  // namespace engine::sdl
