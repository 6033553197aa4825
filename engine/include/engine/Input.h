#pragma once
// Touch and key listeners. Listeners belong to a node (Node::setTouchListener) and die with it.
#include <functional>

#include "engine/Types.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;       ///< scene coordinates, origin lower left
    Vec2 startLocation;  ///< where this touch began
};

/// One-by-one touch listener: each touch is delivered on its own. If `began` returns true the
/// listener receives that touch's moved/ended/cancelled. With `swallow`, a claimed touch is not
/// offered to listeners below.
struct TouchListener {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallow = false;
    bool enabled = true;
};

namespace keys {
inline constexpr int back = 6;  ///< Escape on the desktop, the Android back key
}

struct KeyListener {
    std::function<void(int code)> released;
};

}  // namespace engine
