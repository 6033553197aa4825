/*
 * Builds one textured quad from a content size and a pixel rectangle. Texture rows count down from
 * the top, so the corners at y = 0 take v1, the rectangle's lower edge.
 */
#include "core/NodeQuad.h"

namespace engine {

void addContentQuad(DrawList& out, const Affine& toScene, Size s, const TexturePtr& texture, Rect texel,
                    Color3B tint, uint8_t opacity) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const float tw = float(texture->width()), th = float(texture->height());
    // In a texture 256 wide, a rectangle at x 64 with width 32 gives u from 0.25 to 0.375.
    const float u0 = texel.origin.x / tw, u1 = (texel.origin.x + texel.size.width) / tw;
    const float v0 = texel.origin.y / th, v1 = (texel.origin.y + texel.size.height) / th;
    out.add({texture,
             {toScene.apply({0, 0}), toScene.apply({s.width, 0}), toScene.apply({s.width, s.height}),
              toScene.apply({0, s.height})},
             {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}},
             {tint.r, tint.g, tint.b, opacity}});
}

}  // namespace engine
