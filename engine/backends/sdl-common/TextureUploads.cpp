/*
 * Makes, fills and filters the textures of one renderer for the upload cache; a new texture's
 * pixels are undefined, so an update has to cover it before it is drawn.
 */
#include "TextureUploads.h"

namespace engine::sdl {

SDL_Texture* SdlTextureStore::create(int w, int h, bool smooth, std::string& why) {
    // RGBA32 names the byte order R, G, B, A on any endianness, so byte rows need no swapping.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    setSmooth(texture, smooth);
    return texture;
}

void SdlTextureStore::update(SDL_Texture* texture, int x, int y, int w, int h, const uint8_t* rows, int pitch) {
    const SDL_Rect rect{x, y, w, h};
    SDL_UpdateTexture(texture, &rect, rows, pitch);
}

void SdlTextureStore::setSmooth(SDL_Texture* texture, bool smooth) {
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace engine::sdl
