#pragma once
// Typed text may need the fallback fonts, which come after the page's first package. From the
// first typed character on, the input in SDL's queue waits, in order and touches included,
// until they are in, so a typed text is never drawn without them and nothing overtakes it.
#include <SDL.h>

#include <vector>

namespace engine::web {

class TypedInputHold {
public:
    /// Before the frame reads SDL's queue: holds back what must wait, or puts all of it back
    /// in order once the fonts are in.
    void beforeEvents(bool fontsIn);

private:
    std::vector<SDL_Event> held_;
    bool done_ = false;
};

}  // namespace engine::web
