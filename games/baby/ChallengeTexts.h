#pragma once
// Texts of challenges 9 to 16: labels in the frame's TrueType font, the six colour words and
// the "(score/required)" progress.
#include <string>

#include "engine/Label.h"
#include "engine/Types.h"

/// A label of `text` in "fonts/huawenyuanti.ttf" at `size`, centred at (px, py) percent with
/// factor 0.5, in `colour`, added to `layer`.
engine::Label* addChallengeLabel(engine::Node* layer, const std::string& text, float size, float px,
                                 float py, engine::Color3B colour);
/// Colour word n (1 to 6): the localized text under "game582_color" + n. Balloon image n
/// shows that colour.
std::string colourWord(int n);
/// "(" score "/" required ")", e.g. "(3/10)".
std::string progressText(int score, int required);
