#pragma once
// Breaking text into lines and placing rendered lines in a box. Shared by TrueType and
// bitmap-font labels; each supplies its own measure and line renderer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Types.h"

namespace engine {

/// Lines of `text`: split at '\n', and wrapped to `maxWidth` pixels when it is positive (at the
/// last space that fits, else between characters, so CJK text wraps too).
/// No line starts with closing punctuation ("，", "。", "」", ...): where a break between
/// characters would put one first, the character before it goes down with it.
std::vector<std::string> breakLines(const std::string& text, int maxWidth,
                                    const std::function<int(const std::string&)>& measure);
/// A character (UTF-8) that may not start a line: CJK closing punctuation.
bool isClosingPunctuation(const std::string& character);
/// `line` less its last character, which goes to the front of `carried` (a line never starts
/// with closing punctuation); nothing moves while `line` has one character left.
void carryBeforeClosing(std::string& line, std::string& carried);

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< rows top to bottom
};

struct LineSize {
    int width = 0, height = 0;
};
struct LineCorner {
    int left = 0, top = 0;  ///< of a line in the picture, from its top left
};
enum class PixelOrder { Rgba, Argb32 };  ///< RGBA bytes, or ARGB words (SDL's 32-bit surfaces)

/// The clear picture lines of these sizes make, one `lineStep` apart and aligned inside `box`
/// (0 x 0: the text's own size), and where each line goes in it.
Image placeLines(const std::vector<LineSize>& lines, int lineStep, Size box, HAlign h, VAlign v,
                 std::vector<LineCorner>& corners);
/// True when a line's place in the picture does not depend on the other lines (the box is
/// given and the text hangs from its top): each line can then be drawn as soon as it is
/// rendered, into placeLines({}, ...)'s picture, at lineCorner(.., top 0, ..).
bool linesPlaceAlone(Size box, VAlign v);
/// Where line `index` of `size` goes in `picture` when the text's top is at `top`.
LineCorner lineCorner(const Image& picture, size_t index, LineSize size, int lineStep, int top, HAlign h);
/// Draws a line's rows (`stride` bytes apart) at `at`, cut to the picture; where lines touch,
/// the stronger pixel stays.
void drawLine(Image& out, LineCorner at, const uint8_t* pixels, size_t stride, LineSize size, PixelOrder order);
/// Places lines one `lineStep` apart, aligned inside `box` (0 x 0: the text's own size).
Image composeLines(std::vector<Image> lines, int lineStep, Size box, HAlign h, VAlign v);

}  // namespace engine
