#include "text/TextLayout.h"

#include <algorithm>
#include <cmath>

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

void wrapParagraph(const std::string& para, int maxWidth,
                   const std::function<int(const std::string&)>& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    size_t afterSpace = std::string::npos;  // where the line may break (just after a space)
    for (const CodePoint& cp : decodeUtf8(para)) {
        const std::string candidate = line + std::string(cp.bytes);
        if (line.empty() || measure(candidate) <= maxWidth) {
            line = candidate;
            if (cp.value == ' ') afterSpace = line.size();
            continue;
        }
        if (cp.value == ' ') {  // the break eats the space
            lines.push_back(line);
            line.clear();
            afterSpace = std::string::npos;
            continue;
        }
        if (afterSpace != std::string::npos && afterSpace < line.size()) {
            std::string head = line.substr(0, afterSpace);
            while (!head.empty() && head.back() == ' ') head.pop_back();
            lines.push_back(head);
            line = line.substr(afterSpace) + std::string(cp.bytes);
        } else {
            lines.push_back(line);
            line = std::string(cp.bytes);
        }
        const size_t space = line.rfind(' ');
        afterSpace = space == std::string::npos ? std::string::npos : space + 1;
    }
    lines.push_back(line);
}
}  // namespace

std::vector<std::string> breakLines(const std::string& text, int maxWidth,
                                    const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    for (const std::string& para : splitParagraphs(text)) {
        if (maxWidth > 0) wrapParagraph(para, maxWidth, measure, lines);
        else lines.push_back(para);
    }
    return lines;
}

Image composeLines(std::vector<Image> lines, int lineStep, Size box, HAlign h, VAlign v) {
    int textW = 0, textH = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        textW = std::max(textW, lines[i].width);
        textH = std::max(textH, int(i) * lineStep + lines[i].height);
    }
    Image out;
    out.width = box.width > 0 ? int(std::ceil(box.width)) : textW;
    out.height = box.height > 0 ? int(std::ceil(box.height)) : textH;
    // The usual label, one line in a picture of its own size: that line is the picture, with
    // its clear pixels cleared as composing leaves them.
    if (lines.size() == 1 && lines[0].width == out.width && lines[0].height == out.height &&
        lines[0].rgba.size() == size_t(out.width) * size_t(out.height) * 4) {
        out = std::move(lines[0]);
        for (size_t i = 0; i < out.rgba.size(); i += 4)
            if (out.rgba[i + 3] == 0) std::fill_n(&out.rgba[i], 4, uint8_t(0));
        return out;
    }
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    const int top = v == VAlign::Top ? 0 : v == VAlign::Center ? (out.height - textH) / 2 : out.height - textH;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Image& line = lines[i];
        const int left = h == HAlign::Left ? 0 : h == HAlign::Center ? (out.width - line.width) / 2
                                                                      : out.width - line.width;
        const int y0 = top + int(i) * lineStep;
        const int xFrom = std::max(0, -left), xTo = std::min(line.width, out.width - left);
        if (xFrom >= xTo) continue;
        for (int y = 0; y < line.height; ++y) {
            const int dy = y0 + y;
            if (dy < 0 || dy >= out.height) continue;
            const uint8_t* s = &line.rgba[(size_t(y) * size_t(line.width) + size_t(xFrom)) * 4];
            uint8_t* d = &out.rgba[(size_t(dy) * size_t(out.width) + size_t(left + xFrom)) * 4];
            for (int x = xFrom; x < xTo; ++x, s += 4, d += 4)
                if (s[3] > d[3]) std::copy(s, s + 4, d);  // lines may touch; keep the stronger pixel
        }
    }
    return out;
}

}  // namespace engine
