/*
 * Makes, reads and checks the question data of a run. newQuestionOrder writes a shuffled list as
 * text; later levels take it apart with split and pick their entry through questionOf. Number
 * parsing goes through leadingInt, which reports failure as an empty optional, so each caller
 * chooses its own fallback: question 1 for an order entry, 0 for a right answer.
 */
#include "games/quiz/QuizQuestions.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <numeric>

#include "app/SceneHelpers.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/TextStore.h"

namespace quiz {

void split(const std::string& text, const std::string& separators, std::vector<std::string>& out) {
    if (text.empty()) return;
    size_t from = 0;
    for (size_t at = text.find_first_of(separators); at != std::string::npos;
         at = text.find_first_of(separators, from)) {
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    out.push_back(text.substr(from));
}

// Values are only swapped, so each number from 1 to 300 still occurs exactly once. The result
// depends on the rand() seed, which the caller must have set.
void randomArrayOrder(int* values, int count) {
    for (int i = 0; i < count; ++i) {
        const int j = std::rand() % count;
        if (j != i) std::swap(values[i], values[j]);
    }
}

std::string newQuestionOrder() {
    int order[kQuestionCount];
    std::iota(order, order + kQuestionCount, 1);
    randomArrayOrder(order, kQuestionCount);
    std::string text = std::to_string(order[0]);
    for (int i = 1; i < kQuestionCount; ++i) text += "," + std::to_string(order[i]);
    return text;
}

std::optional<int> leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t digits = i;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stops long digit strings before value can overflow. The + 1 lets 2147483648 through,
        // because with a minus sign it is INT_MIN; without one the check after the loop rejects
        // it.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (i == digits) return std::nullopt;
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

int questionOf(const std::vector<std::string>& order, int level) {
    const std::string entry = std::to_string(level);
    // The test for level < 1 must come first: cast to size_t, a negative level would turn into a
    // huge number.
    if (level < 1 || static_cast<size_t>(level) > order.size()) {
        engine::logWarning("GameSence516: the stored question order has no entry " + entry +
                           "; asking question 1");
        return 1;
    }
    const std::string& piece = order[static_cast<size_t>(level - 1)];
    const std::optional<int> q = leadingInt(piece);
    if (q && *q >= 1 && *q <= kQuestionCount) return *q;
    // The entry can hold arbitrary text, so the log gets at most 16 characters of it, with
    // unprintable ones as "?".
    std::string shown = piece.substr(0, 16);
    for (char& c : shown)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    engine::logWarning("GameSence516: stored question order entry " + entry + " (\"" + shown +
                       "\") is not a question number; asking question 1");
    return 1;
}

int rightAnswerOf(int question) {
    return leadingInt(engine::texts().get(scene::numbered("game516_right_", question, "")))
        .value_or(0);
}

}  // namespace quiz
