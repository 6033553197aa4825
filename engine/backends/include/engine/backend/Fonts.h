#pragma once
// Text drawn in pixels: what labels need from a backend's font renderer (sdl-common's is over
// SDL_ttf). The core breaks a text into lines and places them in its box; the renderer picks
// the fonts for the text, measures lines and draws them one at a time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Types.h"

namespace engine {

/// The font every system font name ("Arial", "Marker Felt") stands for.
inline constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
/// Used for the whole text when the chosen font lacks some of its glyphs (Chinese texts).
inline constexpr const char* kCjkFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
/// Emoji and other symbols: the characters that neither font above has are drawn with it.
inline constexpr const char* kEmojiFallbackFile = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

/// One line as the renderer drew it; its pixels live as long as it does.
struct RenderedLine {
    virtual ~RenderedLine() = default;
    const uint8_t* pixels = nullptr;
    size_t stride = 0;  ///< bytes from one row to the next
    int width = 0, height = 0;
    bool argb32 = false;  ///< ARGB words (SDL's 32-bit surfaces), else RGBA bytes
};

/// The fonts a renderer picked for one text at one size.
class TextFonts {
public:
    virtual ~TextFonts() = default;
    /// Pixels from the top of one line to the next's.
    virtual int lineSkip() const = 0;
    virtual int width(const std::string& line) const = 0;
    virtual std::unique_ptr<RenderedLine> render(const std::string& line, Color3B color) const = 0;
};

class FontRenderer {
public:
    virtual ~FontRenderer() = default;
    /// The fonts for `text` at `px` pixels: `file`'s (the system font's when it cannot be
    /// opened), or the CJK font's when that one shows the text whole and `file`'s does not, or
    /// else `file`'s with the CJK and symbol fonts standing in for each character it lacks.
    /// Null when no font opens. Each file that cannot be opened is told to `cannotOpen`.
    using CannotOpen = std::function<void(const std::string& file, const std::string& why)>;
    virtual std::unique_ptr<TextFonts> open(const std::string& file, int px, const std::string& text,
                                            const CannotOpen& cannotOpen) = 0;
    /// The font files were written anew (the page's full fonts over the cut ones it starts
    /// with): what was opened from them, or failed to open, is opened again when next asked for.
    virtual void fontFilesChanged() {}
};

}  // namespace engine
