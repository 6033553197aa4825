#pragma once
// The balloons of a challenge in creation order, the order every touch walks them in. The
// layer owns the sprites; the list only points at them, and popped balloons stay in it,
// hidden.
#include <functional>
#include <string>
#include <vector>

#include "engine/Sprite.h"

class BalloonList {
public:
    /// Sprite of `image` centred at (px, py) percent with factor k and `tag`, added to
    /// `layer` with the default z-order and appended to the list.
    engine::Sprite* add(engine::Node* layer, const std::string& image, float px, float py,
                        float k, int tag);
    /// The first balloon whose box holds `p`, hidden or not; null if none.
    engine::Sprite* firstAt(engine::Vec2 p) const;
    /// The first balloon whose box holds `p` among those `usable` accepts; null if none.
    engine::Sprite* firstAt(engine::Vec2 p, const std::function<bool(const engine::Sprite*)>& usable) const;
    /// True when every balloon carries the same tag (also when there is none).
    bool allSameTag() const;

    const std::vector<engine::Sprite*>& sprites() const { return sprites_; }
    auto begin() const { return sprites_.begin(); }
    auto end() const { return sprites_.end(); }

private:
    std::vector<engine::Sprite*> sprites_;
};

/// Gives a balloon another image and tag (the images share one size, so its box stays).
void setBalloon(engine::Sprite* balloon, const std::string& image, int tag);
