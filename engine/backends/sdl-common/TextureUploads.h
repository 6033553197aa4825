#pragma once
// Engine textures uploaded to one SDL_Renderer on demand (frame/UploadCache.h has the life
// cycle).
#include <string>

#include <SDL.h>

#include "frame/UploadCache.h"

namespace engine::sdl {

/// SDL textures of one renderer, as UploadCache keeps them.
class SdlTextureStore {
public:
    using Handle = SDL_Texture*;

    explicit SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
    Handle create(int w, int h, bool smooth, std::string& why);
    void update(Handle texture, int x, int y, int w, int h, const uint8_t* rows, int pitch);
    void setSmooth(Handle texture, bool smooth);
    void destroy(Handle texture) { SDL_DestroyTexture(texture); }

private:
    SDL_Renderer* renderer_;
};

using TextureUploads = frame::UploadCache<SdlTextureStore>;

}  // namespace engine::sdl
