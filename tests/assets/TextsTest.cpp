// strings.plist loads through the engine's text store with every key the scenes show.
#include <gtest/gtest.h>

#include <set>

#include "AssetPack.h"
#include "engine/TextStore.h"

using namespace assets_test;

namespace {

// Loads the list once, on the first call, and hands every later caller the same read-only store. A
// failed load is reported in whichever test asked first.
const engine::TextStore& texts() {
    static const engine::TextStore store = [] {
        // The check here is EXPECT because ASSERT returns without a value, which a lambda that
        // returns the store cannot do.
        engine::TextStore s;
        EXPECT_TRUE(s.loadPlist(packPath("strings.plist")));
        return s;
    }();
    return store;
}

// Numbers get no padding: key("game516_ask_", 7) is "game516_ask_7".
std::string key(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

TEST(Texts, EveryKeyTheScenesShowHasAText) {
    const auto& keys = manifest().at("text_keys");
    // Without a lower bound on the size, an empty key list would pass the loop below unchecked.
    EXPECT_GT(keys.size(), 1800u);
    for (const auto& k : keys) EXPECT_FALSE(texts().get(k).empty()) << k;
    for (const char* k : {"loading", "yszc_yyxy_title", "yszc_yyxy_content", "yszc_yyxy_dianjichakan", "yszc_title",
                          "yszc_yyxy_ji", "yhxy_title", "second_yszc_yhxy_title", "second_yszc_yyxy_content",
                          "please_input", "del_acount_content", "game582_areYouReady"})
        EXPECT_FALSE(texts().get(k).empty()) << k;
}

TEST(Texts, SixDistinctColourWords) {
    std::set<std::string> words;
    for (int n = 1; n <= 6; ++n) words.insert(texts().get(key("game582_color", n)));
    EXPECT_EQ(words.size(), 6u);
    EXPECT_EQ(texts().get("game582_color1"), "Red");   // challenge 4 pairs image 1 with red
    EXPECT_EQ(texts().get("game582_color2"), "Blue");  // and image 2 with blue
}

TEST(Texts, ThreeHundredCompleteQuestionsWithRightAnswersOnAllFourCards) {
    // Indexed by card number 1 to 4, so slot 0 stays unused.
    int onCard[5] = {0, 0, 0, 0, 0};
    std::set<std::string> questions;
    for (int n = 1; n <= 300; ++n) {
        const std::string ask = texts().get(key("game516_ask_", n));
        EXPECT_FALSE(ask.empty()) << n;
        questions.insert(ask);
        // Made anew for each question: an answer may come back in another question, but not twice
        // in one.
        std::set<std::string> answers;
        for (const char* card : {"game516_answerA_", "game516_answerB_", "game516_answerC_", "game516_answerD_"}) {
            const std::string a = texts().get(key(card, n));
            EXPECT_FALSE(a.empty()) << card << n;
            answers.insert(a);
        }
        EXPECT_EQ(answers.size(), 4u) << "question " << n << " repeats an answer";
        const std::string right = texts().get(key("game516_right_", n));
        // Must stop the test before the next line, where another text could make stoi throw or
        // index past onCard.
        ASSERT_TRUE(right == "1" || right == "2" || right == "3" || right == "4") << n << ": " << right;
        ++onCard[std::stoi(right)];
    }
    EXPECT_EQ(questions.size(), 300u);
    // An even spread would be 75 each. With at least 50 on every card, none can hold more than 150
    // of the 300.
    for (int card = 1; card <= 4; ++card) EXPECT_GE(onCard[card], 50) << "card " << card;
}

TEST(Texts, SumQuestionsAreRight) {
    // A spot check of the generated arithmetic: "What is a + b?" has a + b on its right card.
    int checked = 0;
    for (int n = 1; n <= 300; ++n) {
        int a = 0, b = 0;
        char op = 0;
        // Questions of another form yield fewer than three values and are skipped. "What is 7 -
        // 3?" gives 7, '-' and 3, so its right card must read 4.
        if (std::sscanf(texts().get(key("game516_ask_", n)).c_str(), "What is %d %c %d?", &a, &op, &b) != 3) continue;
        const std::string letters = "ABCD";
        const int right = std::stoi(texts().get(key("game516_right_", n)));
        // The card number picks the letter: 3 gives "C", so question 12 reads
        // "game516_answerC_12".
        const std::string answer = texts().get("game516_answer" + letters.substr(size_t(right - 1), 1) + "_" +
                                               std::to_string(n));
        EXPECT_EQ(std::stoi(answer), op == '+' ? a + b : a - b) << texts().get(key("game516_ask_", n));
        ++checked;
    }
    // Fails if a change of wording makes the pattern above match almost nothing.
    EXPECT_GT(checked, 50);
}
