/*
 * Counts and cuts text by code points, telling the bytes that start one from the continuation
 * bytes (10xxxxxx) after it.
 */
#include "widgets/Utf8.h"

#include "engine/Utf8.h"

namespace engine::utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string wellFormed(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const CodePoint& cp : decodeUtf8(s))
        if (cp.valid) out.append(cp.bytes);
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
        // Stops at the next start byte, so the last code point kept is whole; a count past the end
        // returns all the text.
        if (count == 0) break;
        --count;
    }
    return s.substr(0, i);
}

// For "a" followed by a two-byte character, i steps from 3 to 2 and the result is 1.
size_t lastStart(std::string_view s) {
    size_t i = s.size();
    while (i > 0 && isContinuation(static_cast<unsigned char>(s[i - 1]))) --i;
    return i > 0 ? i - 1 : 0;
}

}  // namespace engine::utf8
