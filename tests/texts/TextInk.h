#pragma once
// Where a label's letters really are on screen, and the plain area of the picture under a text,
// so tests can tell whether a text stays inside its card or panel.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace texttest {

/// Scene rectangle of the label's visible pixels (alpha above a faint edge); none when empty.
/// The label must be unrotated.
inline std::optional<engine::Rect> inkRect(const engine::Label& label) {
    const engine::TexturePtr& t = label.texture();
    if (!t) return std::nullopt;
    int left = t->width(), right = -1, top = t->height(), bottom = -1;
    const auto& px = t->pixels();
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x)
            if (px[(size_t(y) * size_t(t->width()) + size_t(x)) * 4 + 3] > 40) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    const engine::Rect box = label.sceneBoundingBox();
    const float sx = box.size.width / float(t->width()), sy = box.size.height / float(t->height());
    // texture rows run top to bottom, scene y runs upwards
    return engine::Rect(box.origin.x + float(left) * sx, box.origin.y + float(t->height() - 1 - bottom) * sy,
                        float(right - left + 1) * sx, float(bottom - top + 1) * sy);
}

/// The plain area of `sprite`'s picture around the scene point `at`: the run of pixels of the
/// colour found there, along its row and its column (the inside of a card, up to its border
/// and its letter badge). The sprite must be unrotated.
inline engine::Rect plainAreaAround(const engine::Sprite& sprite, engine::Vec2 at) {
    const engine::TexturePtr& t = sprite.texture();
    const engine::Rect box = sprite.sceneBoundingBox();
    const float sx = box.size.width / float(t->width()), sy = box.size.height / float(t->height());
    const int cx = std::clamp(int((at.x - box.origin.x) / sx), 0, t->width() - 1);
    const int cy = std::clamp(t->height() - 1 - int((at.y - box.origin.y) / sy), 0, t->height() - 1);
    const auto& px = t->pixels();
    auto pixel = [&](int x, int y) { return &px[(size_t(y) * size_t(t->width()) + size_t(x)) * 4]; };
    const uint8_t* seed = pixel(cx, cy);
    auto same = [&](int x, int y) {
        const uint8_t* p = pixel(x, y);
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(p[c]) - int(seed[c])) > 24) return false;
        return true;
    };
    int left = cx, right = cx, top = cy, bottom = cy;
    while (left > 0 && same(left - 1, cy)) --left;
    while (right < t->width() - 1 && same(right + 1, cy)) ++right;
    while (top > 0 && same(cx, top - 1)) --top;
    while (bottom < t->height() - 1 && same(cx, bottom + 1)) ++bottom;
    return engine::Rect(box.origin.x + float(left) * sx, box.origin.y + float(t->height() - 1 - bottom) * sy,
                        float(right - left + 1) * sx, float(bottom - top + 1) * sy);
}

/// Whether `inner` lies inside `outer` shrunk by `margin` on every side.
inline bool insideWithMargin(const engine::Rect& inner, const engine::Rect& outer, float mx, float my) {
    return inner.minX() >= outer.minX() + mx && inner.minY() >= outer.minY() + my &&
           inner.maxX() <= outer.maxX() - mx && inner.maxY() <= outer.maxY() - my;
}

}  // namespace texttest
