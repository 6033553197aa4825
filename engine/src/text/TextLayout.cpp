#include "text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Utf8.h"

namespace engine {

namespace {
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') out.emplace_back();
        else if (c != '\r') out.back() += c;
    }
    return out;
}

using Measure = std::function<int(const std::string&)>;

// The alpha of an RGBA pixel read as one number (bytes in memory order r, g, b, a).
uint32_t alphaOf(uint32_t px) {
    uint8_t bytes[4];
    std::memcpy(bytes, &px, 4);
    return bytes[3];
}

// An ARGB word (as SDL keeps 32-bit pixels) as RGBA bytes read as one number.
uint32_t rgbaOfArgb(uint32_t argb) {
    const uint8_t bytes[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    uint32_t px;
    std::memcpy(&px, bytes, 4);
    return px;
}

// How many of the characters from `from` on still fit after `line`. A longer text measures no
// narrower than its start, so the first one too many is found from a guess (the line's width
// per character so far) by doubling steps and halving, in a few measures instead of one for
// every character: measuring each longer text in turn made wrapping quadratic.
size_t fittingCount(const std::string& line, const std::string& para, const std::vector<size_t>& at, size_t from,
                    int maxWidth, const Measure& measure) {
    const size_t rest = at.size() - 1 - from;
    auto fits = [&](size_t count) {
        return measure(line + para.substr(at[from], at[from + count] - at[from])) <= maxWidth;
    };
    size_t characters = 0;
    for (unsigned char c : line) characters += (c & 0xc0) != 0x80;
    const int lineWidth = measure(line);
    size_t guess = 1;
    if (lineWidth > 0 && lineWidth < maxWidth)
        guess = size_t(double(maxWidth - lineWidth) * double(characters) / double(lineWidth));
    guess = std::clamp<size_t>(guess, 1, rest);
    size_t lo = 0, hi = rest + 1;  // `lo` characters fit; `hi` do not (rest + 1: not known)
    if (fits(guess)) {
        lo = guess;
        for (size_t step = 1; lo < rest; step *= 2) {
            const size_t next = std::min(lo + step, rest);
            if (!fits(next)) {
                hi = next;
                break;
            }
            lo = next;
        }
    } else {
        hi = guess;
        for (size_t step = 1; hi > 1; step *= 2) {
            const size_t next = hi > step ? hi - step : 0;
            if (next == 0 || fits(next)) {
                lo = next;
                break;
            }
            hi = next;
        }
    }
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

// Lines of one paragraph: each as long as fits, broken after its last space (which the break
// eats), or between characters where it has none.
void wrapParagraph(const std::string& para, int maxWidth, const Measure& measure, std::vector<std::string>& lines) {
    std::vector<size_t> at;  // where each character starts, and the end
    for (const CodePoint& cp : decodeUtf8(para)) at.push_back(size_t(cp.bytes.data() - para.data()));
    at.push_back(para.size());
    const size_t count = at.size() - 1;
    auto character = [&](size_t i) { return para.substr(at[i], at[i + 1] - at[i]); };
    std::string line;
    for (size_t i = 0; i < count;) {
        if (line.empty()) {  // a line holds at least one character, however wide
            line = character(i++);
            continue;
        }
        const size_t fit = fittingCount(line, para, at, i, maxWidth, measure);
        line += para.substr(at[i], at[i + fit] - at[i]);
        i += fit;
        if (i == count) break;
        const std::string next = character(i++);  // the first that does not fit
        if (next == " ") {  // the break eats the space
            lines.push_back(line);
            line.clear();
            continue;
        }
        const size_t space = line.rfind(' ');
        if (space != std::string::npos && space + 1 < line.size()) {
            std::string head = line.substr(0, space + 1);
            while (!head.empty() && head.back() == ' ') head.pop_back();
            lines.push_back(head);
            line = line.substr(space + 1) + next;
        } else {
            std::string carried = next;
            carryBeforeClosing(line, carried);
            lines.push_back(line);
            line = carried;
        }
    }
    lines.push_back(line);
}
}  // namespace

bool isClosingPunctuation(const std::string& character) {
    static const char* const kClosing[] = {"，", "。", "、", "；", "：", "？", "！", "）", "》", "」",
                                           "』", "】", "〉", "”", "’", "…"};
    for (const char* c : kClosing)
        if (character == c) return true;
    return false;
}

void carryBeforeClosing(std::string& line, std::string& carried) {
    auto firstCharacter = [](const std::string& s) {
        size_t n = 1;
        while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) ++n;
        return s.substr(0, n);
    };
    while (!carried.empty() && isClosingPunctuation(firstCharacter(carried))) {
        size_t last = line.size();
        while (last > 0 && (static_cast<unsigned char>(line[last - 1]) & 0xc0) == 0x80) --last;
        if (last > 0) --last;  // the lead byte
        if (last == 0) return;  // one character left: it stays
        carried = line.substr(last) + carried;
        line.erase(last);
    }
}

std::vector<std::string> breakLines(const std::string& text, int maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    for (const std::string& para : splitParagraphs(text)) {
        if (maxWidth > 0) wrapParagraph(para, maxWidth, measure, lines);
        else lines.push_back(para);
    }
    return lines;
}

Image placeLines(const std::vector<LineSize>& lines, int lineStep, Size box, HAlign h, VAlign v,
                 std::vector<LineCorner>& corners) {
    int textW = 0, textH = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        textW = std::max(textW, lines[i].width);
        textH = std::max(textH, int(i) * lineStep + lines[i].height);
    }
    Image out;
    out.width = box.width > 0 ? int(std::ceil(box.width)) : textW;
    out.height = box.height > 0 ? int(std::ceil(box.height)) : textH;
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    const int top = v == VAlign::Top ? 0 : v == VAlign::Center ? (out.height - textH) / 2 : out.height - textH;
    corners.clear();
    for (size_t i = 0; i < lines.size(); ++i) corners.push_back(lineCorner(out, i, lines[i], lineStep, top, h));
    return out;
}

bool linesPlaceAlone(Size box, VAlign v) { return box.width > 0 && box.height > 0 && v == VAlign::Top; }

LineCorner lineCorner(const Image& picture, size_t index, LineSize size, int lineStep, int top, HAlign h) {
    const int left = h == HAlign::Left ? 0 : h == HAlign::Center ? (picture.width - size.width) / 2
                                                                  : picture.width - size.width;
    return {left, top + int(index) * lineStep};
}

void drawLine(Image& out, LineCorner at, const uint8_t* pixels, size_t stride, LineSize size, PixelOrder order) {
    const int xFrom = std::max(0, -at.left), xTo = std::min(size.width, out.width - at.left);
    if (xFrom >= xTo) return;
    for (int y = 0; y < size.height; ++y) {
        const int dy = at.top + y;
        if (dy < 0 || dy >= out.height) continue;
        const uint8_t* s = pixels + size_t(y) * stride + size_t(xFrom) * 4;
        uint8_t* d = &out.rgba[(size_t(dy) * size_t(out.width) + size_t(at.left + xFrom)) * 4];
        for (int x = xFrom; x < xTo; ++x, s += 4, d += 4) {
            // Lines may touch; keep the stronger pixel. Whole pixels, so it runs in vectors.
            uint32_t from, to;
            std::memcpy(&from, s, 4);
            if (order == PixelOrder::Argb32) from = rgbaOfArgb(from);
            std::memcpy(&to, d, 4);
            if (alphaOf(from) > alphaOf(to)) to = from;
            std::memcpy(d, &to, 4);
        }
    }
}

Image composeLines(std::vector<Image> lines, int lineStep, Size box, HAlign h, VAlign v) {
    std::vector<LineSize> sizes;
    for (const Image& line : lines) sizes.push_back({line.width, line.height});
    // The usual label, one line in a picture of its own size: that line is the picture, with
    // its clear pixels cleared as composing leaves them.
    if (lines.size() == 1 && (box.width <= 0 || int(std::ceil(box.width)) == lines[0].width) &&
        (box.height <= 0 || int(std::ceil(box.height)) == lines[0].height) &&
        lines[0].rgba.size() == size_t(lines[0].width) * size_t(lines[0].height) * 4) {
        Image out = std::move(lines[0]);
        uint8_t* p = out.rgba.data();
        for (size_t i = 0, n = out.rgba.size() / 4; i < n; ++i, p += 4) {
            uint32_t px;
            std::memcpy(&px, p, 4);
            if (!alphaOf(px)) px = 0;
            std::memcpy(p, &px, 4);
        }
        return out;
    }
    std::vector<LineCorner> corners;
    Image out = placeLines(sizes, lineStep, box, h, v, corners);
    for (size_t i = 0; i < lines.size(); ++i)
        drawLine(out, corners[i], lines[i].rgba.data(), size_t(lines[i].width) * 4, sizes[i], PixelOrder::Rgba);
    return out;
}

}  // namespace engine
