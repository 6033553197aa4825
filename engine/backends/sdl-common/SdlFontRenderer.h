#pragma once
// The font renderer of the backends over SDL: SDL_ttf, each font file opened once per size and
// kept for the process.
#include "engine/backend/Fonts.h"

namespace engine {

FontRenderer& sdlFontRenderer();

}  // namespace engine
