#pragma once
// What the page's font renderer must know of a font file before the browser draws with it:
// which characters it has glyphs for (its Unicode cmap) and its vertical metrics at a pixel
// size as SDL_ttf over FreeType gives them, so lines measure and stack as on the desktop.
// A font file is outside input: every offset and length is checked against the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Pixels at one size, as TTF_FontAscent/Descent/Height/LineSkip give them.
struct FontMetrics {
    int ascent = 0, descent = 0;  ///< descent is below the baseline: zero or negative
    int height = 0, lineSkip = 0;
};

class FontFile {
public:
    /// Face 0 of a TrueType or OpenType file or collection; nothing, with `why` said, when the
    /// bytes are not one or are damaged.
    static std::optional<FontFile> read(std::string_view bytes, std::string& why);

    bool has(uint32_t codePoint) const;
    FontMetrics metricsAt(int px) const;

private:
    int unitsPerEm_ = 0, ascender_ = 0, descender_ = 0, height_ = 0;  // font units
    std::vector<std::pair<uint32_t, uint32_t>> covered_;              // sorted, first to last
    friend class FontFileReader;
};

}  // namespace engine
