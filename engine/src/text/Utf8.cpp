#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the code point at s[i] and moves i past it (past the maximal subpart when the bytes
// are ill-formed).
CodePoint next(std::string_view s, size_t& i) {
    const size_t start = i;
    const auto lead = uint8_t(s[i++]);
    auto bad = [&] { return CodePoint{kReplacement, s.substr(start, i - start), false}; };
    if (lead < 0x80) return {lead, s.substr(start, 1), true};
    int trail = 0;
    uint32_t cp = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first trail byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2, cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // overlong
        if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3, cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;  // overlong
        if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return bad();
    }
    for (; trail > 0; --trail) {
        if (i >= s.size()) return bad();
        const auto c = uint8_t(s[i]);
        if (c < lo || c > hi) return bad();
        cp = (cp << 6) | (c & 0x3F);
        lo = 0x80, hi = 0xBF;
        ++i;
    }
    return {cp, s.substr(start, i - start), true};
}

}  // namespace

std::vector<CodePoint> decodeUtf8(std::string_view s) {
    std::vector<CodePoint> out;
    for (size_t i = 0; i < s.size();) out.push_back(next(s, i));
    return out;
}

}  // namespace engine
