/*
 * Empties SDL's queue while fonts load, returns what came before the first typed character and
 * keeps the rest; once loading ends, the kept events go back ahead of newer ones.
 */
#include "TypedInputHold.h"

#include <algorithm>

namespace engine::web {

namespace {

std::vector<SDL_Event> takeQueue() {
    SDL_PumpEvents();
    std::vector<SDL_Event> out;
    SDL_Event batch[64];
    int n;
    while ((n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        out.insert(out.end(), batch, batch + n);
    return out;
}

void putBack(std::vector<SDL_Event>::iterator from, std::vector<SDL_Event>::iterator to) {
    if (from != to) SDL_PeepEvents(&*from, int(to - from), SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace

void TypedInputHold::beforeEvents(bool fontsInFlight) {
    if (!fontsInFlight && held_.empty()) return;
    std::vector<SDL_Event> queued = takeQueue();
    if (!fontsInFlight) {
        queued.insert(queued.begin(), held_.begin(), held_.end());
        held_.clear();
        putBack(queued.begin(), queued.end());
        return;
    }
    // With touch, text, touch queued, the first touch goes back and the other two are held; once
    // something is held, all newer input joins it.
    auto wait = held_.empty() ? std::find_if(queued.begin(), queued.end(), [](const SDL_Event& e) { return e.type == SDL_TEXTINPUT; })
                              : queued.begin();
    held_.insert(held_.end(), wait, queued.end());
    putBack(queued.begin(), wait);
}

}  // namespace engine::web
