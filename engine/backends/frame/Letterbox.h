#pragma once
// Where the game's picture goes in an area of another shape: as large as fits with its aspect
// kept, centred, bars on the other sides (a full screen of 16:9 or 4:3 shows the 800:480 game).
#include <algorithm>
#include <cmath>

#include "engine/Types.h"

namespace engine::frame {

/// Pixels of an area, from its top-left corner.
struct PixelRect {
    int x, y, w, h;
};

inline PixelRect letterbox(Size frame, int areaW, int areaH) {
    if (frame.width <= 0 || frame.height <= 0) return {0, 0, areaW, areaH};
    const float scale = std::min(areaW / frame.width, areaH / frame.height);
    const int w = std::clamp(int(std::lround(frame.width * scale)), 0, areaW);
    const int h = std::clamp(int(std::lround(frame.height * scale)), 0, areaH);
    return {(areaW - w) / 2, (areaH - h) / 2, w, h};
}

}  // namespace engine::frame
