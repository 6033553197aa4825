#pragma once
// Builds GIF files byte by byte, so tests can make well-formed and deliberately broken ones
// (any table size, out-of-table indexes, frames off the screen, short extensions).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace giftest {

struct Rgb {
    uint8_t r, g, b;
};

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;  ///< colour indexes, row by row
    std::vector<Rgb> localTable;  ///< none when empty; padded to a power of two
    bool interlace = false;
    bool gce = true;              ///< write a graphic control extension
    int delay = 0;                ///< hundredths of a second
    int disposal = 0;
    int transparent = -1;
    std::optional<std::string> rawGce;  ///< replaces the extension's data bytes
};

struct Gif {
    std::string signature = "GIF89a";
    int width = 0, height = 0;
    std::vector<Rgb> globalTable;  ///< none when empty; padded to a power of two
    int background = 0;
    std::vector<Frame> frames;

    std::string bytes() const;
};

/// A frame covering (left, top, w, h) filled with one index.
Frame solid(int left, int top, int w, int h, uint8_t index);

}  // namespace giftest
