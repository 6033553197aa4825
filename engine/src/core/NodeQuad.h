#pragma once
#include "engine/Draw.h"
#include "engine/Node.h"

namespace engine {

/// Appends the quad of a node's content rectangle showing `texel` (texture pixels, origin top
/// left) of `texture`, tinted by `tint` at `opacity`.
void addContentQuad(DrawList& out, const Affine& toScene, Size content, const TexturePtr& texture,
                    Rect texel, Color3B tint, uint8_t opacity);

}  // namespace engine
