// Wrapping finds the same lines as measuring the text after every character, the rule it
// replaces, with the real fonts on tricky texts and on every text of the pack.
#include <fstream>
#include <regex>
#include <sstream>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/Utf8.h"
#include "text/TextLayout.h"
#include "engine/backend/Fonts.h"

namespace {

using Measure = std::function<int(const std::string&)>;

// The rule as it was: the line grows by one character while the longer text fits.
std::vector<std::string> breakLinesOneByOne(const std::string& text, int maxWidth, const Measure& measure) {
    // Starting with one empty paragraph makes an empty text give one empty line rather than none.
    // Dropping the CR makes "a\r\nb" split into "a" and "b", the same as a bare newline would.
    std::vector<std::string> paragraphs(1), lines;
    for (char c : text) {
        if (c == '\n') paragraphs.emplace_back();
        else if (c != '\r') paragraphs.back() += c;
    }
    for (const std::string& para : paragraphs) {
        // A width of zero or less means no wrapping: the paragraph stays whole and is never
        // measured.
        if (maxWidth <= 0) {
            lines.push_back(para);
            continue;
        }
        std::string line;
        // Byte offset in `line` just past its last space, where the next word would start; npos
        // while the line has no space.
        size_t afterSpace = std::string::npos;
        for (const engine::CodePoint& cp : engine::decodeUtf8(para)) {
            const std::string candidate = line + std::string(cp.bytes);
            // An empty line takes its first character unmeasured. Without that, a character wider
            // than `maxWidth` would never find a place, and width 1 could not put one character on
            // each line.
            if (line.empty() || measure(candidate) <= maxWidth) {
                line = candidate;
                if (cp.value == ' ') afterSpace = line.size();
                continue;
            }
            // A space that does not fit ends the line and is itself dropped. At 10 px a character
            // and width 20, "ab " gives "ab" and then an empty line, pushed after the loop.
            if (cp.value == ' ') {
                lines.push_back(line);
                line.clear();
                afterSpace = std::string::npos;
                continue;
            }
            // Breaks at the last space only if part of a word follows it. With "to be" in the line
            // and another "e" not fitting, the offset is 3: "to" is pushed and "bee" goes on.
            if (afterSpace != std::string::npos && afterSpace < line.size()) {
                std::string head = line.substr(0, afterSpace);
                while (!head.empty() && head.back() == ' ') head.pop_back();
                lines.push_back(head);
                line = line.substr(afterSpace) + std::string(cp.bytes);
            } else {
                // Must run before the push, since it may take the end of `line` into `carried` so
                // that closing punctuation does not start the next line.
                std::string carried(cp.bytes);
                engine::carryBeforeClosing(line, carried);
                lines.push_back(line);
                line = carried;
            }
            // The old offset pointed into the line just pushed; kept, it would cut the new line at
            // an unrelated byte.
            const size_t space = line.rfind(' ');
            afterSpace = space == std::string::npos ? std::string::npos : space + 1;
        }
        // Pushed even when empty, so a blank line between two newlines survives as a line of its
        // own.
        lines.push_back(line);
    }
    return lines;
}

// Runs SDL_ttf for the length of one test and owns the fonts opened in it. A Measure made here
// points at such a font, so it must not be used after TearDown.
class Fonts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override {
        // Fonts have to be closed while the library is still up, so this comes before TTF_Quit.
        for (TTF_Font* f : open_) TTF_CloseFont(f);
        TTF_Quit();
    }
    // A font that fails to open marks the test as failed but does not stop it; its Measure then
    // returns 0 for every text.
    Measure measureWith(const std::string& file, int size) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        EXPECT_NE(font, nullptr) << file << ": " << TTF_GetError();
        open_.push_back(font);
        return [font](const std::string& s) {
            int w = 0, h = 0;
            if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
            return w;
        };
    }
    // ASSERT_EQ leaves only this helper, so the first difference ends the comparison for one font
    // and size while the calling test goes on to the next.
    void expectSameLines(const std::vector<std::string>& texts, const Measure& measure, const std::string& font) {
        for (const std::string& text : texts)
            for (int width : {1, 30, 75, 160, 333, 600}) {
                ASSERT_EQ(engine::breakLines(text, width, measure), breakLinesOneByOne(text, width, measure))
                    << font << ", " << width << " px: " << text;
            }
    }

private:
    std::vector<TTF_Font*> open_;
};

// The broken entry holds two bytes that never occur in UTF-8 and a three-byte character without
// its last byte: both wrappers must split these alike too.
const std::vector<std::string> kTricky = {
    "",
    " ",
    "a",
    "Supercalifragilisticexpialidocious is one word too long for any narrow box",
    "two  spaces   and trailing spaces   ",
    "   leading spaces",
    "first line\nsecond line, a little longer than the first\n\nafter an empty line\r\nand a CR",
    "\u5c0f\u718a\u732b\u559c\u6b22\u5403\u7af9\u5b50\uff0c\u5b83\u6bcf\u5929\u8981\u5403\u5f88\u591a\u5f88\u591a\u7684\u7af9\u5b50\u3002",
    "Mixed \u6587\u5b57 and words: \u8fd9\u662f\u4e00\u4e2a\u5f88\u957f\u7684\u53e5\u5b50 with English in it",
    "Emoji \U0001F600\U0001F43C and a joiner \U0001F468\u200D\U0001F469",
    "broken \xff\xfe bytes \xe4\xb8 cut short",
    "fi fl ffi office affluent: ligatures where the font has them",
    "AVAVAVAV WAWAWA To Ty Yo: kerned pairs",
    "1234567890 1234567890 1234567890 1234567890",
};

std::vector<std::string> packTexts() {
    std::vector<std::string> texts;
    for (const std::string& file : {std::string(PLAYROOM_ASSETS) + "/strings.plist",
                                    std::string(PLAYROOM_ASSETS) + "/zh-Hans/strings.plist"}) {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        // The regex iterators point into this string, so it needs a name that outlives the loop.
        // XML entities stay undecoded, which is harmless here because both wrappers get the same
        // text.
        const std::string xml = all.str();
        static const std::regex value("<string>([^<]*)</string>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), value); it != std::sregex_iterator(); ++it)
            texts.push_back((*it)[1]);
    }
    return texts;
}

TEST_F(Fonts, WrapGivesTheLinesOfTheOneByOneRuleOnTrickyTexts) {
    for (const std::string& font : {std::string(engine::kSystemFontFile), std::string(engine::kCjkFallbackFile),
                                    std::string(PLAYROOM_ASSETS) + "/fonts/huawenyuanti.ttf"})
        for (int size : {14, 28}) expectSameLines(kTricky, measureWith(font, size), font);
}

// A Chinese line never starts with "，" or "。": the character before goes down with it.
TEST(TextWrap, NoLineStartsWithClosingPunctuation) {
    // Each code point is 10 wide, so a width of 30 holds three.
    const Measure perCharacter = [](const std::string& s) { return int(engine::decodeUtf8(s).size()) * 10; };
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // In the first case 小熊猫 fills 30, the comma does not fit and takes 猫 down with it, 喜 brings
    // that line back to 30, and 欢 is left over.
    const Case cases[] = {
        {"小熊猫，喜欢", 30, {"小熊", "猫，喜", "欢"}},
        {"吃竹子。」", 30, {"吃竹", "子。」"}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::breakLines(c.text, c.width, perCharacter), c.lines) << c.text;
}

TEST_F(Fonts, WrapGivesTheLinesOfTheOneByOneRuleOnEveryTextOfThePack) {
    const std::vector<std::string> texts = packTexts();
    // Keeps the test from passing on nothing when the string files are missing or hold no matches.
    ASSERT_GT(texts.size(), 100u);
    expectSameLines(texts, measureWith(engine::kSystemFontFile, 24), engine::kSystemFontFile);
    expectSameLines(texts, measureWith(engine::kCjkFallbackFile, 24), engine::kCjkFallbackFile);
}

// A measure that is not the sum of its characters' widths (a last letter reaching past its
// advance, pairs drawn closer) still wraps the same.
TEST(TextWrap, MeasuresThatAreNotSumsWrapTheSame) {
    // Counts bytes: "AV" is 7 + 5 = 12, not 14, and "ff" is 17 while "ffa" is 21, so adding up
    // separately measured pieces gives wrong widths.
    const Measure overhang = [](const std::string& s) {
        int w = 0;
        for (size_t i = 0; i < s.size(); ++i) w += s[i] == ' ' ? 4 : 7 + (i > 0 && s[i - 1] == 'A' && s[i] == 'V' ? -2 : 0);
        return s.empty() ? 0 : w + (s.back() == 'f' ? 3 : 0);
    };
    for (const std::string& text : kTricky)
        for (int width = 1; width < 200; width += 7)
            ASSERT_EQ(engine::breakLines(text, width, overhang), breakLinesOneByOne(text, width, overhang))
                << width << ": " << text;
}

}  // namespace
