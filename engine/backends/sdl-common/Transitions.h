#pragma once
// Composes the two captured scenes of a transition into the current render target.
#include <SDL.h>

#include "QuadBatch.h"
#include "engine/Draw.h"

namespace engine::sdl {

/// `outgoing` and `incoming` are full-size pictures (w x h output pixels) of each scene;
/// `progress` runs 0..1. At 0 the picture is the outgoing scene, at 1 the incoming one.
/// The target must already be cleared to black.
void composeTransition(QuadBatch& batch, TransitionKind kind, float progress,
                       SDL_Texture* outgoing, SDL_Texture* incoming, int w, int h);

}  // namespace engine::sdl
