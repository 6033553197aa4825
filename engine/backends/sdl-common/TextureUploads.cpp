/*
 * Keeps SDL copies of engine textures for one renderer. A lookup creates or updates the copy when
 * the version differs and stamps it with the current frame number; the end of each frame advances
 * that number and discards copies that are expired or long unused. The SDL textures belong to the
 * map's entries, so each path that drops an entry destroys its texture first.
 */
#include "TextureUploads.h"

#include "engine/Log.h"

namespace engine::sdl {

TextureUploads::~TextureUploads() { clear(); }

void TextureUploads::clear() {
    for (auto& [id, upload] : uploads_) {
        if (upload.texture) SDL_DestroyTexture(upload.texture);
    }
    uploads_.clear();
}

SDL_Texture* TextureUploads::get(const TexturePtr& texture) {
    if (!texture) return nullptr;
    // A new entry starts at version 0 with no SDL texture, so the first upload relies on the
    // engine texture's version being other than 0.
    auto [it, added] = uploads_.try_emplace(texture->id());
    Upload& upload = it->second;
    if (added) upload.source = texture;
    upload.lastUsed = frame_;
    // After a failed refresh the old picture is dropped, and later calls return null without
    // another try until the version changes again.
    if (upload.version != texture->version() && !refresh(upload, *texture)) {
        if (upload.texture) SDL_DestroyTexture(upload.texture);
        upload.texture = nullptr;
    }
    if (!upload.texture) return nullptr;
    // The scale mode is compared on its own because it can change without a new version.
    if (upload.smooth != texture->smooth()) {
        upload.smooth = texture->smooth();
        SDL_SetTextureScaleMode(upload.texture,
                                upload.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return upload.texture;
}

bool TextureUploads::refresh(Upload& upload, const Texture& texture) {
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
        if (upload.texture) SDL_DestroyTexture(upload.texture);
        upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, w, h);
        upload.width = w;
        upload.height = h;
        if (!upload.texture) {
            logWarning("texture " + texture.name() + ": cannot upload (" + SDL_GetError() + ")");
            return false;
        }
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        upload.smooth = texture.smooth();
        SDL_SetTextureScaleMode(upload.texture,
                                upload.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    // A newly created SDL texture has no defined content and needs the whole picture. Otherwise
    // the region is counted from the version held before this call, which is why it was saved
    // before being overwritten.
    const Texture::Region r = fresh ? Texture::Region{0, 0, w, h} : texture.changedSince(uploaded);
    if (r.width <= 0 || r.height <= 0) return true;
    // Only the rectangle that changed travels: a small frame of a huge animation stays cheap.
    const SDL_Rect rect{r.x, r.y, r.width, r.height};
    // The source pointer starts at the rectangle's first pixel while the pitch stays that of the
    // full picture: with w = 100, x = 10 and y = 2 it starts (200 + 10) * 4 = 840 bytes in.
    SDL_UpdateTexture(upload.texture, &rect, texture.pixels().data() + (size_t(r.y) * size_t(w) + size_t(r.x)) * 4, w * 4);
    return true;
}

void TextureUploads::endFrame() {
    ++frame_;
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        const Upload& upload = it->second;
        // An upload last used in frame 10 survives until frame_ reaches 251, where the difference
        // of 241 first exceeds kKeepFrames.
        if (upload.source.expired() || frame_ - upload.lastUsed > kKeepFrames) {
            if (upload.texture) SDL_DestroyTexture(upload.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
