#pragma once
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

/// A textured rectangle. Its content size is the texture's (or frame's) pixel size.
class Sprite : public Node {
public:
    Sprite();
    /// From the texture cache, loading the file if it is not cached yet. A missing file gives
    /// an empty sprite (content size 0, draws nothing) and a `missing-asset` event.
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createWithTexture(TexturePtr texture);

    /// Changes the image; the content size follows the new texture. Missing file: unchanged
    /// sprite and a `missing-asset` event.
    void setTexture(const std::string& file);
    void setTexture(TexturePtr texture);
    void setFrame(SpriteFramePtr frame);
    const TexturePtr& texture() const { return texture_; }
    Rect textureRect() const { return rect_; }
    /// Smooth (true) or nearest filtering of this sprite's texture (sets the texture's flag).
    void setSmooth(bool smooth);

    const char* typeName() const override { return "Sprite"; }
    std::string dumpTexture() const override;
    void draw(DrawList& out, const Affine& toScene, uint8_t opacity) const override;

private:
    TexturePtr texture_;
    Rect rect_;
};

}  // namespace engine
