#pragma once
// A balloon with the count of its taps written under it (challenges 3 and 4).
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

struct TapBalloon {
    engine::Sprite* sprite = nullptr;
    engine::Label* label = nullptr;
    int count = 0;

    /// Balloon of `image` at `at` percent (factor k, smooth), then under it, at (x, y - 20)
    /// percent, the label showing `count` in the frame's font; both added to `layer`.
    static TapBalloon add(engine::Node* layer, const std::string& image, engine::Vec2 at,
                          float k, int count, engine::Color3B labelColour);
    /// True when the balloon is visible and its box holds `p`.
    bool isHit(engine::Vec2 p) const;
    /// Sets the count and writes it in the label.
    void setCount(int n);
};
