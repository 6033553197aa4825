#pragma once
// The rules of a quiz run that outlive a level: the time limit of each level, the run's stored
// lives, finished level and best result, and which result a decided level gets and saves.
namespace quiz {

inline constexpr int kLastLevel = 300;
inline constexpr int kStartLives = 5;

/// Seconds allowed for `level`: 60 for levels 1 to 10, down to 15 for 251 to 300.
int calBelowTime(int level);

/// The stored lives ("userLife_game516", default 5, never below 0).
int storedLives();
/// The stored best result ("userMaxSocre_game516", default 0, within 0 ... 300).
int storedBest();
/// A new run: lives 5, no finished level. The caller draws the new question order, inside the
/// same settings batch.
void startNewRun();

/// The result of a decided level, chosen in this order.
enum class Outcome {
    Finish,   ///< level 300, won or lost: the run ends
    Success,  ///< won
    Over,     ///< lost the last life: the run ends
    Fail,     ///< lost, lives remain
};
Outcome outcomeOf(int level, bool won, int lives);

/// Stores what `outcome` saves for `level` with `lives` left and returns the best result after
/// it: a run that ends goes back to lives 5 and finished level 0, one that goes on keeps the
/// lives and counts `level` as finished; the best result grows to `level` (300 at the finish).
/// The three are stored together.
int saveResult(Outcome outcome, int level, int lives, int best);

}  // namespace quiz
