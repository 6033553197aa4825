// Reading the stored question order and the right-answer texts.
#include <gtest/gtest.h>

#include "games/quiz/QuizQuestions.h"

// Two tables drive the parsers behind the stored order and the right-answer texts, one test for
// cutting text at separators and one for reading an int from the start of a piece.
TEST(QuizQuestions, SplitKeepsEveryPieceBetweenSeparators) {
    struct Case {
        const char* text;
        const char* separators;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", ",", {}},
        {"12", ",", {"12"}},
        {"1,2,3", ",", {"1", "2", "3"}},
        {"1,,2", ",", {"1", "", "2"}},
        {",", ",", {"", ""}},
        {"1,2,", ",", {"1", "2", ""}},
        {"a;b,c", ",;", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        // The vector starts with an entry because split appends: "1,,2" must leave kept, 1, an
        // empty piece and 2.
        std::vector<std::string> out{"kept"};
        quiz::split(c.text, c.separators, out);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << c.text;
    }
}

// Reading stops at the first character that is no digit, so "12abc" gives 12. 2147483648, one past
// the int range, gives no value instead of a wrapped one.
TEST(QuizQuestions, LeadingIntReadsWhatAtoiWouldAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"3", 3},
        {"  42", 42},
        {"+7", 7},
        {"-5", -5},
        {"12abc", 12},
        {"007", 7},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {" +", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(quiz::leadingInt(c.text), c.value) << c.text;
}
