/*
 * Draws wrapped text into one picture: it opens the fonts, breaks the text by their measured
 * widths, then renders each line and copies it to its corner. Lines are drawn one at a time when
 * the box alone fixes their places; otherwise all are rendered first, since the layout needs their
 * sizes.
 */
#include "text/TrueTypeText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "runtime/AssetReport.h"

namespace engine {

namespace {
LineSize sizeOf(const RenderedLine& line) { return {line.width, line.height}; }

void drawRendered(Image& out, LineCorner at, const RenderedLine& line) {
    drawLine(out, at, line.pixels, line.stride, sizeOf(line), line.argb32 ? PixelOrder::Argb32 : PixelOrder::Rgba);
}
}  // namespace

Image renderTrueType(FontRenderer& renderer, const std::string& fontFile, float size, const std::string& text,
                     Color3B color, Size box, HAlign h, VAlign v, AssetReport& report) {
    // Whole pixels from 1 to 512: 17.5 becomes 18, 0 becomes 1 and 600 becomes 512.
    const int px = std::clamp(int(std::lround(size)), 1, 512);
    const std::unique_ptr<TextFonts> fonts =
        renderer.open(fontFile, px, text, [&report](const std::string& file, const std::string& why) {
            if (report.firstTime("font file " + file)) logError("cannot open font " + file + ": " + why);
        });
    // Empty text with a box side given goes on, so the picture still carries the box's size.
    if (!fonts || (text.empty() && box.width <= 0 && box.height <= 0)) return {};
    auto measure = [&fonts](const std::string& s) { return fonts->width(s); };
    const int step = fonts->lineSkip();
    // The fraction is cut here but rounded up in placeLines: a width of 100.5 wraps at 100 in a
    // picture 101 wide.
    const std::vector<std::string> texts = breakLines(text, int(box.width), measure);
    std::vector<LineCorner> corners;
    if (linesPlaceAlone(box, v)) {
        // Each line goes into the picture as soon as it is rendered: a long text in a big box
        // never holds every line's pixels beside the picture.
        Image out = placeLines({}, step, box, h, v, corners);
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::unique_ptr<RenderedLine> line = fonts->render(texts[i], color);
            drawRendered(out, lineCorner(out, i, sizeOf(*line), step, 0, h), *line);
        }
        return out;
    }
    std::vector<std::unique_ptr<RenderedLine>> lines;
    std::vector<LineSize> sizes;
    for (const std::string& line : texts) {
        lines.push_back(fonts->render(line, color));
        sizes.push_back(sizeOf(*lines.back()));
    }
    Image out = placeLines(sizes, step, box, h, v, corners);
    for (size_t i = 0; i < lines.size(); ++i) drawRendered(out, corners[i], *lines[i]);
    return out;
}

}  // namespace engine
