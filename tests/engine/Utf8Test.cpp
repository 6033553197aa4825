// The one UTF-8 decoder: ill-formed bytes give U+FFFD once for each maximal subpart, and the
// good text around them comes through.
#include <gtest/gtest.h>

#include "engine/Utf8.h"

namespace {

// The values and lengths run in parallel, one entry for each code point expected from the bytes.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<uint32_t> values;
    std::vector<size_t> lengths;  // bytes each code point took
};

TEST(Utf8, IllFormedBytesGiveOneReplacementForEachMaximalSubpart) {
    const uint32_t R = 0xFFFD;
    // E4 BD could begin a three-byte character, so it gives one replacement of length 2. In E0 80
    // AF the 80 may not follow E0, so each byte is replaced alone. The literals are split before
    // "a" because a hex escape would take that letter as another digit.
    const std::vector<Case> cases = {
        {"ascii and Chinese", "a\xE4\xBD\xA0", {'a', 0x4F60}, {1, 3}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}, {4}},
        {"a literal U+FFFD is text", "\xEF\xBF\xBD", {R}, {3}},
        {"stray continuation bytes", "\x80\xBF" "a", {R, R, 'a'}, {1, 1, 1}},
        {"sequence cut short by text", "\xE4\xBD" "a", {R, 'a'}, {2, 1}},
        {"sequence cut short at the end", "a\xF0\x9F\x98", {'a', R}, {1, 3}},
        {"overlong two bytes", "\xC0\xAF", {R, R}, {1, 1}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}, {1, 1, 1}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}, {1, 1, 1}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, {1, 1, 1, 1}},
        {"lead bytes that never start a sequence", "\xF5\xFF", {R, R}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = engine::decodeUtf8(c.bytes);
        // Must stop the test on a mismatch, as the loop indexes both lists by the same i.
        ASSERT_EQ(got.size(), c.values.size());
        size_t at = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].value, c.values[i]);
            EXPECT_EQ(got[i].bytes.size(), c.lengths[i]);
            EXPECT_EQ(got[i].bytes.data(), c.bytes.data() + at);  // a view into the text
            // The value alone can't tell a U+FFFD in the text from a replacement, so the valid
            // flag must.
            EXPECT_EQ(got[i].valid, std::string(c.name) == "a literal U+FFFD is text" || c.values[i] != R);
            at += c.lengths[i];
        }
        EXPECT_EQ(at, c.bytes.size());
    }
}

}  // namespace
