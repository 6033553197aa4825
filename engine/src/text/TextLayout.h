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
std::vector<std::string> breakLines(const std::string& text, int maxWidth,
                                    const std::function<int(const std::string&)>& measure);

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< rows top to bottom
};

/// Places lines one `lineStep` apart, aligned inside `box` (0 x 0: the text's own size).
Image composeLines(std::vector<Image> lines, int lineStep, Size box, HAlign h, VAlign v);

}  // namespace engine
