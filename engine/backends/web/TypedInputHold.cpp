/*
 * Moves events between the page's queue and a held list, keeping their order across frames.
 */
#include "TypedInputHold.h"

#include <algorithm>
#include <iterator>

namespace engine::web {

void TypedInputHold::beforeEvents(bool fontsInFlight, std::vector<PageEvent>& queue) {
    if (!fontsInFlight && held_.empty()) return;
    if (!fontsInFlight) {
        // Held events are older than the queued ones, so they go in front.
        queue.insert(queue.begin(), std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.end()));
        held_.clear();
        return;
    }
    // Of Press, Text, Release only Press stays queued; once something is held, even a new Press
    // waits.
    auto wait = held_.empty() ? std::find_if(queue.begin(), queue.end(), [](const PageEvent& e) { return e.kind == PageEvent::Kind::Text; })
                              : queue.begin();
    held_.insert(held_.end(), std::make_move_iterator(wait), std::make_move_iterator(queue.end()));
    queue.erase(wait, queue.end());
}

}  // namespace engine::web
