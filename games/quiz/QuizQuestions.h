#pragma once
// The questions of a quiz run: the stored question order (a shuffle of 1 ... 300 kept as comma
// text) and the right answer of each question from the localized texts. Both are outside
// input, so whatever cannot be read falls back to a harmless value.
#include <optional>
#include <string>
#include <vector>

namespace quiz {

inline constexpr int kQuestionCount = 300;

/// Appends the pieces of `text` between any of the `separators` characters, in order. An empty
/// text has no pieces; otherwise there is one piece more than separators ("1,,2" gives "1",
/// "", "2").
void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);

/// In place: for i = 0 ... count − 1, j = rand() mod count, and a[i], a[j] swap when j ≠ i.
void randomArrayOrder(int* values, int count);

/// A new question order: 1 ... 300 shuffled by randomArrayOrder, written "a0,a1,...,a299".
std::string newQuestionOrder();

/// The decimal integer at the start of `text` (after blanks, with an optional sign), as atoi
/// reads it; none when there are no digits or the number does not fit an int.
std::optional<int> leadingInt(const std::string& text);

/// Question number of `level` (1-based piece of the order): its leading integer when that lies
/// in 1 ... 300, else (unreadable or missing piece) question 1, with a warning.
int questionOf(const std::vector<std::string>& order, int level);

/// The right answer (1 ... 4) of `question`, from "game516_right_" + question; a missing or
/// non-numeric entry reads as 0, so that no answer is the right one.
int rightAnswerOf(int question);

}  // namespace quiz
