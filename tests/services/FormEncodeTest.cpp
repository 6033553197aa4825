/*
 * Checks form encoding with a table of inputs and exact outputs, covering separators, line breaks,
 * UTF-8 and the characters left as they are.
 */
#include <gtest/gtest.h>

#include "engine/Http.h"

TEST(FormEncode, EscapesEverythingThatWouldChangeTheForm) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"abc", "abc"},
        {"", ""},
        {"a&comment=x", "a%26comment%3Dx"},
        {"100%", "100%25"},
        {"1+1", "1%2B1"},
        {"two words", "two%20words"},
        {"line\nnext\r\n", "line%0Anext%0D%0A"},
        {"你好", "%E4%BD%A0%E5%A5%BD"},
        {"safe-._~AZaz09", "safe-._~AZaz09"},
        {"?#/;", "%3F%23%2F%3B"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::formEncode(c.in), c.out) << c.in;
    // The explicit length keeps the zero byte, at which a plain C string would end.
    EXPECT_EQ(engine::formEncode(std::string("a\0b", 3)), "a%00b");
}
