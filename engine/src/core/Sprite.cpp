/*
 * Shows a rectangle of a texture as a node. Setting a texture or a frame changes the texture, the
 * rectangle and the content size together, and drawing hands all three on as one quad. A null
 * argument leaves the sprite as it was.
 */
#include "engine/Sprite.h"

#include "core/NodeContext.h"
#include "core/NodeQuad.h"
#include "engine/Texture.h"

namespace engine {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(file);
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

void Sprite::setTexture(const std::string& file) {
    // The cache logs a missing or undecodable file; the sprite keeps what it had.
    if (TexturePtr t = nodeContext().textures().load(file)) setTexture(std::move(t));
}

void Sprite::setTexture(TexturePtr texture) {
    if (!texture) return;
    // The size must be read before the next statement moves the pointer away.
    rect_ = {0, 0, float(texture->width()), float(texture->height())};
    texture_ = std::move(texture);
    setContentSize(rect_.size);
}

void Sprite::setFrame(SpriteFramePtr frame) {
    if (!frame || !frame->texture) return;
    texture_ = frame->texture;
    rect_ = frame->rect;
    setContentSize(rect_.size);
}

void Sprite::setSmooth(bool smooth) {
    // The setting belongs to the texture, so whatever else shares that texture changes too;
    // without a texture the call does nothing.
    if (texture_) texture_->setSmooth(smooth);
}

std::string Sprite::dumpTexture() const { return texture_ ? texture_->name() : ""; }

void Sprite::draw(DrawList& out, const Affine& toScene, uint8_t opacity) const {
    addContentQuad(out, toScene, contentSize(), texture_, rect_, color(), opacity);
}

}  // namespace engine
