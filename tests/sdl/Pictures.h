#pragma once
// Small helpers for tests that look at rendered pictures.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Draw.h"
#include "engine/Texture.h"

namespace sdltest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

/// RGBA rows top to bottom, read with engine coordinates (origin lower left).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba at(int x, int y) const {
        const size_t i = (size_t(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    bool allBlack() const {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            if (rgba[i] > 8 || rgba[i + 1] > 8 || rgba[i + 2] > 8) return false;
        }
        return true;
    }
};

/// Largest channel difference.
inline int distance(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// Share of pixels whose colour differs by more than `tolerance` in some channel.
inline double differingShare(const Picture& a, const Picture& b, int tolerance = 24) {
    if (a.width != b.width || a.height != b.height) return 1;
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
            if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > tolerance) {
                ++differ;
                break;
            }
        }
    }
    return double(differ) / double(a.width * a.height);
}

inline engine::TexturePtr solidTexture(const std::string& name, int w, int h, Rgba c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(c.r), px[i + 1] = uint8_t(c.g), px[i + 2] = uint8_t(c.b), px[i + 3] = uint8_t(c.a);
    }
    return std::make_shared<engine::Texture>(name, w, h, std::move(px));
}

/// The texture on an axis-aligned rectangle (origin lower left, window coordinates).
inline engine::Quad rectQuad(engine::TexturePtr t, float x, float y, float w, float h,
                             engine::Color4B color = {}) {
    engine::Quad q;
    q.texture = std::move(t);
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    q.color = color;
    return q;
}

}  // namespace sdltest
