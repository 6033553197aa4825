#include "widgets/Utf8.h"

namespace engine::utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t sequenceAt(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
    else return 0;
    if (lead == 0xE0) lo = 0xA0;  // overlong
    if (lead == 0xED) hi = 0x9F;  // surrogates
    if (lead == 0xF0) lo = 0x90;  // overlong
    if (lead == 0xF4) hi = 0x8F;  // past U+10FFFF
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (!isContinuation(byte(i + k))) return 0;
    return n;
}

std::string wellFormed(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceAt(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

size_t length(std::string_view s) {
    size_t count = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++count;
    return count;
}

std::string_view prefix(std::string_view s, size_t count) {
    size_t i = 0;
    for (; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (count == 0) break;
        --count;
    }
    return s.substr(0, i);
}

size_t lastStart(std::string_view s) {
    size_t i = s.size();
    while (i > 0 && isContinuation(static_cast<unsigned char>(s[i - 1]))) --i;
    return i > 0 ? i - 1 : 0;
}

}  // namespace engine::utf8
